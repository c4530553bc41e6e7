#pragma once
// Names a new output group made from the selected output cells ("New Group").

#include "matrix/cdlggroupnamebase.h"

class CDlgSaveGroup : public CDlgGroupNameBase
{
    Q_OBJECT
public:
    explicit CDlgSaveGroup(QWidget *parent = nullptr);
};
