#pragma once
// Renames the selected outputs of the matrix view: any non-empty name is
// accepted; OK on an empty field does nothing.

#include "plans/cbasedlgrename.h"

class CDlgOutputReName : public CBaseDlgReName
{
    Q_OBJECT
public:
    using CBaseDlgReName::CBaseDlgReName;

public slots:
    void sl_Ok() override;
};
