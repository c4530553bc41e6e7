#pragma once
// One device output port: the input switched to it, the input staged for it in
// plan-preview mode, its name, the colours and font of its matrix cell, its
// card data, picture settings and audio state. Used by the matrix view's
// registry, by every matrix plan and by the usable-port registry.

#include <QColor>
#include <QFont>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QTextCharFormat>

class CDataMatrixOutput : public QObject
{
    Q_OBJECT
public:
    explicit CDataMatrixOutput(QObject *parent = nullptr);
    ~CDataMatrixOutput() override;

    // How many output records exist now (a leak check counts them).
    static int liveCount();

    // Takes the seven picture values (bright to blue) of other.
    void copyPictureValues(const CDataMatrixOutput &other);

    // A text format that draws with font. Records mostly share a font or
    // two, so on the GUI thread the formats of the last few fonts asked for
    // are kept and handed out again (formats are implicitly shared: a copy
    // costs nothing and changing one leaves the others as they are).
    static QTextCharFormat formatWithFont(const QFont &font);

    int outputPort = 0;         // device output port, 1-based
    int inputPort = 0;          // input switched to the output, 0 none
    int cardType = 0;           // card-type code of the output card
    QString fpgaVersion;
    QString mcuVersion;
    QString name;
    QColor currentColor;        // current-input area of the cell
    QColor previewColor;        // preview-input area of the cell
    QFont font;
    QString resolution;         // as the device reports it
    float temperature = 0.0f;   // degrees Celsius
    // The format the cell's texts are drawn with. Several records may hold the
    // same format object (the text dialog hands one format to every selected
    // output, a port scan lets a scanned record use the registered record's
    // format); it belongs to all of them and lives as long as one holds it.
    QSharedPointer<QTextCharFormat> textFormat;
    int previewInputPort = 0;   // input staged in plan-preview mode, 0 none
    int bright = 50;
    int contrast = 50;
    int saturation = 50;
    int sharp = 50;
    int red = 128;
    int green = 128;
    int blue = 128;
    int audioState = 1;         // 1 audio on, 2 audio off
};
