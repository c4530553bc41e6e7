#pragma once
// Renames an output group: the name must be non-empty and no group's name,
// the renamed group's own name included.

#include "plans/cbasedlgrename.h"

class CDlgGroupReName : public CBaseDlgReName
{
    Q_OBJECT
public:
    using CBaseDlgReName::CBaseDlgReName;

public slots:
    void sl_Ok() override;
};
