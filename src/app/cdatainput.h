#pragma once
// One device input port as the program knows it: name, card, firmware
// versions, signal resolution, temperature, picture settings and the colour
// of its name in the input tree.

#include <QColor>
#include <QObject>
#include <QString>

class CDataInput : public QObject
{
    Q_OBJECT
public:
    explicit CDataInput(QObject *parent = nullptr);
    ~CDataInput() override;

    // How many input records exist now (a leak check counts them).
    static int liveCount();

    // True unless the resolution says there is no signal: the device's
    // "noinput", or the text a new record starts with in the catalogue's
    // language.
    bool hasSignal() const;

    QString name;               // display name
    int port = 0;               // device input port, 1-based
    int cardType = 0;           // card-type code of the input card
    QString mcuVersion;
    QString fpgaVersion;
    QString resolution;         // as the device reports it; "noinput" when there is no signal
    float temperature = 0.0f;   // degrees Celsius
    int bright = 50;            // 0 to 100
    int contrast = 50;
    int saturation = 50;
    int sharp = 50;
    int red = 128;              // gains, 0 to 255
    int green = 128;
    int blue = 128;
    QColor textColor;           // colour of the name in the input tree
};
