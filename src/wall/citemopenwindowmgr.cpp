#include "wall/citemopenwindowmgr.h"

#include "wall/citemopenwindow.h"
#include "wall/citemopenwindowtotalmgr.h"

#include <algorithm>
#include <iterator>

CItemOpenWindowMgr::CItemOpenWindowMgr(QObject *parent)
    : CItemOpenWindowMgrBase(parent)
{
    std::fill(std::begin(m_nWindowIds), std::end(m_nWindowIds), 0);
    std::fill(std::begin(m_nLayers), std::end(m_nLayers), 0);
}

void CItemOpenWindowMgr::removeAllWindows(int wall)
{
    while (!m_listWindow.isEmpty())
        delete m_listWindow.takeLast();

    m_pTopWindow = nullptr;
    m_pBottomWindow = nullptr;

    const bool registered = g_pItemOpenWindowTotalMgr
        && g_pItemOpenWindowTotalMgr->m_mapWallMgr.value(wall, nullptr) == this;
    for (int i = 0; i < 288; ++i) {
        if (registered && m_nWindowIds[i] != 0)
            g_pItemOpenWindowTotalMgr->m_nWindowIds[i] = 0;
        m_nWindowIds[i] = 0;
        m_nLayers[i] = 0;
    }
}
