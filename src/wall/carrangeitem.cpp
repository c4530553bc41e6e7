/*
 * Base output cell whose bounds span m_nWidth by m_nHeight from the origin, drawing nothing
 * itself.
 */
#include "wall/carrangeitem.h"

CArrangeItem::CArrangeItem(QGraphicsItem *parent)
    : QGraphicsObject(parent)
{
}

CArrangeItem::~CArrangeItem() = default;

QRectF CArrangeItem::boundingRect() const
{
    return QRectF(0, 0, m_nWidth, m_nHeight);
}

void CArrangeItem::paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *)
{
}
