#include "wall/citemopenwindow.h"

#include <QPainter>

CItemOpenWindow::CItemOpenWindow(QGraphicsItem *parent)
    : QGraphicsObject(parent)
{
}

QRectF CItemOpenWindow::boundingRect() const
{
    return QRectF(0, 0, 253, 159);
}

void CItemOpenWindow::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->setPen(Qt::black);
    painter->drawRect(boundingRect());
}

void CItemOpenWindow::setLayer(int layer)
{
    m_nLayer = layer;
    setZValue(layer);
}
