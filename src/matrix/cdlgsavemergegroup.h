#pragma once
// Names the output group that merges the selected cells with the groups they
// touch ("Group Linkage").

#include "matrix/cdlggroupnamebase.h"

class CDlgSaveMergeGroup : public CDlgGroupNameBase
{
    Q_OBJECT
public:
    explicit CDlgSaveMergeGroup(QWidget *parent = nullptr);
};
