#include "wall/citemdirectconnect.h"

CItemDirectConnect::CItemDirectConnect(QGraphicsItem *parent)
    : QGraphicsObject(parent)
{
}

CItemDirectConnect::~CItemDirectConnect() = default;

QRectF CItemDirectConnect::boundingRect() const
{
    return QRectF(0, 0, m_nWidth, m_nHeight);
}

void CItemDirectConnect::paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *)
{
}
