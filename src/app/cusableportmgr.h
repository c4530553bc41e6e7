#pragma once
// What the last port scan of the device found: the input and output ports with
// a record for each, the output ports of splice cards apart from the others,
// whether a preview output card was seen, and how many window layers one
// screen may show for each splice-card type.
//
// The records in inputs and outputs are made by the scan; the registry never
// deletes them, because the views may go on using a record after the next scan.

#include <QList>
#include <QMap>
#include <QObject>

class CDataInput;
class CDataMatrixOutput;

class CUsablePortMgr : public QObject
{
    Q_OBJECT
public:
    explicit CUsablePortMgr(QObject *parent = nullptr);

    // Empties the port lists and maps; browseCardFound and the layer table stay.
    void clear();

    // Null for a port of 0 or less and for a port without record.
    CDataInput *getInputPort(int port) const;
    // Registers input under port and returns the record registered before.
    // A port of 0 or less or a null record changes nothing and gives null.
    CDataInput *setInputPort(int port, CDataInput *input);
    CDataMatrixOutput *getOutputPort(int port) const;
    CDataMatrixOutput *setOutputPort(int port, CDataMatrixOutput *output);

    // Window layers per screen for an output of that card type; 0 for a card
    // type without entry. The table is never changed by a lookup.
    int getLayerCount(int cardType) const;

    QList<int> inputPorts;                       // in report order
    QMap<int, CDataInput *> inputs;
    QList<int> outputPorts;                      // card type 50 or less
    QList<int> spliceOutputPorts;                // card type above 50
    QMap<int, CDataMatrixOutput *> outputs;      // ordinary and splice outputs
    bool browseCardFound = false;                // a preview output card (type 13) was reported
    QMap<int, int> layersByCardType;             // card-type code to layers per screen
};
