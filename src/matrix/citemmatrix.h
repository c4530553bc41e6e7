#pragma once
// One cell of the matrix view: one device output. What it shows comes from the
// output record that CDataMatrixOutputMgr binds to the cell.

#include "wall/carrangeitem.h"

class CItemMatrix : public CArrangeItem
{
    Q_OBJECT
public:
    explicit CItemMatrix(QGraphicsItem *parent = nullptr);
    ~CItemMatrix() override;

    int m_nOutPort = 0;   // the output this cell stands for; set by the scene
};
