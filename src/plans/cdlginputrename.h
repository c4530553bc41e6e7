#pragma once
// Renames an input of the input tree, or names a new camera group: any
// non-empty name is accepted.

#include "plans/cbasedlgrename.h"

class CDlgInputReName : public CBaseDlgReName
{
    Q_OBJECT
public:
    using CBaseDlgReName::CBaseDlgReName;

public slots:
    void sl_Ok() override;
};
