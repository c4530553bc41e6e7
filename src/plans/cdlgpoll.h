#pragma once
// Timed polling of matrix plans or splice plans.

#include <QDialog>

class CDlgPoll : public QDialog
{
    Q_OBJECT
public:
    enum Mode { MatrixPlans = 1, JointPlans = 2 };

    explicit CDlgPoll(QWidget *parent = nullptr);

    bool isRunning() const { return m_bRunning; }
    int mode() const { return m_nMode; }
    void setMode(int mode) { m_nMode = mode; }

signals:
    // Steps a running poll: 1 next, 2 previous, 3 pause or resume.
    void si_sliderRegularRoundTour(int code);

private:
    bool m_bRunning = false;
    int m_nMode = MatrixPlans;
};
