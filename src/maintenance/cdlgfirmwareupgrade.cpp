/*
 * Serial-port firmware upgrade dialog: the operator picks a port, a firmware type and either a
 * channel or a board type, loads a file and presses Send. Send writes a download command built
 * through kCommandRows at 9600 baud, reopens the port at 115200, then starts a 500 ms timer when
 * no board type is chosen, or hands the port to a CThreadUpdateFirmware worker when one is. While
 * the worker runs it owns the port. stopTimedSend wakes it, waits for it and reconnects readyRead;
 * releasePort, Send, End/Exit and closing call it first.
 */
#include "maintenance/cdlgfirmwareupgrade.h"

#include "maintenance/cthreadupdatefirmware.h"
#include "ui_cdlgfirmwareupgrade.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSerialPort>
#include <QSerialPortInfo>
#include <QSignalBlocker>
#include <QThread>
#include <QTimer>

namespace {
namespace cdlgfirmwareupgrade {

// Words the device expects in a download command, by list entry. They stay
// ASCII whatever language the lists are shown in.
const char *const kSideWords[] = {"", "In", "Out"};
// Indexed by the board-type list's current index; entry 0 and any out-of-range index give an empty
// word through wordAt.
const char *const kBoardWords[] = {"", "HDMI", "DVI", "VGA", "SDI", "CAT5", "Fiber", "Browse"};

// Values are firmware-type list indexes, which are compared against them directly.
enum FirmwareType { TypeNone = 0, TypeControlCard = 1, TypeMcu = 2, TypeFpga = 3, TypeBoard = 4 };
// A row with this type matches any firmware type, as long as its board rule holds.
constexpr int kAnyType = -1;

// Whether a row needs the board-type list at entry 0 (NotChosen), at another entry (Chosen), or
// does not care (Any).
enum class BoardRule { Any, NotChosen, Chosen };
// How a row's %1 and %2 are filled: not at all, with the side word and channel number, or with the
// board word and side word.
enum class Fill { Fixed, SideChannel, BoardSide };

struct CommandRow {
    int firmwareType;   // kAnyType matches every type
    BoardRule board;
    const char *pattern;
    Fill fill;
};

// The first matching row gives the command.
constexpr CommandRow kCommandRows[] = {
    {TypeControlCard, BoardRule::Any, "DownLoadCode.", Fill::Fixed},
    {TypeMcu, BoardRule::NotChosen, "DownLoad%1%2.", Fill::SideChannel},
    {TypeFpga, BoardRule::NotChosen, "DownLoadFPGA%1%2.", Fill::SideChannel},
    {TypeBoard, BoardRule::NotChosen, "DownLoadBoard%1%2.", Fill::SideChannel},
    {TypeMcu, BoardRule::Chosen, "DownLoad%1%2.", Fill::BoardSide},
    {kAnyType, BoardRule::Chosen, "DownLoadFPGA%1%2.", Fill::BoardSide},
};

// Bounds-checked lookup: the word at index as Latin-1, or an empty string when index is negative
// or past the array's N entries.
template <std::size_t N>
QString wordAt(const char *const (&words)[N], int index)
{
    return index >= 0 && index < int(N) ? QString::fromLatin1(words[index]) : QString();
}

// Blank first entry of the lists: no choice.
const QString kNoChoice = QString(11, QLatin1Char(' '));

} // namespace cdlgfirmwareupgrade
} // namespace

CDlgFirmwareUpgrade::CDlgFirmwareUpgrade(QWidget *parent)
    : CFramelessDialog(parent)
    , ui(new Ui::CDlgFirmwareUpgrade)
{
    ui->setupUi(this);
    applyFramelessWindow(windowFlags());
    applyDialogLook(ui->background, ui->frame, ui->btnCloseDialog);
    applyButtonLook({ui->m_pBtnRefresh, ui->m_pBtnOpenCOM, ui->m_pBtnLoadFile, ui->m_pBtnSend,
                     ui->m_pBtnExit});
    ui->m_pLdtPath->setContextMenuPolicy(Qt::NoContextMenu);

    // Drives the upload when no board type is chosen: Send starts it, and sl_TimerSendSpace runs
    // every 500 ms until stopSpaceTimer.
    m_pTimerSpace = new QTimer(this);
    m_pTimerSpace->setInterval(500);
    connect(m_pTimerSpace, &QTimer::timeout, this, &CDlgFirmwareUpgrade::sl_TimerSendSpace);

    // The port row stays: the dialog opens the port the device link has just
    // released, and the operator can pick another or type a device path.
    // The open/close toggle is not offered; Send opens the port itself.
    ui->m_pBtnOpenCOM->hide();
    fillPortList();
    fillChannelList();

    // Created once and reused for each timed upload; startTimedSend will not start it again while
    // it runs.
    m_pThread = new CThreadUpdateFirmware(this);

    // With the default connection type, an emission of these signals from another thread is
    // queued, and the slot runs on the dialog's thread.
    connect(this, &CDlgFirmwareUpgrade::si_UpdateProgressValue, this,
            &CDlgFirmwareUpgrade::sl_UpdateProgressValue);
    connect(this, &CDlgFirmwareUpgrade::si_UpdateFinish, this,
            &CDlgFirmwareUpgrade::sl_UpdateFinish);
    connect(this, &CDlgFirmwareUpgrade::si_UpdateBrowser, this,
            &CDlgFirmwareUpgrade::sl_UpdateBrowser);
    // The thread's request for the exit sequence is dropped when End/Exit or
    // the close button has ended the upgrade before it arrives.
    connect(this, &CDlgFirmwareUpgrade::si_SendNormalExitUpdateCode, this,
            &CDlgFirmwareUpgrade::sl_TimedSendEnded);
    connect(this, &CDlgFirmwareUpgrade::si_TimedSendFailed, this,
            &CDlgFirmwareUpgrade::sl_TimedSendFailed);
}

// stopTimedSend comes first, so the worker has ended and handed the port back before releasePort
// closes it.
CDlgFirmwareUpgrade::~CDlgFirmwareUpgrade()
{
    stopTimedSend();
    releasePort();
    delete m_pFile;
    delete ui;
}

// Scans kCommandRows in order and fills the first row whose type and board rule match. MCU (2), In
// (1), channel 3 and no board give "DownLoadIn3."; FPGA (3), Out (2) and board HDMI (1) fall
// through to the last row and give "DownLoadFPGAHDMIOut.". With no match, as for type 0 and no
// board, the result is an empty string.
QString CDlgFirmwareUpgrade::buildFamily0Command(int firmwareType, int inOut, int channel,
                                                 int boardType)
{
    const bool boardChosen = boardType != 0;
    for (const cdlgfirmwareupgrade::CommandRow &row : cdlgfirmwareupgrade::kCommandRows) {
        if (row.firmwareType != cdlgfirmwareupgrade::kAnyType && row.firmwareType != firmwareType)
            continue;
        if ((row.board == cdlgfirmwareupgrade::BoardRule::NotChosen && boardChosen)
            || (row.board == cdlgfirmwareupgrade::BoardRule::Chosen && !boardChosen))
            continue;
        const QString pattern = QString::fromLatin1(row.pattern);
        const QString side = cdlgfirmwareupgrade::wordAt(cdlgfirmwareupgrade::kSideWords, inOut);
        switch (row.fill) {
        case cdlgfirmwareupgrade::Fill::Fixed:
            return pattern;
        case cdlgfirmwareupgrade::Fill::SideChannel:
            // Channel 0, the blank entry, adds no digits, so MCU In with no channel gives
            // "DownLoadIn.".
            return pattern.arg(side, channel > 0 ? QString::number(channel) : QString());
        case cdlgfirmwareupgrade::Fill::BoardSide:
            return pattern.arg(cdlgfirmwareupgrade::wordAt(cdlgfirmwareupgrade::kBoardWords, boardType), side);
        }
    }
    return QString();
}

void CDlgFirmwareUpgrade::setPortName(const QString &name)
{
    ui->m_pCbxCOM->setCurrentText(name);
}

QString CDlgFirmwareUpgrade::portName() const
{
    return ui->m_pCbxCOM->currentText().trimmed();
}

int CDlgFirmwareUpgrade::firmwareTypeIndex() const
{
    return ui->m_pCbxFirmwareType->currentIndex();
}

void CDlgFirmwareUpgrade::fillPortList()
{
    // The current port text is read before clear() and put back after it, so a device path missing
    // from the system's list survives Refresh.
    const QString typed = ui->m_pCbxCOM->currentText();
    ui->m_pCbxCOM->clear();
    const QList<QSerialPortInfo> ports = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &info : ports) {
        if (!info.systemLocation().isEmpty())
            ui->m_pCbxCOM->addItem(info.systemLocation());
    }
    if (!typed.isEmpty())
        ui->m_pCbxCOM->setCurrentText(typed);
}

void CDlgFirmwareUpgrade::fillChannelList()
{
    // Entry numbers are channel numbers; entry 0 means no channel.
    QStringList entries{cdlgfirmwareupgrade::kNoChoice};
    for (int channel = 1; channel <= kChannelCount; ++channel)
        entries << QString::number(channel);
    // Blocked so rebuilding the list does not run the channel handler, which would change which
    // buttons are enabled.
    const QSignalBlocker blocker(ui->m_pCbxChanelSelect);
    ui->m_pCbxChanelSelect->clear();
    ui->m_pCbxChanelSelect->addItems(entries);
}

void CDlgFirmwareUpgrade::on_m_pBtnRefresh_clicked()
{
    fillPortList();
}

// Appends at the end of the text without adding a line break; callers pass their own '\n'.
void CDlgFirmwareUpgrade::sl_UpdateBrowser(QString strText)
{
    QTextCursor cursor = ui->m_pTextBrower->textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(strText);
}

void CDlgFirmwareUpgrade::sl_UpdateProgressValue(int value)
{
    ui->m_pPgsSend->setValue(value);
}

void CDlgFirmwareUpgrade::sl_UpdateFinish() {}

// Index changes run the lists' own handlers first. The loop then sets every upgrade control,
// End/Exit included, to enable.
void CDlgFirmwareUpgrade::resetSelection(bool enable)
{
    ui->m_pCbxFirmwareType->setCurrentIndex(0);
    ui->m_pCbxInOrOut->setCurrentIndex(0);
    ui->m_pCbxChanelSelect->setCurrentIndex(0);
    ui->m_pCbxTypeSelect->setCurrentIndex(0);
    for (QWidget *w : upgradeControls())
        w->setEnabled(enable);
}

QList<QWidget *> CDlgFirmwareUpgrade::upgradeControls() const
{
    return {ui->m_pCbxFirmwareType, ui->m_pCbxInOrOut, ui->m_pCbxChanelSelect,
            ui->m_pCbxTypeSelect,   ui->m_pBtnLoadFile, ui->m_pBtnSend,
            ui->m_pBtnExit};
}

void CDlgFirmwareUpgrade::setControlsEnabled(bool enable)
{
    // The port's controls and those of the upgrade.
    for (QWidget *w : QList<QWidget *>{ui->m_pBtnOpenCOM, ui->m_pCbxCOM, ui->m_pBtnRefresh}
                          + upgradeControls())
        w->setEnabled(enable);
}

// Only types above control card (1) use In/Out, channel and board type. Only the control card can
// load and send at once; the others wait for a channel or board type. The enable states are set
// after the resets because the handlers of the reset lists also toggle Load and Send.
void CDlgFirmwareUpgrade::on_m_pCbxFirmwareType_currentIndexChanged(int index)
{
    ui->m_pPgsSend->setValue(0);
    ui->m_pCbxInOrOut->setCurrentIndex(0);
    ui->m_pCbxChanelSelect->setCurrentIndex(0);
    ui->m_pCbxTypeSelect->setCurrentIndex(0);
    const bool sideLists = index > cdlgfirmwareupgrade::TypeControlCard;
    ui->m_pCbxInOrOut->setEnabled(sideLists);
    ui->m_pCbxChanelSelect->setEnabled(sideLists);
    ui->m_pCbxTypeSelect->setEnabled(sideLists);
    const bool ready = index == cdlgfirmwareupgrade::TypeControlCard;
    ui->m_pBtnLoadFile->setEnabled(ready);
    ui->m_pBtnSend->setEnabled(ready);
}

// In/Out back at entry 0 clears and locks channel and board type. Choosing a side unlocks both
// only when neither holds a choice, since a chosen one keeps the other locked.
void CDlgFirmwareUpgrade::on_m_pCbxInOrOut_currentIndexChanged(int index)
{
    if (index == 0) {
        ui->m_pCbxChanelSelect->setCurrentIndex(0);
        ui->m_pCbxTypeSelect->setCurrentIndex(0);
        ui->m_pCbxChanelSelect->setEnabled(false);
        ui->m_pCbxTypeSelect->setEnabled(false);
    } else if (ui->m_pCbxChanelSelect->currentIndex() == 0
               && ui->m_pCbxTypeSelect->currentIndex() == 0) {
        ui->m_pCbxChanelSelect->setEnabled(true);
        ui->m_pCbxTypeSelect->setEnabled(true);
    }
}

// Channel and board type exclude each other. A channel locks the board-type list, and Load and
// Send are enabled exactly while one is chosen; choosing a channel with no side sets In/Out to
// entry 1 (In).
void CDlgFirmwareUpgrade::on_m_pCbxChanelSelect_currentIndexChanged(int index)
{
    if (index != 0 && ui->m_pCbxInOrOut->currentIndex() == 0)
        ui->m_pCbxInOrOut->setCurrentIndex(1);
    ui->m_pCbxTypeSelect->setEnabled(index == 0);
    ui->m_pBtnLoadFile->setEnabled(index != 0);
    ui->m_pBtnSend->setEnabled(index != 0);
}

void CDlgFirmwareUpgrade::on_m_pCbxTypeSelect_currentIndexChanged(int index)
{
    if (index != 0 && ui->m_pCbxInOrOut->currentIndex() == 0)
        ui->m_pCbxInOrOut->setCurrentIndex(1);
    ui->m_pCbxChanelSelect->setEnabled(index == 0);
    ui->m_pBtnLoadFile->setEnabled(index != 0);
    ui->m_pBtnSend->setEnabled(index != 0);
}

void CDlgFirmwareUpgrade::on_m_pBtnLoadFile_clicked()
{
    const QString caption = tr("Selct something that need update ")
                            + ui->m_pCbxFirmwareType->currentText() + tr(" file");
    // The last chosen file is where the file dialog starts; a cancelled dialog gives an empty path
    // and leaves the choice as it was.
    const QString path = QFileDialog::getOpenFileName(
        this, caption, m_strLastPath,
        QStringLiteral("* files (*.*);;bin files (*.bin);;bit files (*.bit)"));
    if (!path.isEmpty())
        setFirmwarePath(path);
}

void CDlgFirmwareUpgrade::setFirmwarePath(const QString &path)
{
    m_strLastPath = path;
    ui->m_pLdtPath->setText(path);
}

void CDlgFirmwareUpgrade::warn(const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, this);
    box.exec();
}

// Blocks the dialog's thread, so no events, timer ticks or readyRead are handled until it returns.
void CDlgFirmwareUpgrade::pause(int ms)
{
    // Deliberately not an event-loop wait: see the class comment.
    QThread::msleep(static_cast<unsigned long>(ms));
}

void CDlgFirmwareUpgrade::stopSpaceTimer()
{
    if (m_pTimerSpace->isActive())
        m_pTimerSpace->stop();
}

void CDlgFirmwareUpgrade::releasePort()
{
    // Never under the thread's feet: it ends before the port goes.
    stopTimedSend();
    if (!m_pSerialPort)
        return;
    // Every connection from the port to the dialog is dropped before closing, so sl_ComRecvMessage
    // does not run on a port that is going away.
    disconnect(m_pSerialPort, nullptr, this, nullptr);
    if (m_pSerialPort->isOpen()) {
        // Waits up to 5000 ms at a time while output is queued, and gives up as soon as one wait
        // returns false.
        while (m_pSerialPort->bytesToWrite() > 0 && m_pSerialPort->waitForBytesWritten(5000)) {
        }
        m_pSerialPort->close();
    }
    // Later: this may run inside the port's own readyRead().
    m_pSerialPort->deleteLater();
    m_pSerialPort = nullptr;
}

// Each call starts from a fresh QSerialPort for the name in the port box. kRateDownload sets 9600
// baud, kRateTransfer 115200, and any other code keeps the default rate. On failure the unopened
// port stays in m_pSerialPort until the next releasePort.
bool CDlgFirmwareUpgrade::openSerialPort(int rateCode)
{
    releasePort();
    const QString name = portName();
    m_pSerialPort = new QSerialPort(name);
    if (m_pSerialPort->open(QIODevice::ReadWrite)) {
        if (rateCode == kRateDownload)
            m_pSerialPort->setBaudRate(QSerialPort::Baud9600);
        else if (rateCode == kRateTransfer)
            m_pSerialPort->setBaudRate(QSerialPort::Baud115200);
        m_pSerialPort->setDataBits(QSerialPort::Data8);
        m_pSerialPort->setParity(QSerialPort::NoParity);
        m_pSerialPort->setStopBits(QSerialPort::OneStop);
        m_pSerialPort->setFlowControl(QSerialPort::NoFlowControl);
        connect(m_pSerialPort, &QSerialPort::readyRead, this,
                &CDlgFirmwareUpgrade::sl_ComRecvMessage);
        return true;
    }
    QMessageBox box(QMessageBox::Information, tr("Warning"),
                    tr("Open serial %1 failed").arg(name), QMessageBox::NoButton, this);
    box.addButton(tr("Yes"), QMessageBox::AcceptRole);
    box.exec();
    return false;
}

QString CDlgFirmwareUpgrade::buildDownloadCommand()
{
    ui->m_pTextBrower->clear();
    // Only device family 0 has a command table; any other family gives an empty command, and Send
    // then stops with a warning.
    const QString command = m_nDeviceFamily == 0
                                ? buildFamily0Command(ui->m_pCbxFirmwareType->currentIndex(),
                                                      ui->m_pCbxInOrOut->currentIndex(),
                                                      ui->m_pCbxChanelSelect->currentIndex(),
                                                      ui->m_pCbxTypeSelect->currentIndex())
                                : QString();
    if (!command.isEmpty())
        sl_UpdateBrowser(command + QLatin1Char('\n'));
    return command;
}

void CDlgFirmwareUpgrade::on_m_pBtnSend_clicked()
{
    // Send is disabled during an upgrade; should it come anyway, the thread
    // of a timed upgrade ends before the file and the port change.
    stopTimedSend();
    if (m_strLastPath.isEmpty()) {
        warn(QStringLiteral("Warning"),
             QStringLiteral("Please select the file that need update *.bin"));
        return;
    }
    // The previous file, if any, is replaced; the new one stays open for the upload that follows.
    delete m_pFile;
    m_pFile = new QFile(m_strLastPath);
    if (!m_pFile->open(QIODevice::ReadOnly)) {
        warn(tr("Warning"),
             tr("File error! Please check the file is opened by other application or not!"));
        return;
    }
    if (!openSerialPort(kRateDownload)) {
        warn(QStringLiteral("错误"), QStringLiteral("打开串口失败!错误代码:0x0001"));
        return;
    }
    stopSpaceTimer();
    const QString command = buildDownloadCommand();
    if (command.isEmpty()) {
        warn(QStringLiteral("错误"), QStringLiteral("指令匹配错误!"));
        return;
    }
    // The command goes out at the download rate, then the port is reopened at the transfer rate
    // for the file data.
    writeFlushed(command.toLatin1());
    releasePort();
    if (!openSerialPort(kRateTransfer)) {
        warn(QStringLiteral("错误"), QStringLiteral("打开串口失败!错误代码:0x0003"));
        return;
    }
    setControlsEnabled(false);
    ui->m_pBtnExit->setEnabled(true);
    // The file size is clamped to INT_MAX, so a 3 GiB file gives a range of 0 to 2147483647.
    ui->m_pPgsSend->setRange(0, int(qMin<qint64>(m_pFile->size(), INT_MAX)));
    ui->m_pPgsSend->setValue(0);
    pause(500);

    const int boardType = ui->m_pCbxTypeSelect->currentIndex();
    // Fresh transfer state for this upload: block numbering starts at 1, and the receive ring and
    // its indexes are reset under m_ringMutex.
    m_nLastRead = 0;
    m_nBlockNo = 1;
    m_nTotalBytes = 0;
    m_bAcceptReplies = true;
    m_bSending = false;
    m_bCancelled = false;
    m_lastWrite = WroteNothing;
    {
        QMutexLocker lock(&m_ringMutex);
        m_nReadIndex = 0;
        m_endPtr = 0;
        std::fill(std::begin(m_ring), std::end(m_ring), 0);
    }
    m_bUpdatePending = true;
    m_nCCount = 0;
    // No board type: after one second the space timer drives the upload. Board type chosen: the
    // worker thread sends it.
    if (boardType == 0) {
        pause(1000);
        m_pTimerSpace->start(500);
    } else {
        m_bSending = true;
        startTimedSend();
    }
}

void CDlgFirmwareUpgrade::startTimedSend()
{
    // Does nothing while the worker still runs or when there is no port object.
    if (m_pThread->isRunning() || !m_pSerialPort)
        return;
    // The thread owns the port until it ends; the dialog reads nothing meanwhile.
    m_bAcceptReplies = false;
    m_bTimedExitDue = false;
    m_nTimedFirmwareType = firmwareTypeIndex();
    // The port leaves this thread with no connection to the dialog; stopTimedSend reconnects
    // readyRead once it is back.
    disconnect(m_pSerialPort, nullptr, this, nullptr);
    m_pSerialPort->moveToThread(m_pThread);
    m_pThread->setDialog(this);
    m_pThread->start(QThread::InheritPriority);
}

void CDlgFirmwareUpgrade::stopTimedSend()
{
    // m_bSending is cleared and the worker woken before wait(), which blocks this thread until the
    // worker has ended. UniqueConnection below keeps repeated calls from adding duplicate
    // readyRead connections.
    if (m_pThread->isRunning()) {
        m_bSending = false;
        m_pThread->wake();
        m_pThread->wait();
    }
    // The thread handed the port back to this thread before it ended.
    if (m_pSerialPort && m_pSerialPort->thread() == thread())
        connect(m_pSerialPort, &QSerialPort::readyRead, this,
                &CDlgFirmwareUpgrade::sl_ComRecvMessage, Qt::UniqueConnection);
}

void CDlgFirmwareUpgrade::sl_TimedSendEnded()
{
    // exchange(false) reads and clears the flag in one step. The exit sequence runs at most once
    // each time the flag is set, and not at all once End/Exit or closing has cleared it.
    if (m_bTimedExitDue.exchange(false))
        SendNormalExitUpdateCode();
}

void CDlgFirmwareUpgrade::sl_TimedSendFailed(const QString &text)
{
    warn(tr("Warning"), text);
}

void CDlgFirmwareUpgrade::sendExitWords()
{
    // With four 500 ms pauses, the sequence holds the dialog's thread for about 2 s.
    pause(500);
    writeFlushed(QByteArrayLiteral("go"));
    pause(500);
    writeFlushed(QByteArrayLiteral("\r"));
    pause(500);
    writeFlushed(QByteArrayLiteral("End."));
    pause(500);
}

// The exit words go out over the current port; the port is then reopened at the download rate, and
// only the port controls and firmware type stay usable. If reopening fails, the controls stay as
// they were during the upload.
void CDlgFirmwareUpgrade::SendNormalExitUpdateCode()
{
    stopTimedSend();
    ui->m_pBtnOpenCOM->setEnabled(false);
    m_bAcceptReplies = false;
    sendExitWords();
    releasePort();
    if (!openSerialPort(kRateDownload))
        return;
    resetSelection(false);
    ui->m_pBtnOpenCOM->setEnabled(true);
    ui->m_pCbxCOM->setEnabled(true);
    ui->m_pBtnRefresh->setEnabled(true);
    ui->m_pCbxFirmwareType->setEnabled(true);
    ui->m_pPgsSend->setValue(0);
}

void CDlgFirmwareUpgrade::sendAbortExitCode()
{
    ui->m_pBtnOpenCOM->setEnabled(false);
    m_bAcceptReplies = false;
    // Lists are reset and locked before anything is sent. Without a port, only this reset and the
    // stop below take place.
    resetSelection(false);
    ui->m_pCbxFirmwareType->setEnabled(true);
    m_bSending = false;
    stopTimedSend();
    // Cleared after the worker has stopped, so a normal-exit request it queued is dropped by
    // sl_TimedSendEnded.
    m_bTimedExitDue = false;
    if (!m_pSerialPort)
        return;
    // Four kEot bytes, 200 ms apart, go out before the exit words.
    for (int i = 0; i < 4; ++i) {
        writeFlushed(&kEot, 1);
        pause(200);
    }
    sendExitWords();
    releasePort();
    ui->m_pBtnOpenCOM->setEnabled(true);
    ui->m_pCbxCOM->setEnabled(true);
    ui->m_pBtnRefresh->setEnabled(true);
    openSerialPort(kRateDownload);
}

void CDlgFirmwareUpgrade::on_m_pBtnExit_clicked()
{
    // A timed upgrade stops before anything else: at most the block being
    // built still goes out.
    stopTimedSend();
    ui->m_pBtnExit->setEnabled(false);
    stopSpaceTimer();
    pause(200);
    stopSpaceTimer();
    // Leaves End/Exit disabled; only the port controls and firmware type come back.
    sendAbortExitCode();
    ui->m_pPgsSend->setValue(0);
}

void CDlgFirmwareUpgrade::closeEvent(QCloseEvent *event)
{
    stopTimedSend();
    m_bTimedExitDue = false;
    m_bSending = false;
    stopSpaceTimer();
    // The port is released before si_reconnectDevice is emitted, so whatever reconnects finds it
    // closed.
    releasePort();
    event->accept();
    emit si_reconnectDevice();
}

void CDlgFirmwareUpgrade::reject()
{
    // Hiding alone would keep the port and leave the device link down.
    close();
}

void CDlgFirmwareUpgrade::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateTexts();
    CFramelessDialog::changeEvent(event);
}

void CDlgFirmwareUpgrade::retranslateTexts()
{
    // List entries keep the language they were made in.
    ui->lblTitle->setText(tr("Firmware Upgrade"));
    ui->labSerial->setText(tr("Select serial:"));
    ui->labFType->setText(tr("Firmware type:"));
    ui->labInout->setText(tr("In/Out:"));
    ui->labChannel->setText(tr("Select channel:"));
    ui->labType->setText(tr("Select type:"));
    ui->labTips->setText(tr("During the firmware upgrade process, please do not perform other "
                            "operations(Poll plan, hot plug card etc)."));
    ui->m_pBtnOpenCOM->setText(tr("Open serial"));
    ui->m_pBtnRefresh->setText(tr("Refresh serial"));
    ui->m_pBtnLoadFile->setText(tr("Upload file"));
    ui->m_pBtnSend->setText(tr("Send"));
    ui->m_pBtnExit->setText(tr("End/Exit"));
}
