#pragma once
// What the data model needs of a wall's window manager: a splice plan keeps its
// windows in a manager of its own and empties it when the plan is deleted. The
// wall view's CItemOpenWindowMgr derives from this.

#include <QObject>

class CItemOpenWindowMgrBase : public QObject
{
    Q_OBJECT
public:
    explicit CItemOpenWindowMgrBase(QObject *parent = nullptr);
    ~CItemOpenWindowMgrBase() override;

    // Deletes every window of the manager and clears its window IDs and layers.
    virtual void removeAllWindows(int wall) = 0;
};
