#pragma once
// One cell of the matrix view: one device output. What it shows comes from the
// output record that CDataMatrixOutputMgr binds to the cell: the port number in
// large translucent digits, the output's name with its card type, the input it
// shows (and in plan-preview mode the staged input) and an audio icon.

#include "wall/carrangeitem.h"

#include <QColor>
#include <QFont>

#include <memory>

class CDataMatrixOutput;
class QPainter;

class CItemMatrix : public CArrangeItem
{
    Q_OBJECT
public:
    explicit CItemMatrix(QGraphicsItem *parent = nullptr);
    ~CItemMatrix() override;

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // The click area of the audio icon in cell coordinates.
    QRectF audioIconRect() const;
    // The box the port number is painted in, for a band of height bandHeight.
    static QRect numberBoxRect(int port, int bandHeight);

    // The output's name followed by its card-type text in parentheses; the name
    // alone for a card type without text.
    static QString outputTitleText(const QString &name, int cardType);
    // The card-type text shown after an output's name; empty for unknown types.
    static QString cardTypeText(int cardType);

    // The input tree's name of an input; empty for a port the tree lacks.
    static QString inputNameText(int inputPort);
    static QString currentInputText(int inputPort);
    static QString previewInputText(int inputPort);

    // Switching one input to the selected cells of the matrix scene (after a
    // drop). The tree's current input; with portSource 2 a single selected
    // cell is this cell, with 1 the selected cell.
    void switchTreeInputToSelection(int portSource);
    // The given input, when the input tree has it.
    void switchInputToSelection(int inputPort);

    // The formats a cell takes drops of: one input of the input tree and a
    // preview tile (its number, then its input port, both int32).
    static const char *const kMimeTreeInput;
    static const char *const kMimePreviewTile;

    int m_nOutPort = 0;   // the output this cell stands for; set by the scene

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void dragEnterEvent(QGraphicsSceneDragDropEvent *event) override;
    void dragMoveEvent(QGraphicsSceneDragDropEvent *event) override;
    void dropEvent(QGraphicsSceneDragDropEvent *event) override;

private:
    struct Palette;
    // The band font and the texts as the last paint laid them out: a cell
    // repaints far more often than its texts or fonts change.
    struct PaintCache;
    Palette choosePalette(const QStyleOptionGraphicsItem *option, const CDataMatrixOutput *output) const;
    // The band font (the record's text format's) and its band height.
    void updateBandFont(const CDataMatrixOutput *output);
    void paintNormal(QPainter *painter, const Palette &colours, const CDataMatrixOutput *output);
    void paintPlanPreview(QPainter *painter, const Palette &colours, const CDataMatrixOutput *output);
    void paintPortNumber(QPainter *painter, const Palette &colours, int port, int bandHeight);
    // The input to the selected cells; singleOutput stands for a single
    // selected cell (0: that cell's own port).
    void switchToSelection(int inputPort, int singleOutput);

    std::unique_ptr<PaintCache> m_pPaint;
};

// Draws the output's audio icon (volume up for state 1, off for state 2, nothing
// otherwise) at the top right of the cell rectangle left..right, top..bottom.
void drawAudioIcon(QPainter *painter, int left, int top, int right, int bottom,
                   const CDataMatrixOutput *output);
