#include "plans/cdlgpoll.h"

CDlgPoll::CDlgPoll(QWidget *parent) : QDialog(parent) {}

void CDlgPoll::setPollTitle(const QString &kind)
{
    setWindowTitle(tr("Poll plan - ") + kind);
}

void CDlgPoll::stopMatrixPlanPoll()
{
    if (m_nMode == MatrixPlans)
        m_bRunning = false;
}

void CDlgPoll::stopJointPlanPoll()
{
    if (m_nMode == JointPlans)
        m_bRunning = false;
}
