#pragma once
// Renames a matrix plan: the name must be non-empty and no matrix plan's
// name (the plan's own name included).

#include "plans/cbasedlgrename.h"

class CDlgMatrixPlanReName : public CBaseDlgReName
{
    Q_OBJECT
public:
    using CBaseDlgReName::CBaseDlgReName;

public slots:
    void sl_Ok() override;
};
