#include "wall/carrangeview.h"

#include "link/cbasehost.h"
#include "wall/citemopenwindow.h"
#include "wall/citemopenwindowtotalmgr.h"
#include "wall/csceneopenwindow.h"

CArrangeView::CArrangeView(QWidget *parent)
    : QGraphicsView(parent)
{
    setDragMode(QGraphicsView::RubberBandDrag);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int i = 0; i < kWallCount; ++i) {
        auto *scene = new CSceneOpenWindow(this);
        scene->m_nSceneNum = i + 1;
        scene->m_nZoom = kDefaultZoom;
        m_pOpenWindowScenes[i] = scene;
    }
    setScene(m_pOpenWindowScenes[0]);
}

CArrangeView::~CArrangeView() = default;

CSceneOpenWindow *CArrangeView::getOpenWindowScene(int wall) const
{
    if (wall >= 2 && wall <= kWallCount)
        return m_pOpenWindowScenes[wall - 1];
    return m_pOpenWindowScenes[0];
}

void CArrangeView::sl_DelItem(CItemOpenWindow *pItem)
{
    if (!pItem)
        return;
    delete pItem;
    viewport()->update();
}

void CArrangeView::sl_DelAllItem(int nSceneID)
{
    if (nSceneID < 1 || nSceneID > kWallCount)
        return;
    const CSceneOpenWindow *wall = m_pOpenWindowScenes[nSceneID - 1];
    g_pBaseHost->sendSetRowAndColumn(nSceneID, wall->m_nRow, wall->m_nColumn);
    if (g_pItemOpenWindowTotalMgr)
        g_pItemOpenWindowTotalMgr->removeWallWindows(nSceneID);
}
