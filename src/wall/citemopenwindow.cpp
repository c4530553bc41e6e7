#include "wall/citemopenwindow.h"

#include "wall/csceneopenwindow.h"
#include "wall/wallgeometry.h"

#include <QGraphicsScene>
#include <QPainter>

#include <cstring>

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
    paintVideo(painter);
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

void CItemOpenWindow::setVideoImage(const QImage &image)
{
    if (!m_pVideoImage)
        m_pVideoImage = std::make_unique<QImage>();
    QImage &own = *m_pVideoImage;
    if (!image.isNull() && own.size() == image.size() && own.format() == image.format()) {
        // Same shape as the last frame: copy the rows into the buffer we have.
        const int rowBytes = qMin(own.bytesPerLine(), image.bytesPerLine());
        for (int y = 0; y < image.height(); ++y)
            std::memcpy(own.scanLine(y), image.constScanLine(y), size_t(rowBytes));
    } else {
        own = image.copy();
    }
    update();
}

void CItemOpenWindow::clearVideoImage()
{
    // Only the image goes: the show-image flag belongs to the player that
    // converts for the window, and a window let go of by one player must
    // still show the frames of the next.
    m_pVideoImage.reset();
    update();
}

double CItemOpenWindow::decorationScale() const
{
    const QGraphicsScene *s = scene();
    if (!s)
        return 1.0;
    // A wall scene knows its size; any other scene goes by its rectangle.
    const auto *wall = qobject_cast<const CSceneOpenWindow *>(s);
    const double width = wall && wall->m_dSceneWidth > 0 ? wall->m_dSceneWidth : s->sceneRect().width();
    const double height = wall && wall->m_dSceneHeight > 0 ? wall->m_dSceneHeight : s->sceneRect().height();
    return qMax(width / 1200.0, height / 700.0);
}

QSize CItemOpenWindow::getVideoSize() const
{
    if (!scene())
        return QSize(0, 0);
    const QRectF r = boundingRect();
    return QSize(int(r.width()), qMax(0, int(r.height() - titleHeight() - 2)));
}

void CItemOpenWindow::paintVideo(QPainter *painter) const
{
    if (!m_bShowImage || !m_pVideoImage || m_pVideoImage->isNull() || !scene())
        return;
    const QRectF r = boundingRect();
    const int top = int(titleHeight());
    const QRect area(1, top, int(r.width() - 2), int(r.height() - titleHeight()));
    if (area.width() <= 0 || area.height() <= 0)
        return;
    painter->drawImage(area, m_pVideoImage->scaled(area.size(), Qt::IgnoreAspectRatio,
                                                   Qt::FastTransformation));
}
