#include "splice/cdlgscreengroupsetting.h"

CDlgScreenGroupSetting::CDlgScreenGroupSetting(QWidget *parent) : QDialog(parent)
{
    connect(this, &CDlgScreenGroupSetting::si_setRowColumn, this,
            &CDlgScreenGroupSetting::sl_setRowColumn);
}

void CDlgScreenGroupSetting::clearOutputNumbers()
{
    m_outputNumbers.fill(0);
    m_outputUsed.fill(false);
    for (QList<int> &outputs : m_wallOutputs)
        outputs.clear();
}

int CDlgScreenGroupSetting::rows(int index) const
{
    return index >= 0 && index < kWallCount ? m_rows[size_t(index)] : 0;
}

int CDlgScreenGroupSetting::columns(int index) const
{
    return index >= 0 && index < kWallCount ? m_columns[size_t(index)] : 0;
}

void CDlgScreenGroupSetting::sl_setRowColumn(int nScreenNum, int nRow, int nColumn)
{
    if (nScreenNum < 0 || nScreenNum >= kWallCount)
        return;
    m_rows[size_t(nScreenNum)] = nRow;
    m_columns[size_t(nScreenNum)] = nColumn;
}
