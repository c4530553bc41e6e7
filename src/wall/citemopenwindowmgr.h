#pragma once
// The window model of one wall: its windows, the window IDs and layers in use,
// and its top and bottom windows. Each wall has one, registered in
// CItemOpenWindowTotalMgr; each splice plan keeps one of its own with the
// plan's windows.

#include "app/citemopenwindowmgrbase.h"

#include <QList>

class CItemOpenWindow;

class CItemOpenWindowMgr : public CItemOpenWindowMgrBase
{
    Q_OBJECT
public:
    explicit CItemOpenWindowMgr(QObject *parent = nullptr);

    // Deletes every window of the list (last first), forgets the top and bottom
    // windows and zeroes the ID and layer tables. Only the manager registered
    // for the wall gives its IDs back to the shared table: a plan's windows
    // belong to no wall, and emptying a plan leaves the live wall alone.
    void removeAllWindows(int wall) override;

    int m_nWindowIds[288];                 // slot i holds i + 1 while ID i + 1 is in use
    int m_nLayers[288];                    // slot i holds i + 1 while layer i + 1 is in use
    QList<CItemOpenWindow *> m_listWindow; // in the order added
    CItemOpenWindow *m_pTopWindow = nullptr;
    CItemOpenWindow *m_pBottomWindow = nullptr;
};
