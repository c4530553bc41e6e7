#include "link/cserialclient.h"

#include "app/cdlginputormessage.h"
#include "app/globals.h"
#include "link/cbasehost.h"
#include "link/cdevicestatusexport.h"
#include "link/clinknotifier.h"
#include "link/linkgeneration.h"
#include "link/linkhandover.h"

#include <QDeadlineTimer>
#include <QSerialPort>
#include <QSerialPortInfo>
#include <QSignalBlocker>
#include <QThread>
#include <QTimer>

namespace {
namespace cserialclient {

// Baud texts the device link knows, compared exactly.
struct BaudRow {
    const char *text;
    qint32 rate;
};
constexpr BaudRow kBaudRates[] = {
    {"110", 110},       {"300", 300},       {"600", 600},       {"1200", 1200},
    {"2400", 2400},     {"4800", 4800},     {"9600", 9600},     {"14400", 14400},
    {"19200", 19200},   {"38400", 38400},   {"56000", 56000},   {"57600", 57600},
    {"115200", 115200}, {"128000", 128000}, {"256000", 256000},
};
constexpr qint32 kDefaultBaudRate = 9600;

// Errors after which an open port can do nothing more: the device is gone,
// or every read or write would fail again at once (the port keeps asking to
// be read or written, so leaving it open spins the event loop).
bool isPortFailure(QSerialPort::SerialPortError error)
{
    switch (error) {
    case QSerialPort::ResourceError:
    case QSerialPort::ReadError:
    case QSerialPort::WriteError:
        return true;
    default:
        return false;
    }
}

} // namespace cserialclient
} // namespace

CSerialClient::CSerialClient(QObject *parent)
    : QObject(parent)
    , heartbeatTimer(new QTimer(this))
{
    // Precise: a coarse timer may tick up to 5 % early.
    heartbeatTimer->setTimerType(Qt::PreciseTimer);
    heartbeatTimer->setInterval(kHeartbeatIntervalMs);
    connect(heartbeatTimer, &QTimer::timeout, this, &CSerialClient::sl_timerOut);
}

CSerialClient::~CSerialClient() = default;

qint32 CSerialClient::baudRateFromText(const QString &text)
{
    for (const cserialclient::BaudRow &row : cserialclient::kBaudRates) {
        if (text == QLatin1String(row.text))
            return row.rate;
    }
    return cserialclient::kDefaultBaudRate;
}

QString CSerialClient::firstPortName()
{
    const QList<QSerialPortInfo> ports = QSerialPortInfo::availablePorts();
    return ports.isEmpty() ? QString() : ports.first().portName();
}

bool CSerialClient::openPort()
{
    const qint32 rate = baudRateFromText(baudRate);
    serialPort = new QSerialPort(this);
    serialPort->setPortName(portName);
    serialPort->setBaudRate(rate, QSerialPort::AllDirections);
    serialPort->setDataBits(QSerialPort::Data8);
    serialPort->setStopBits(QSerialPort::OneStop);
    serialPort->setParity(QSerialPort::NoParity);
    serialPort->setFlowControl(QSerialPort::NoFlowControl);
    connect(serialPort, &QSerialPort::errorOccurred, this, &CSerialClient::sl_portError);
    return serialPort->open(QIODevice::ReadWrite);
}

bool CSerialClient::closePort()
{
    if (!serialPort || !serialPort->isOpen())
        return false;
    // A port closed on purpose is not a lost link, even when its device
    // turns out to be gone while the queue is sent.
    const QSignalBlocker quiet(serialPort);
    // Qt writes serial data from the event loop: what is still queued would
    // be lost by the close.
    const QDeadlineTimer deadline(kFlushBeforeCloseMs);
    while (serialPort->bytesToWrite() > 0 && !deadline.hasExpired()
           && serialPort->waitForBytesWritten(int(deadline.remainingTime()))) {
    }
    serialPort->close();
    return true;
}

QString CSerialClient::portErrorText() const
{
    return serialPort ? serialPort->errorString() : QString();
}

void CSerialClient::sl_portError(QSerialPort::SerialPortError error)
{
    // Errors of an earlier port, of an open that failed or of a wait that
    // timed out change nothing.
    if (sender() != serialPort || !serialPort->isOpen() || !cserialclient::isPortFailure(error))
        return;
    const QString reason = serialPort->errorString();
    dropFailedPort();
    stopHeartbeat();
    // The link has ended: replies read before the loss whose effects still
    // wait cannot show it connected again or name its card.
    LinkGeneration::advance();
    showLinkState(false);
    emit si_portLost(reason);
}

void CSerialClient::dropFailedPort()
{
    // The device is gone: what is queued can never leave and is dropped
    // with the port. Both steps may report the dead device once more.
    const QSignalBlocker quiet(serialPort);
    serialPort->clear(QSerialPort::AllDirections);
    serialPort->close();
}

bool CSerialClient::isOpen() const
{
    return serialPort && serialPort->isOpen();
}

void CSerialClient::bindReceive()
{
    if (!serialPort)
        return;
    connect(serialPort, &QSerialPort::readyRead, this, &CSerialClient::sl_ComRecvMessage,
            Qt::UniqueConnection);
}

void CSerialClient::startHeartbeat()
{
    heartbeatTimer->start(kHeartbeatIntervalMs);
}

void CSerialClient::stopHeartbeat()
{
    heartbeatTimer->stop();
}

bool CSerialClient::isHeartbeatRunning() const
{
    return heartbeatTimer->isActive();
}

void CSerialClient::restartHeartbeatTimer()
{
    heartbeatTimer->stop();
    heartbeatTimer->start(kHeartbeatIntervalMs);
}

void CSerialClient::sendHeartbeat()
{
    if (g_pBaseHost)
        g_pBaseHost->sendHeartBeat();
    heartbeatSent = true;
}

void CSerialClient::sl_timerOut()
{
    if (heartbeatSent && !heartbeatAnswered)
        ++missCount;

    if (missCount == kMissesLost)
        showLinkState(false);

    restartHeartbeatTimer();
    if (missCount >= kMissesRetrying) {
        showLinkState(false);
        CLinkNotifier::instance()->showLinkState(
            {"CSerialClient", QT_TRANSLATE_NOOP("CSerialClient", "(Disconnect connect again...)")});
        sendHeartbeat();
        if (missCount >= kMissCountWrap)
            missCount = kMissesRetrying;
    } else {
        sendHeartbeat();
    }
    heartbeatAnswered = false;
}

void CSerialClient::sl_receiveHeartBeat()
{
    missCount = 0;
    showLinkState(true);
    heartbeatAnswered = true;
}

void CSerialClient::sl_ComRecvMessage()
{
    if (!serialPort || serialPort->bytesAvailable() <= 0)
        return;
    // Lets the rest of a reply come in before the read. A short blocking
    // sleep: the port's buffer is only filled from the event loop, so the
    // sleep delays the read without running anything re-entrantly.
    QThread::msleep(kReadSettleMs);
    // The next tick comes only after a full interval without received bytes.
    // A heartbeat paused around an EDID update stays paused.
    if (heartbeatTimer->isActive())
        restartHeartbeatTimer();

    LinkHandOver::deliverRead(
        serialPort,
        [this] {
            CDlgInputOrMessage box(CDlgInputOrMessage::Information, tr("Information"),
                                   tr("Export Succeed!"), QString());
            box.exec();
        },
        [this](unsigned char *buf, uint n) { emit si_copyDataToThread(buf, n); });
}

void CSerialClient::showLinkState(bool connected)
{
    CLinkNotifier *notifier = CLinkNotifier::instance();
    notifier->showLinkState({"CSerialClient", connected
                                                  ? QT_TRANSLATE_NOOP("CSerialClient", "(Connected)")
                                                  : QT_TRANSLATE_NOOP("CSerialClient", "(Disconnect)")});
    g_bConnected = connected;
    emit notifier->si_setConnectedButtons(connected);
    // A lost link names no card; a heartbeat reply names it again.
    if (!connected)
        notifier->clearLinkCardType();

    // An export over this link cannot end any more.
    if (!connected && g_pBaseHost && !g_pBaseHost->m_pTcpClient
        && g_pBaseHost->m_pSerialClient == this)
        CDeviceStatusExport::instance()->linkLost();
}
