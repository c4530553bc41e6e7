#include "wall/citemopenwindow.h"

#include "wall/csceneopenwindow.h"
#include "wall/wallgeometry.h"

#include <QPainter>

CItemOpenWindow::CItemOpenWindow(QGraphicsItem *parent)
    : QGraphicsObject(parent)
{
}

QRectF CItemOpenWindow::boundingRect() const
{
    return QRectF(0, 0, m_dDrawWidth, m_dDrawHeight);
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

QRectF CItemOpenWindow::windowRect() const
{
    return QRectF(pos(), QSizeF(m_dWidth, m_dHeight));
}

void CItemOpenWindow::setWindowRect(const QRectF &rect)
{
    prepareGeometryChange();
    setPos(rect.topLeft());
    m_dWidth = m_dDrawWidth = rect.width();
    m_dHeight = m_dDrawHeight = rect.height();
}

void CItemOpenWindow::zoomToCoveredScreens()
{
    m_rectPreZoom = windowRect();
    auto *wall = qobject_cast<CSceneOpenWindow *>(scene());
    if (!wall)
        return;
    setWindowRect(WallGeometry::coveredScreens(windowRect(), wall->m_dCellWidth,
                                               wall->m_dCellHeight));
}
