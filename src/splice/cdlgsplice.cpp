#include "splice/cdlgsplice.h"

CDlgSplice::CDlgSplice(QWidget *parent) : QDialog(parent)
{
    connect(this, &CDlgSplice::si_setRowColumn, this, &CDlgSplice::sl_setRowColumn);
}

void CDlgSplice::sl_setRowColumn(int index, int row, int column)
{
    if (row <= 0 || column <= 0 || index < 0 || index >= kWallCount)
        return;
    rows[size_t(index)] = row;
    columns[size_t(index)] = column;
}
