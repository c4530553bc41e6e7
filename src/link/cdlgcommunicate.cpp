#include "link/cdlgcommunicate.h"

#include "ui_cdlgcommunicate.h"

#include "app/cappstatus.h"
#include "app/cdlginputormessage.h"
#include "app/cframelessdialog.h"
#include "app/configkeys.h"
#include "app/globals.h"
#include "link/cbasehost.h"
#include "link/cdevicestatusexport.h"
#include "link/clinknotifier.h"
#include "link/cserialclient.h"
#include "link/ctcpclient.h"
#include "link/cthreadanalysisdata.h"
#include "link/linkgeneration.h"
#include "link/netaddresscheck.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSerialPortInfo>
#include <QTcpSocket>
#include <QTimer>

namespace {
namespace cdlgcommunicate {

// The first query after every connect; its answer is the device's model reply.
const QString kFirstQuery = QStringLiteral("/*Type;");

// Where the dialog's parts lie around the group of fields (its own frame,
// title bar and buttons are drawn by pictures that stretch).
constexpr int kSideMargin = 20;
constexpr int kGroupTop = 50;
constexpr int kMinGroupWidth = 361;
constexpr int kMinGroupHeight = 181;
constexpr int kButtonArea = 64;          // below the group
constexpr int kButtonsFromBottom = 50;
constexpr int kOkFromRight = 200;
constexpr int kCancelFromRight = 97;
constexpr int kCloseFromRight = 38;
constexpr int kTitleLeft = 30;

// Room a line edit or a combo box needs around its text.
constexpr int kEditPadding = 14;
constexpr int kComboPadding = 36;

} // namespace cdlgcommunicate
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
    CFramelessDialog::applyCaptionLook(ui->labTitle);
    // A drag at the first opening starts from where the window manager put it.
    CFramelessDialog::confirmPositionAtEachShowing(this);
    ui->edtAdviceIPAddress->setText(QString::fromLatin1(kFactoryAddress));
    ui->edtControlCommunicationPort->setText(QString::fromLatin1(kDefaultNetPort));
    fitToContents();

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
    // Queued: the operator is told after the client has finished with its port.
    connect(serialClient, &CSerialClient::si_portLost, this, &CDlgCommunicate::sl_serialPortLost,
            Qt::QueuedConnection);
    // The socket's reason is taken at once; it is shown after the connect
    // that may have provoked it has set the link message.
    connect(tcpClient->socket, &QAbstractSocket::errorOccurred, this, [this] {
        const QString reason = tcpClient->socket->errorString();
        QMetaObject::invokeMethod(
            this,
            [this, reason] {
                if (activeLink == NetLink)
                    showLinkFailure(reason);
            },
            Qt::QueuedConnection);
    });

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

int CDlgCommunicate::portEditNumber() const
{
    // A text that is not a number gives port 0.
    return ui->edtControlCommunicationPort->text().toInt();
}

void CDlgCommunicate::connectDevice()
{
    // Replies still on their way are of the link before.
    LinkGeneration::advance();
    // One device link at a time: a device that serves one client must be
    // free again, and nothing may arrive over the link not chosen.
    if (connectByNet) {
        serialClient->closePort();
        serialClient->stopHeartbeat();
    } else {
        if (g_pBaseHost)
            g_pBaseHost->setTcpClient(nullptr);
        tcpClient->socket->abort();
        tcpClient->stopTimer();
    }

    CLinkNotifier *notifier = CLinkNotifier::instance();
    emit notifier->si_setConnectedButtons(true);
    notifier->showLinkState({"CDlgCommunicate", QT_TRANSLATE_NOOP("CDlgCommunicate", "(Connecting...)")});
    // The screen mapping is refilled from the device's replies.
    emit notifier->si_clearOutputNumbers();

    if (connectByNet)
        connectByNetwork();
    else
        connectBySerialPort();

    if (g_pBaseHost)
        g_pBaseHost->sendString(cdlgcommunicate::kFirstQuery);
}

void CDlgCommunicate::connectByNetwork()
{
    CLinkNotifier *notifier = CLinkNotifier::instance();
    const int port = portEditNumber();
    if (port != lastNetPort && !previewRestartArranged) {
        // The preview streams follow the device's port: restart them later.
        emit notifier->si_stopAllVideos();
        replayTimer->stop();
        replayTimer->start(kReplayDelayMs);
    }

    g_nLinkCardType = 0;
    emit notifier->si_updateLinkCardType(0);

    // A checked address goes out in its plain form (no leading zeros); any
    // other text is tried as it stands.
    QString host = ui->edtAdviceIPAddress->text();
    NetAddressCheck::isIPv4Address(host, &host);
    tcpClient->host = host;
    tcpClient->port = port;
    tcpClient->connectToDevice();

    if (g_pBaseHost)
        g_pBaseHost->setTcpClient(tcpClient);
    activeLink = NetLink;

    linkMessage = tr("IP:") + ui->edtAdviceIPAddress->text() + tr("  Port:")
                  + ui->edtControlCommunicationPort->text();
    emit notifier->si_setLinkMessage(linkMessage);
    previewRestartArranged = false;
    lastNetPort = port;
}

void CDlgCommunicate::connectBySerialPort()
{
    CLinkNotifier *notifier = CLinkNotifier::instance();
    serialClient->closePort();

    serialClient->portName = ui->cmbCom->currentText();
    serialClient->baudRate = ui->cmbBaudRate->currentText();

    const bool opened = serialClient->openPort();
    if (!opened) {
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

    linkMessage = tr("COM:") + serialClient->portName + tr("  Baudrate:") + serialClient->baudRate;
    if (opened)
        emit notifier->si_setLinkMessage(linkMessage);
    else
        showLinkFailure(serialClient->portErrorText());
    emit notifier->si_updateLinkCardType(1);
}

void CDlgCommunicate::showLinkFailure(const QString &reason)
{
    emit CLinkNotifier::instance()->si_setLinkMessage(linkMessage + tr("  Error: %1").arg(reason));
}

void CDlgCommunicate::sl_serialPortLost(const QString &reason)
{
    // A connect made since then has its own port and its own message.
    if (activeLink != SerialLink || serialClient->isOpen())
        return;
    showLinkFailure(reason);
    CDlgInputOrMessage box(CDlgInputOrMessage::Information, tr("Error"),
                           tr("The serial port %1 stopped working (%2) and was closed. "
                              "Press Connect to open it again.")
                               .arg(serialClient->portName, reason),
                           QString());
    box.exec();
}

void CDlgCommunicate::disconnectDevice()
{
    // Replies still on their way cannot bring back what this clears.
    LinkGeneration::advance();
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
    // No link, no card to name.
    CLinkNotifier::instance()->clearLinkCardType();
    // An export cannot end without its link.
    CDeviceStatusExport::instance()->linkLost();
}

void CDlgCommunicate::disconnectNetwork()
{
    tcpClient->socket->abort();
    tcpClient->stopTimer();
    g_bConnected = false;
    CLinkNotifier::instance()->showLinkState(
        {"CDlgCommunicate", QT_TRANSLATE_NOOP("CDlgCommunicate", "(Disconnect)")});
}

void CDlgCommunicate::disconnectSerialPort()
{
    serialClient->closePort();
    serialClient->stopHeartbeat();
    g_bConnected = false;
    CLinkNotifier::instance()->showLinkState(
        {"CDlgCommunicate", QT_TRANSLATE_NOOP("CDlgCommunicate", "(Disconnect)")});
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
    // Nothing is saved or tried until the chosen link's fields are acceptable.
    if (connectByNet && !netFieldsAcceptable())
        return;
    emit CLinkNotifier::instance()->si_connectDeviceRequested();
    saveSettings();
    close();
}

bool CDlgCommunicate::netFieldsAcceptable()
{
    QLineEdit *edit = nullptr;
    QString problem;
    if (!NetAddressCheck::isIPv4Address(ui->edtAdviceIPAddress->text())) {
        edit = ui->edtAdviceIPAddress;
        problem = tr("The IP address \"%1\" is not valid. Enter four numbers from 0 to 255 "
                     "separated by dots, such as 192.168.1.200.")
                      .arg(edit->text());
    } else if (!NetAddressCheck::isTcpPort(ui->edtControlCommunicationPort->text())) {
        edit = ui->edtControlCommunicationPort;
        problem = tr("The port \"%1\" is not valid. Enter a number from 0 to 65535.")
                      .arg(edit->text());
    } else {
        return true;
    }
    CDlgInputOrMessage box(CDlgInputOrMessage::Information, tr("Warning"), problem, QString());
    box.exec();
    edit->setFocus();
    edit->selectAll();
    return false;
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

void CDlgCommunicate::fitToContents()
{
    // The fields take their longest values whole, whatever the font.
    const QFontMetrics edits(ui->edtAdviceIPAddress->font());
    ui->edtAdviceIPAddress->setMinimumWidth(
        edits.horizontalAdvance(QLatin1String(kWidestAddress)) + cdlgcommunicate::kEditPadding);
    ui->edtControlCommunicationPort->setMinimumWidth(
        edits.horizontalAdvance(QLatin1String(kWidestPort)) + cdlgcommunicate::kEditPadding);
    const QFontMetrics combos(ui->cmbCom->font());
    ui->cmbCom->setMinimumWidth(combos.horizontalAdvance(QLatin1String(kWidestPortPath))
                                + cdlgcommunicate::kComboPadding);
    int widestRate = 0;
    for (int i = 0; i < ui->cmbBaudRate->count(); ++i)
        widestRate = qMax(widestRate, combos.horizontalAdvance(ui->cmbBaudRate->itemText(i)));
    ui->cmbBaudRate->setMinimumWidth(widestRate + cdlgcommunicate::kComboPadding);

    // The group's layout puts the labels apart from their fields at the
    // length of the current language's texts; the dialog grows around it.
    QGroupBox *group = ui->grpPortConfig;
    group->layout()->activate();
    const QSize need =
        group->minimumSizeHint().expandedTo(QSize(cdlgcommunicate::kMinGroupWidth, cdlgcommunicate::kMinGroupHeight));
    const int width = need.width() + 2 * cdlgcommunicate::kSideMargin;
    const int height = cdlgcommunicate::kGroupTop + need.height() + cdlgcommunicate::kButtonArea;
    group->setGeometry(cdlgcommunicate::kSideMargin, cdlgcommunicate::kGroupTop, need.width(), need.height());
    setFixedSize(width, height);
    ui->widget->setGeometry(0, 0, width, height);
    ui->frameTitle->setGeometry(ui->frameTitle->x(), ui->frameTitle->y(), width,
                                ui->frameTitle->height());
    ui->labTitle->setGeometry(cdlgcommunicate::kTitleLeft, ui->labTitle->y(), width - cdlgcommunicate::kTitleLeft - cdlgcommunicate::kCloseFromRight,
                              ui->labTitle->height());
    ui->btnCloseDialog->move(width - cdlgcommunicate::kCloseFromRight, ui->btnCloseDialog->y());
    ui->btnNetMonitorOK->move(width - cdlgcommunicate::kOkFromRight, height - cdlgcommunicate::kButtonsFromBottom);
    ui->btnNetMonitorCancel->move(width - cdlgcommunicate::kCancelFromRight, height - cdlgcommunicate::kButtonsFromBottom);
}

void CDlgCommunicate::retranslate()
{
    setWindowTitle(tr("Communication setting"));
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
    fitToContents();
}
