#pragma once
// The tip shown at the top of the screen in full-screen mode, with a button
// that leaves it; its timer asks the main window to slide it away.

#include <QDialog>

class QTimer;

class CDlgFullScreenTip : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgFullScreenTip(QWidget *parent = nullptr);

    void startHideTimer();
    void stopHideTimer();

private slots:
    void on_btnExitFullScreen_clicked();
    void sl_timerOut();

private:
    QTimer *m_pTimer;
};
