#include "link/cdlgcommunicate.h"

#include "ui_cdlgcommunicate.h"

#include "app/cappstatus.h"
#include "app/cdlginputormessage.h"
#include "app/configkeys.h"
#include "app/globals.h"
#include "link/cbasehost.h"
#include "link/cdevicestatusexport.h"
#include "link/clinknotifier.h"
#include "link/cserialclient.h"
#include "link/ctcpclient.h"
#include "link/cthreadanalysisdata.h"
#include "link/linktitle.h"

#include <QMouseEvent>
#include <QSerialPortInfo>
#include <QTcpSocket>
#include <QTimer>

namespace {

// The first query after every connect; its answer is the device's model reply.
const QString kFirstQuery = QStringLiteral("/*Type;");

} // namespace

CDlgCommunicate::CDlgCommunicate(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::CDlgCommunicate)
{
    ui->setupUi(this);
    setWindowOpacity(1.0);
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    ui->widget->lower();
    ui->edtAdviceIPAddress->setText(QString::fromLatin1(kFactoryAddress));
    ui->edtControlCommunicationPort->setText(QString::fromLatin1(kDefaultNetPort));

    tcpClient = new CTcpClient(nullptr);
    serialClient = new CSerialClient(nullptr);
    replayTimer = new QTimer(nullptr);
    replayTimer->setTimerType(Qt::PreciseTimer);
    analysisThread = new CThreadAnalysisData;
    analysisThread->start(QThread::InheritPriority);

    connect(ui->btnCloseDialog, &QPushButton::pressed, this, &CDlgCommunicate::button_pressed);
    connect(replayTimer, &QTimer::timeout, this, &CDlgCommunicate::sl_PlayVideo);
    // Both clients and the thread object belong to the GUI thread, so a
    // received chunk is copied into the ring inside the emission; heartbeat
    // replies come from the analysis thread and are queued to both clients.
    connect(tcpClient, &CTcpClient::si_copyDataToThread, analysisThread,
            &CThreadAnalysisData::sl_copyIn);
    connect(serialClient, &CSerialClient::si_copyDataToThread, analysisThread,
            &CThreadAnalysisData::sl_copyIn);
    connect(analysisThread, &CThreadAnalysisData::si_receiveHeartBeat, tcpClient,
            &CTcpClient::sl_receiveHeartBeat);
    connect(analysisThread, &CThreadAnalysisData::si_receiveHeartBeat, serialClient,
            &CSerialClient::sl_receiveHeartBeat);

    initComPortList();
    loadSettings();
}

CDlgCommunicate::~CDlgCommunicate()
{
    // The dialog lives for the whole run; when it goes, nothing may keep
    // writing to its clients.
    if (g_pBaseHost) {
        if (g_pBaseHost->m_pTcpClient == tcpClient)
            g_pBaseHost->setTcpClient(nullptr);
        if (g_pBaseHost->m_pSerialClient == serialClient)
            g_pBaseHost->setSerialClient(nullptr);
    }
    delete analysisThread;   // asks the thread to end and waits for it
    delete replayTimer;
    delete serialClient;
    delete tcpClient;
    delete ui;
}

QString CDlgCommunicate::titleText(const QString &stateWord) const
{
    return tr(LinkTitle::kProduct) + tr(LinkTitle::kVersion) + tr(LinkTitle::kSeparator)
           + stateWord;
}

int CDlgCommunicate::portEditNumber() const
{
    // A text that is not a number gives port 0.
    return ui->edtControlCommunicationPort->text().toInt();
}

void CDlgCommunicate::connectDevice()
{
    CLinkNotifier *notifier = CLinkNotifier::instance();
    emit notifier->si_setConnectedButtons(true);
    emit notifier->si_setWindowTitleText(titleText(tr("(Connecting...)")));
    // The screen mapping is refilled from the device's replies.
    emit notifier->si_clearOutputNumbers();

    if (connectByNet)
        connectByNetwork();
    else
        connectBySerialPort();

    if (g_pBaseHost)
        g_pBaseHost->sendString(kFirstQuery);
}

void CDlgCommunicate::connectByNetwork()
{
    CLinkNotifier *notifier = CLinkNotifier::instance();
    serialClient->closePort();
    serialClient->stopHeartbeat();

    const int port = portEditNumber();
    if (port != lastNetPort && !previewRestartArranged) {
        // The preview streams follow the device's port: restart them later.
        emit notifier->si_stopAllVideos();
        replayTimer->stop();
        replayTimer->start(kReplayDelayMs);
    }

    g_nLinkCardType = 0;
    emit notifier->si_updateLinkCardType(0);

    tcpClient->host = ui->edtAdviceIPAddress->text();
    tcpClient->port = port;
    tcpClient->connectToDevice();

    if (g_pBaseHost)
        g_pBaseHost->setTcpClient(tcpClient);
    activeLink = NetLink;

    emit notifier->si_setLinkMessage(tr("IP:") + ui->edtAdviceIPAddress->text() + tr("  Port:")
                                     + ui->edtControlCommunicationPort->text());
    previewRestartArranged = false;
    lastNetPort = port;
}

void CDlgCommunicate::connectBySerialPort()
{
    CLinkNotifier *notifier = CLinkNotifier::instance();
    if (g_pBaseHost)
        g_pBaseHost->setTcpClient(nullptr);
    tcpClient->stopTimer();
    serialClient->closePort();

    serialClient->portName = ui->cmbCom->currentText();
    serialClient->baudRate = ui->cmbBaudRate->currentText();

    if (!serialClient->openPort()) {
        // The link is set up all the same: the heartbeat supervision then
        // shows the dead link.
        CDlgInputOrMessage box(CDlgInputOrMessage::Information, QString(),
                               tr("Open serial failed, please check and reopen."), QString());
        box.exec();
    }

    g_nLinkCardType = 1;
    if (g_pBaseHost) {
        g_pBaseHost->setSerialClient(serialClient);
        g_pBaseHost->attachReceivers();
    }
    serialClient->startHeartbeat();
    activeLink = SerialLink;

    emit notifier->si_setLinkMessage(tr("COM:") + serialClient->portName + tr("  Baudrate:")
                                     + serialClient->baudRate);
    emit notifier->si_updateLinkCardType(1);
}

void CDlgCommunicate::disconnectDevice()
{
    emit CLinkNotifier::instance()->si_setConnectedButtons(false);
    if (g_pAppStatus)
        g_pAppStatus->spliceCardPresent = false;

    switch (activeLink) {
    case NetLink:
        disconnectNetwork();
        break;
    case SerialLink:
        disconnectSerialPort();
        break;
    default:
        disconnectNetwork();
        disconnectSerialPort();
        break;
    }
    // An export cannot end without its link.
    CDeviceStatusExport::instance()->linkLost();
}

void CDlgCommunicate::disconnectNetwork()
{
    tcpClient->socket->abort();
    tcpClient->stopTimer();
    g_bConnected = false;
    emit CLinkNotifier::instance()->si_setWindowTitleText(titleText(tr("(Disconnect)")));
}

void CDlgCommunicate::disconnectSerialPort()
{
    serialClient->closePort();
    serialClient->stopHeartbeat();
    g_bConnected = false;
    emit CLinkNotifier::instance()->si_setWindowTitleText(titleText(tr("(Disconnect)")));
}

void CDlgCommunicate::setNetAddress(const QString &ip, const QString &port)
{
    ui->edtAdviceIPAddress->setText(ip);
    ui->edtControlCommunicationPort->setText(port);
}

void CDlgCommunicate::initComPortList()
{
    ui->cmbCom->clear();
    const QList<QSerialPortInfo> ports = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &info : ports) {
        if (!info.portName().isEmpty())
            ui->cmbCom->addItem(info.portName());
    }
}

void CDlgCommunicate::loadSettings()
{
    const auto config = openConfig();
    ui->edtAdviceIPAddress->setText(
        config->value(ConfigKey::NetIp, QString::fromLatin1(kFactoryAddress)).toString());
    ui->edtControlCommunicationPort->setText(
        config->value(ConfigKey::NetPort, QString::fromLatin1(kDefaultNetPort)).toString());
    // The port box takes a name it does not list as typed text; the baud box
    // keeps its entry for a rate it does not list.
    ui->cmbCom->setCurrentText(
        config->value(ConfigKey::ComPortName, QString::fromLatin1(kDefaultComPort)).toString());
    ui->cmbBaudRate->setCurrentText(
        config->value(ConfigKey::ComBaudRate, QString::fromLatin1(kDefaultBaudRate)).toString());
    connectByNet = config->value(ConfigKey::ConnectType, 1).toBool();

    lastNetPort = portEditNumber();
    if (connectByNet) {
        ui->rdoNetConnect->setChecked(true);
        on_rdoNetConnect_clicked();
    } else {
        ui->rdoCOMConnect->setChecked(true);
        on_rdoCOMConnect_clicked();
    }
}

void CDlgCommunicate::saveSettings()
{
    const auto config = openConfig();
    config->setValue(ConfigKey::NetIp, ui->edtAdviceIPAddress->text());
    config->setValue(ConfigKey::NetPort, ui->edtControlCommunicationPort->text());
    config->setValue(ConfigKey::ComPortName, ui->cmbCom->currentText());
    config->setValue(ConfigKey::ComBaudRate, ui->cmbBaudRate->currentText());
    config->setValue(ConfigKey::ConnectType, connectByNet);
    config->sync();
}

void CDlgCommunicate::on_rdoNetConnect_clicked()
{
    connectByNet = true;
    ui->edtAdviceIPAddress->setEnabled(true);
    ui->edtControlCommunicationPort->setEnabled(true);
    ui->cmbCom->setEnabled(false);
    ui->cmbBaudRate->setEnabled(false);
}

void CDlgCommunicate::on_rdoCOMConnect_clicked()
{
    connectByNet = false;
    ui->edtAdviceIPAddress->setEnabled(false);
    ui->edtControlCommunicationPort->setEnabled(false);
    ui->cmbCom->setEnabled(true);
    ui->cmbBaudRate->setEnabled(true);
}

void CDlgCommunicate::on_btnNetMonitorOK_clicked()
{
    emit CLinkNotifier::instance()->si_connectDeviceRequested();
    saveSettings();
    close();
}

void CDlgCommunicate::on_btnNetMonitorCancel_clicked()
{
    close();
}

void CDlgCommunicate::on_btnCloseDialog_clicked()
{
    close();
}

void CDlgCommunicate::button_pressed()
{
    dragEnabled = false;
}

void CDlgCommunicate::sl_PlayVideo()
{
    emit CLinkNotifier::instance()->si_RePlayVideo(portEditNumber());
    replayTimer->stop();
}

void CDlgCommunicate::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        dragEnabled = true;
        dragPos = event->globalPos();
        event->accept();
    }
}

void CDlgCommunicate::mouseMoveEvent(QMouseEvent *event)
{
    if ((event->buttons() & Qt::LeftButton) && dragEnabled) {
        move(pos() + event->globalPos() - dragPos);
        dragPos = event->globalPos();
        event->accept();
    }
}

void CDlgCommunicate::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        return;
    }
    QDialog::changeEvent(event);
}

void CDlgCommunicate::retranslate()
{
    ui->labTitle->setText(tr("Communication setting"));
    ui->grpPortConfig->setTitle(tr("Communication way"));
    ui->rdoNetConnect->setText(tr("Select Net connect"));
    ui->rdoCOMConnect->setText(tr("Select COM connect"));
    ui->lblAdviceIPAddress->setText(tr("Device IP:"));
    ui->lblControlCommunicationPort->setText(tr("Port:"));
    ui->lblCOM->setText(tr("COM:"));
    ui->lblBaudRate->setText(tr("Baudrate:"));
    ui->btnNetMonitorOK->setText(tr("Ok"));
    ui->btnNetMonitorCancel->setText(tr("Cancel"));
}
