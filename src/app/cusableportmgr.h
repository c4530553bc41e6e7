#pragma once
// What the last port scan of the device found: the input and output ports with
// a record for each, the output ports of splice cards apart from the others,
// the preview output ports, whether a preview output card was seen, and how
// many window layers one screen may show for each splice-card type.
//
// The records in inputs and outputs are made by the scan for this registry,
// which owns them. The input tree and the matrix view may bind a record of
// the scan to show it (a scan that changed their ports): while the record is
// registered here, they do not delete it. When the registry lets a record go
// (clear, destruction, a port registered anew), a record that a view binds
// stays the view's, which deletes it when it lets go of it in turn; any
// other is deleted then. So each record is owned once and none outlives
// every holder.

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
    // Lets every registered record go (see above).
    ~CUsablePortMgr() override;

    // Empties the port lists and maps, letting every registered record go;
    // browseCardFound and the layer table stay.
    void clear();

    // True when the record is registered here, under any port.
    bool holdsInput(const CDataInput *input) const;
    bool holdsOutput(const CDataMatrixOutput *output) const;
    // For the views' registries: true when the program's usable-port
    // registry (g_pUsablePortMgr) holds the record, so they must not delete it.
    static bool scanHoldsInput(const CDataInput *input);
    static bool scanHoldsOutput(const CDataMatrixOutput *output);
    // A record that was registered here and has been let go (as setInputPort
    // and setOutputPort hand back the record they replace): deleted unless it
    // is registered here again or a view binds it. Null does nothing.
    void releaseInput(CDataInput *input);
    void releaseOutput(CDataMatrixOutput *output);

    // The scan's port lists. A device may name a port twice in one scan (a
    // repeated line, a scan whose start line was lost and which therefore adds
    // to the last one): each port is listed once, where it was first listed,
    // and an output only in the list of the card its last report names.
    void listInputPort(int port);
    void listOutputPort(int port, bool splice);
    // An output whose last report names no list (the preview output card):
    // out of both lists, and its record let go.
    void unlistOutputPort(int port);
    // A preview output port, listed once: true at its first report, when it
    // takes the next preview tile; a repeated report takes none.
    bool listPreviewOutputPort(int port);

    // Null for a port of 0 or less and for a port without record.
    CDataInput *getInputPort(int port) const;
    // Registers input under port (the registry owns it from now on) and
    // returns the record registered before, which the caller takes back
    // (releaseInput lets it go). A port of 0 or less or a null record changes
    // nothing and gives null.
    CDataInput *setInputPort(int port, CDataInput *input);
    CDataMatrixOutput *getOutputPort(int port) const;
    CDataMatrixOutput *setOutputPort(int port, CDataMatrixOutput *output);

    // Window layers per screen for an output of that card type; 0 for a card
    // type without entry. The table is never changed by a lookup.
    int getLayerCount(int cardType) const;

    QList<int> inputPorts;                       // each once, in the order first reported
    QMap<int, CDataInput *> inputs;
    QList<int> outputPorts;                      // card type 50 or less
    QList<int> spliceOutputPorts;                // card type above 50
    QMap<int, CDataMatrixOutput *> outputs;      // ordinary and splice outputs
    QList<int> previewOutputPorts;               // preview output cards, each once, first report's order
    bool browseCardFound = false;                // a preview output card (type 13) was reported
    QMap<int, int> layersByCardType;             // card-type code to layers per screen

private:
    // Deletes each registered record once, except those a view binds.
    void letRecordsGo();
};
