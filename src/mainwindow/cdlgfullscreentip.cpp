/*
 * A frameless, translucent tool window whose button leaves full screen. Its repeating hide timer,
 * restarted by startHideTimer(), hands each timeout to the main window through g_pWidget, and the
 * main window slides the tip away.
 */
#include "mainwindow/cdlgfullscreentip.h"

#include "mainwindow/widget.h"
#include "ui_cdlgfullscreentip.h"

#include <QEvent>
#include <QTimer>

CDlgFullScreenTip::CDlgFullScreenTip(QWidget *parent)
    : QDialog(parent), ui(new Ui::CDlgFullScreenTip), m_pHideTimer(new QTimer(this))
{
    ui->setupUi(this);
    setWindowOpacity(1.0);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::Tool);
    setAttribute(Qt::WA_TranslucentBackground);
    ui->btnExitFullScreen->setCursor(Qt::PointingHandCursor);
    connect(m_pHideTimer, &QTimer::timeout, this, &CDlgFullScreenTip::sl_timerOut);
}

CDlgFullScreenTip::~CDlgFullScreenTip()
{
    delete ui;
}

void CDlgFullScreenTip::startHideTimer()
{
    m_pHideTimer->stop();
    m_pHideTimer->start(kHideAfterMs);
}

void CDlgFullScreenTip::stopHideTimer()
{
    m_pHideTimer->stop();
}

bool CDlgFullScreenTip::isHideTimerActive() const
{
    return m_pHideTimer->isActive();
}

void CDlgFullScreenTip::on_btnExitFullScreen_clicked()
{
    if (g_pWidget)
        g_pWidget->exitFullScreen();
    // The timer is stopped before closing, so no slide request reaches the main window for a tip
    // that is gone.
    stopHideTimer();
    close();
}

void CDlgFullScreenTip::sl_timerOut()
{
    // Without a main window the timeout is dropped, and the timer keeps repeating until it is
    // stopped.
    if (g_pWidget)
        g_pWidget->slideOutFullScreenTip();
}

void CDlgFullScreenTip::changeEvent(QEvent *event)
{
    // The tip lives as long as the main window: follow a change of language.
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QDialog::changeEvent(event);
}
