#pragma once
// One video window on a wall: a rectangle of the wall's open-window scene that
// stands for a layer window of the splicing processor, addressed by the device
// through its wall and window ID.

#include <QGraphicsObject>

class CItemOpenWindow : public QGraphicsObject
{
    Q_OBJECT
public:
    explicit CItemOpenWindow(QGraphicsItem *parent = nullptr);

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // The layer is also the window's stacking value in the scene.
    void setLayer(int layer);

    int m_nWindowId = 0;    // 1 to 288
    int m_nLayer = 0;       // 1 to 288
    int m_nInputPort = 0;   // device input port the window shows
};
