#include "matrix/cmainview.h"

#include "matrix/cscenematrix.h"

CMainView::CMainView(QWidget *parent) : QGraphicsView(parent) {}

CMainView::~CMainView() = default;

void CMainView::initScene()
{
    if (m_pScene)
        return;
    m_pScene = new CSceneMatrix(this);
    setScene(m_pScene);
}

void CMainView::setZoomValue(int value)
{
    m_nZoom = qMax(10, value);
    const qreal scale = m_nZoom / 100.0;
    setTransform(QTransform::fromScale(scale, scale));
}
