#pragma once
// Renames a splice plan: the name must be non-empty and no name of a splice
// plan of the current wall (the plan's own name included); the other walls'
// names do not count.

#include "plans/cbasedlgrename.h"

class CDlgJointPlanReName : public CBaseDlgReName
{
    Q_OBJECT
public:
    using CBaseDlgReName::CBaseDlgReName;

public slots:
    void sl_Ok() override;
};
