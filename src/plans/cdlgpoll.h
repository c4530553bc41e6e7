#pragma once
// Timed polling of matrix plans or splice plans.

#include <QDialog>

class CDlgPoll : public QDialog
{
    Q_OBJECT
public:
    enum Mode { MatrixPlans = 1, JointPlans = 2 };

    explicit CDlgPoll(QWidget *parent = nullptr);

    // Set while a poll runs; the matrix view passes its keys on only then.
    bool isRunning() const { return m_bRunning; }
    void setRunning(bool running) { m_bRunning = running; }
    int mode() const { return m_nMode; }
    void setMode(int mode) { m_nMode = mode; }

    // The title: "Poll plan - " followed by the kind of plan.
    void setPollTitle(const QString &kind);
    // The table's rows: the matrix plans, or the current wall's splice
    // plans, and again for the current mode (the table comes with the
    // poll's form).
    void initMatrixPlanTable() {}
    void initJointPlanTable() {}
    void reloadPlanTable() {}
    // Starts a poll of the current mode (the run comes with the poll's timer).
    void startPoll() { m_bRunning = true; }
    // Stops a running poll of that kind; a poll of the other kind runs on.
    void stopMatrixPlanPoll();
    void stopJointPlanPoll();

signals:
    // Rows for matrix plans saved as new or pasted, deleted, or renamed.
    void si_AddTabWidgetRow(QString strPlanName);
    void si_DelTabWidgetRow(QString strPlanName);
    void si_UpdateTabWidgetRowName(QString strPlanOldName, QString strPlanNewName);
    // Steps a running poll: 1 next, 2 previous, 3 pause or resume.
    void si_sliderRegularRoundTour(int code);

private:
    bool m_bRunning = false;
    int m_nMode = MatrixPlans;
};
