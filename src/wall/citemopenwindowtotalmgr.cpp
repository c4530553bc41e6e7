#include "wall/citemopenwindowtotalmgr.h"

#include "wall/citemopenwindowmgr.h"

#include <algorithm>
#include <iterator>

CItemOpenWindowTotalMgr *g_pItemOpenWindowTotalMgr = nullptr;

CItemOpenWindowTotalMgr::CItemOpenWindowTotalMgr(QObject *parent)
    : QObject(parent)
{
    std::fill(std::begin(m_nWindowIds), std::end(m_nWindowIds), 0);
}

CItemOpenWindowMgr *CItemOpenWindowTotalMgr::getMgr(int wall) const
{
    if (wall < 1)
        return nullptr;
    return m_mapWallMgr.value(wall, nullptr);
}

CItemOpenWindowMgr *CItemOpenWindowTotalMgr::setMgr(int wall, CItemOpenWindowMgr *mgr)
{
    if (wall < 1)
        return nullptr;
    CItemOpenWindowMgr *previous = m_mapWallMgr.value(wall, nullptr);
    m_mapWallMgr.insert(wall, mgr);
    return previous;
}

void CItemOpenWindowTotalMgr::removeWallWindows(int wall)
{
    if (CItemOpenWindowMgr *mgr = getMgr(wall))
        mgr->removeAllWindows(wall);
}
