#include "maintenance/cthreadupdatefirmware.h"

#include "maintenance/cdlgfirmwareupgrade.h"

#include <QSerialPort>

namespace {
namespace cthreadupdatefirmware {

enum { TypeMcu = 2 };

// Hands the port back to the dialog's thread whichever way run() ends.
class PortHandBack
{
public:
    PortHandBack(QSerialPort *port, QThread *home) : m_port(port), m_home(home) {}
    ~PortHandBack()
    {
        if (m_port && m_port->thread() == QThread::currentThread())
            m_port->moveToThread(m_home);
    }
    PortHandBack(const PortHandBack &) = delete;
    PortHandBack &operator=(const PortHandBack &) = delete;

private:
    QSerialPort *m_port;
    QThread *m_home;
};

} // namespace cthreadupdatefirmware
} // namespace

CThreadUpdateFirmware::CThreadUpdateFirmware(QObject *parent)
    : QThread(parent)
{
}

void CThreadUpdateFirmware::setDialog(CDlgFirmwareUpgrade *dialog)
{
    if (dialog)
        m_pDialog = dialog;
}

void CThreadUpdateFirmware::wake()
{
    const std::lock_guard<std::mutex> lock(m_waitMutex);
    m_wakeUp.notify_all();
}

qint64 CThreadUpdateFirmware::remainingWaitMs() const
{
    const std::lock_guard<std::mutex> lock(m_waitMutex);
    if (!m_bWaiting)
        return -1;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(m_waitDeadline
                                                                            - Clock::now());
    return qMax<qint64>(0, left.count());
}

bool CThreadUpdateFirmware::stopped() const
{
    return !m_pDialog->m_bSending;
}

bool CThreadUpdateFirmware::waitUnlessStopped(int ms)
{
    std::unique_lock<std::mutex> lock(m_waitMutex);
    m_waitDeadline = Clock::now() + std::chrono::milliseconds(ms);
    m_bWaiting = true;
    m_wakeUp.wait_until(lock, m_waitDeadline, [this] { return stopped(); });
    m_bWaiting = false;
    return !stopped();
}

bool CThreadUpdateFirmware::writeUnlessStopped(const QByteArray &bytes)
{
    // The dialog clears the flag before it takes the lock in wake(): once it
    // has, nothing more of the preparation reaches the device.
    const std::lock_guard<std::mutex> lock(m_waitMutex);
    if (stopped())
        return false;
    CDlgFirmwareUpgrade::writeToPort(m_pDialog->m_pSerialPort,
                                     reinterpret_cast<const unsigned char *>(bytes.constData()),
                                     bytes.size());
    return true;
}

void CThreadUpdateFirmware::run()
{
    CDlgFirmwareUpgrade *dlg = m_pDialog;
    if (!dlg)
        return;
    const cthreadupdatefirmware::PortHandBack handBack(dlg->m_pSerialPort, dlg->thread());
    // The device's replies are not read in this mode; they wait in the port.
    dlg->m_bAcceptReplies = false;
    if (prepareDevice())
        sendBlocks();
    else
        emit dlg->si_UpdateProgressValue(0);
}

bool CThreadUpdateFirmware::prepareDevice()
{
    CDlgFirmwareUpgrade *dlg = m_pDialog;
    emit dlg->si_UpdateBrowser(tr("Waiting for the machine preparation1...\n"));
    if (!waitUnlessStopped(kPreparationMs))
        return false;
    emit dlg->si_UpdateBrowser(tr("Waiting for the machine preparation2...\n"));
    for (int i = 0; i < kSpaceCount; ++i) {
        if (!writeUnlessStopped(QByteArrayLiteral(" ")) || !waitUnlessStopped(kSpaceGapMs))
            return false;
    }
    if (!writeUnlessStopped(QByteArrayLiteral("update\r")) || !waitUnlessStopped(kAfterUpdateMs))
        return false;
    return waitUnlessStopped(dlg->m_nTimedFirmwareType == cthreadupdatefirmware::TypeMcu ? kMcuReadyMs : kOtherReadyMs);
}

void CThreadUpdateFirmware::sendBlocks()
{
    CDlgFirmwareUpgrade *dlg = m_pDialog;
    QSerialPort *port = dlg->m_pSerialPort;
    unsigned char chunk[CDlgFirmwareUpgrade::kDataSize] = {};
    emit dlg->si_UpdateBrowser(tr("Is sending...\n"));
    for (;;) {
        const int count = dlg->readChunk(chunk);
        if (count < 0) {
            // A file that cannot be read ends the upgrade without EOT: the
            // device must not take a shortened firmware as complete.
            if (dlg->m_bSending.exchange(false))
                emit dlg->si_TimedSendFailed(
                    tr("The firmware file could not be read; the upgrade was stopped."));
            break;
        }
        if (count == 0) {
            // End/Exit may clear the flag at this very moment: then it, not
            // the thread, ends the upgrade.
            bool sending = true;
            if (dlg->m_bSending.compare_exchange_strong(sending, false)) {
                CDlgFirmwareUpgrade::writeToPort(port, &CDlgFirmwareUpgrade::kEot, 1);
                dlg->m_bTimedExitDue = true;
                emit dlg->si_SendNormalExitUpdateCode();
            }
            break;
        }
        if (stopped())
            continue;   // the rest of the file is read and dropped
        dlg->buildNextBlock(chunk, count);
        ++dlg->m_nBlockNo;
        if (!CDlgFirmwareUpgrade::writeToPort(port, dlg->m_block,
                                              CDlgFirmwareUpgrade::kBlockSize)) {
            if (dlg->m_bSending.exchange(false))
                emit dlg->si_TimedSendFailed(
                    tr("The port did not take the upgrade block; the upgrade was stopped."));
            break;
        }
        emit dlg->si_UpdateProgressValue(dlg->m_nTotalBytes);
        waitUnlessStopped(kBlockGapMs);
    }
    emit dlg->si_UpdateProgressValue(0);
}
