#pragma once
// Common base of the matrix view's output cells: a graphics object with a
// width and a height in scene units. A bare item draws nothing and takes the
// toolkit's default handling of every event.

#include <QGraphicsObject>

class CArrangeItem : public QGraphicsObject
{
    Q_OBJECT
public:
    explicit CArrangeItem(QGraphicsItem *parent = nullptr);
    ~CArrangeItem() override;

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    int m_nWidth = 245;
    int m_nHeight = 139;
};
