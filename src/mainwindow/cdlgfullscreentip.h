#pragma once
// The tip shown at the top of the screen while the main window is in full
// screen: its button leaves full screen, and its hide timer asks the main
// window, every 5 s until stopped, to slide it away.

#include <QDialog>

namespace Ui {
class CDlgFullScreenTip;
}

class QTimer;

class CDlgFullScreenTip : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kHideAfterMs = 5000;

    explicit CDlgFullScreenTip(QWidget *parent = nullptr);
    ~CDlgFullScreenTip() override;

    // Restarts the hide timer with kHideAfterMs.
    void startHideTimer();
    void stopHideTimer();
    bool isHideTimerActive() const;

protected:
    void changeEvent(QEvent *event) override;

private slots:
    void on_btnExitFullScreen_clicked();
    void sl_timerOut();

private:
    Ui::CDlgFullScreenTip *ui;
    QTimer *m_pHideTimer = nullptr;
};
