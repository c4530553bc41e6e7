#include "mainwindow/widget.h"

#include "ui_widget.h"

#include "app/cappstatus.h"
#include "app/eventwait.h"
#include "app/globals.h"
#include "link/cdlgchannel.h"
#include "link/cdlgcommandmonitor.h"
#include "link/cdlgcommunicate.h"
#include "link/clinknotifier.h"
#include "protocol/ccodecnotifier.h"
#include "wall/carrangeview.h"

#include <QSignalBlocker>
#include <QTimer>

Widget *g_pWidget = nullptr;

Widget::Widget(QWidget *parent) : QWidget(parent), ui(new Ui::Widget)
{
    ui->setupUi(this);

    // The connection dialog owns the clients and the reply-analysis thread.
    m_pDlgCommunicate = new CDlgCommunicate(this);
    m_pDlgChannel = new CDlgChannel(this);
    m_pDlgCommandMonitor = new CDlgCommandMonitor(this);
    m_pJointView = new CArrangeView(this);
    m_pJointView->hide();
    // Builders echo on whichever thread runs them; the automatic connections
    // bring the echo to the GUI thread.
    connect(CCodecNotifier::instance(), &CCodecNotifier::si_setMonitorSendCommand, this,
            &Widget::si_setMonitorSendCommand);
    connect(this, &Widget::si_setMonitorSendCommand, this, &Widget::sl_setMonitorSendCommand);

    CLinkNotifier *link = CLinkNotifier::instance();
    connect(link, &CLinkNotifier::si_showReceivedData, this, &Widget::showReceivedData);
    connect(link, &CLinkNotifier::si_setWindowTitleText, this, &Widget::setWindowTitleText);
    connect(link, &CLinkNotifier::si_setConnectedButtons, this, &Widget::setConnectedButtons);
    connect(link, &CLinkNotifier::si_updateLinkCardType, this, &Widget::updateLinkCardType);
    connect(link, &CLinkNotifier::si_setLinkMessage, this, &Widget::setLinkMessage);
    connect(link, &CLinkNotifier::si_connectDeviceRequested, this,
            &Widget::on_connectCPUButton_clicked);
    setConnectedButtons(false);
}

Widget::~Widget()
{
    delete ui;
}

void Widget::setInstanceSeq(int seq)
{
    m_nInstanceSeq = seq;
}

int Widget::getInstanceSeq() const
{
    return m_nInstanceSeq;
}

void Widget::initJointPlanTree()
{
    // The splice-plan tree does not exist yet; nothing to build.
}

void Widget::setLanguageIndex(int index)
{
    const QSignalBlocker blocker(ui->comboBox_language);
    ui->comboBox_language->setCurrentIndex(index);
}

void Widget::setWindowTitleText(const QString &text)
{
    ui->label_windowTitle->setText(text);
}

void Widget::setConnectedButtons(bool connected)
{
    ui->connectCPUButton->setEnabled(!connected);
    ui->disconnectCPUButton->setEnabled(connected);
}

void Widget::setLinkMessage(const QString &text)
{
    if (!text.isEmpty())
        ui->labLinkMessage->setText(text);
}

void Widget::updateLinkCardType(int n)
{
    if (n < 0)
        return;
    QString text = tr("  current connected card type:");
    switch (g_nLinkCardType.load()) {
    case 0:
        text += tr("unknown   ");
        break;
    case 1:
        text += tr("control card   ");
        break;
    case 2:
        text += tr("preview card   ");
        break;
    default:
        break;
    }
    ui->labLinkCardType->setText(text);
}

void Widget::on_connectCPUButton_clicked()
{
    m_pDlgCommunicate->connectDevice();
    if (g_pAppStatus)
        g_pAppStatus->deviceAnswered = false;
    // Each click arms its own time-out.
    QTimer::singleShot(kConnectAnswerTimeoutMs, Qt::PreciseTimer, this,
                       &Widget::sl_connectDeviceTimeOut);
}

void Widget::sl_connectDeviceTimeOut()
{
    if (g_pAppStatus && g_pAppStatus->deviceAnswered)
        return;
    setConnectedButtons(false);
    m_pDlgCommunicate->disconnectDevice();
    if (g_pAppStatus)
        g_pAppStatus->deviceAnswered = false;
}

void Widget::on_disconnectCPUButton_clicked()
{
    m_pDlgCommunicate->disconnectDevice();
    if (g_pAppStatus)
        g_pAppStatus->deviceAnswered = false;
}

void Widget::on_communicationButton_clicked()
{
    m_pDlgCommunicate->initComPortList();
    m_pDlgCommunicate->loadSettings();
    m_pDlgCommunicate->setModal(true);
    m_pDlgCommunicate->show();
}

void Widget::delayMsec(int ms)
{
    waitKeepingEvents(ms);
}

void Widget::showSentCommand(const QString &text)
{
    if (!text.isEmpty())
        m_pDlgCommandMonitor->showSendCommand(text);
}

void Widget::showReceivedData(const QByteArray &data)
{
    if (!data.isEmpty())
        m_pDlgCommandMonitor->appendReceiveData(data);
}

void Widget::sl_setMonitorSendCommand(QString strText)
{
    showSentCommand(strText);
}

void Widget::sl_CommandMonitor()
{
    m_pDlgCommandMonitor->exec();
}

void Widget::exitFullScreen()
{
    showMaximized();
}

void Widget::slideOutFullScreenTip()
{
    // The window does not hold the full-screen tip yet: nothing to slide.
}
