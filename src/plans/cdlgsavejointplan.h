#pragma once
// Names a new splice plan of the current wall: a non-empty name of at most
// 50 characters that no splice plan of that wall has (other walls' names are
// free). While the current wall has no name, OK does nothing at all.

#include "plans/cdlgplannamebase.h"

class CDlgSaveJointPlan : public CDlgPlanNameBase
{
    Q_OBJECT
public:
    explicit CDlgSaveJointPlan(QWidget *parent = nullptr);

protected:
    bool acceptsName(const QString &name) override;
};
