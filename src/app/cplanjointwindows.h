#pragma once
// The window copies of a splice plan as plain values: ID, input, layer, scene
// position and size of each window, in the order the wall listed them. A plan
// never shows its copies on a wall; a recall and an export read the values,
// so a plan of hundreds of windows costs no window items.

#include "app/citemopenwindowmgrbase.h"
#include "app/cwallstore.h"

#include <QList>

class CPlanJointWindows : public CItemOpenWindowMgrBase
{
    Q_OBJECT
public:
    explicit CPlanJointWindows(QObject *parent = nullptr);

    // Forgets the copies; no wall's IDs or layers are touched.
    void removeAllWindows(int wall) override;

    QList<WallWindowRecord> windows;
};
