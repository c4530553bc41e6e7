/*
 * Maps each wall number to its window manager and keeps the shared window-ID table, whose slots
 * are freed only once no registered manager's own table holds that ID.
 */
#include "wall/citemopenwindowtotalmgr.h"

#include "app/recordbinding.h"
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
    return RecordBinding::find(m_mapWallMgr, wall);
}

CItemOpenWindowMgr *CItemOpenWindowTotalMgr::setMgr(int wall, CItemOpenWindowMgr *mgr)
{
    // Wall numbers start at 1; insert replaces any earlier entry, whose pointer is handed back.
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

bool CItemOpenWindowTotalMgr::isWindowIdHeld(int windowId) const
{
    if (windowId < 1 || windowId > int(std::size(m_nWindowIds)))
        return false;
    // Walks every registered manager, skipping null entries.
    for (const CItemOpenWindowMgr *mgr : m_mapWallMgr) {
        if (mgr && mgr->m_nWindowIds[windowId - 1] != 0)
            return true;
    }
    return false;
}

void CItemOpenWindowTotalMgr::releaseSharedWindowId(int windowId)
{
    if (windowId < 1 || windowId > int(std::size(m_nWindowIds)) || isWindowIdHeld(windowId))
        return;
    m_nWindowIds[windowId - 1] = 0;
}
