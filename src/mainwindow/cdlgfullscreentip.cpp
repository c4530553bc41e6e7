#include "mainwindow/cdlgfullscreentip.h"

#include "mainwindow/widget.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

CDlgFullScreenTip::CDlgFullScreenTip(QWidget *parent) : QDialog(parent), m_pTimer(new QTimer(this))
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_TranslucentBackground);
    resize(603, 92);
    auto *grid = new QGridLayout(this);
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("widget"));
    panel->setStyleSheet(QStringLiteral("#widget{\n\tborder: 1px solid gray;\n\tborder-radius: 10px;\n\tborder-image: url(:/images/communication_Background1.png);\n}"));
    grid->addWidget(panel, 0, 0);
    auto *row = new QHBoxLayout(panel);
    row->setSpacing(0);
    row->setContentsMargins(20, 0, 0, 0);
    auto *label = new QLabel(tr("You have been into full screen mode."), panel);
    label->setObjectName(QStringLiteral("tipLabel"));
    label->setFont(QFont(QStringLiteral("Arial"), 12));
    row->addWidget(label);
    auto *button = new QPushButton(tr("Exit full screen mode(F11/Esc)"), panel);
    button->setObjectName(QStringLiteral("btnExitFullScreen"));
    button->setFont(QFont(QStringLiteral("Arial"), 12));
    button->setStyleSheet(QStringLiteral("QPushButton {\n\tborder: 0px;\n\tbackground-color: rgba(255, 255, 255, 0);\n}\n\nQPushButton:hover {\n\tborder: 0px;\n\tbackground-color: rgba(255, 255, 255, 0);\n\tcolor: blue;\n}"));
    row->addWidget(button);
    connect(button, &QPushButton::clicked, this, &CDlgFullScreenTip::on_btnExitFullScreen_clicked);
    connect(m_pTimer, &QTimer::timeout, this, &CDlgFullScreenTip::sl_timerOut);
}

void CDlgFullScreenTip::startHideTimer()
{
    m_pTimer->stop();
    m_pTimer->start(5000);
}

void CDlgFullScreenTip::stopHideTimer()
{
    m_pTimer->stop();
}

void CDlgFullScreenTip::on_btnExitFullScreen_clicked()
{
    m_pTimer->stop();
    done(0);
    if (g_pWidget)
        g_pWidget->exitFullScreen();
}

void CDlgFullScreenTip::sl_timerOut()
{
    m_pTimer->stop();
    if (g_pWidget)
        g_pWidget->slideOutFullScreenTip();
}
