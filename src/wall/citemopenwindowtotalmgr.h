#pragma once
// The program-wide registry of the walls' window managers, with the window-ID
// table shared by all walls (used when window IDs are unique across walls).

#include <QList>
#include <QMap>
#include <QObject>

class CItemOpenWindowMgr;

class CItemOpenWindowTotalMgr : public QObject
{
    Q_OBJECT
public:
    explicit CItemOpenWindowTotalMgr(QObject *parent = nullptr);

    // The wall's manager; null for a wall below 1 and for a wall without one.
    CItemOpenWindowMgr *getMgr(int wall) const;
    // Registers mgr for the wall and returns the manager registered before
    // (not deleted). A wall below 1 registers nothing.
    CItemOpenWindowMgr *setMgr(int wall, CItemOpenWindowMgr *mgr);
    // Deletes every window of the wall's manager, when the wall has one.
    void removeWallWindows(int wall);
    // True when the ID table of a registered wall manager holds the ID.
    bool isWindowIdHeld(int windowId) const;
    // Frees the ID in the shared table unless a wall still holds it (with IDs
    // counted per wall, two walls can hold the same ID). The manager giving
    // the ID up clears its own slot first.
    void releaseSharedWindowId(int windowId);

    QList<CItemOpenWindowMgr *> m_listMgr;
    QMap<int, CItemOpenWindowMgr *> m_mapWallMgr;   // wall 1 to 5 to its manager
    int m_nWindowIds[288];                          // slot i holds i + 1 while ID i + 1 is in use on any wall
};

extern CItemOpenWindowTotalMgr *g_pItemOpenWindowTotalMgr;
