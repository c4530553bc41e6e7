#pragma once
// Names a new matrix plan: any non-empty name that no matrix plan has.

#include "plans/cdlgplannamebase.h"

class CDlgSavePlan : public CDlgPlanNameBase
{
    Q_OBJECT
public:
    explicit CDlgSavePlan(QWidget *parent = nullptr);

protected:
    bool acceptsName(const QString &name) override;
};
