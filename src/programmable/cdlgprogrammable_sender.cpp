/*
 * Turns a programmable button's code into bytes and writes them once through the chosen port.
 * encode() yields either the text's Latin-1 bytes or the bytes spelled by hexadecimal pairs.
 * send() dispatches on the port choice: one TCP connection, one opening of a serial port, or
 * otherwise the device link held by g_pBaseHost. The TCP path waits through waitFor(), which runs
 * a local event loop so the socket keeps working while the call blocks its caller.
 */
#include "programmable/cdlgprogrammable_sender.h"

#include "link/cbasehost.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QRegularExpression>
#include <QSerialPort>
#include <QTcpSocket>
#include <QTimer>

#include <functional>

namespace {
namespace cdlgprogrammable_sender {

// Runs the event loop until done() holds or the time is up; true when done.
bool waitFor(const std::function<bool()> &done, int timeoutMs, QObject *source,
             std::initializer_list<const char *> signalNames)
{
    // A condition that already holds returns at once, without building a loop or connecting
    // anything.
    if (done())
        return true;
    QEventLoop loop;
    // The single-shot timer caps each pass of the loop, so a wait ends even when no signal
    // arrives. The listed signals of source only wake the loop early so done() is checked again.
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    for (const char *signal : signalNames)
        QObject::connect(source, signal, &loop, SLOT(quit()));
    QDeadlineTimer deadline(timeoutMs);
    // One wake-up need not finish the wait. For example, bytesWritten may report only part of the
    // data, so the loop runs again until done() holds or the deadline passes.
    while (!done() && !deadline.hasExpired()) {
        // The remaining time is raised to at least 1 ms so the timer never starts with zero. With
        // a 3000 ms deadline and 2999 ms left after a first wake-up, the next pass waits at most
        // 2999 ms.
        timer.start(int(qMax<qint64>(1, deadline.remainingTime())));
        loop.exec();
    }
    // The condition is checked one last time, so a state reached right at the deadline still
    // counts as done.
    return done();
}

bool sendNetwork(const QByteArray &bytes, const ProgrammableSendSettings &s, QString &error)
{
    bool portOk = false;
    // Only whole numbers from 1 to 65535 are taken as the port, so "0", "70000" and "abc" are
    // refused. The address is only checked for being non-empty; connectToHost resolves it.
    const uint port = s.secondValue.trimmed().toUInt(&portOk);
    if (!portOk || port == 0 || port > 65535) {
        error = QCoreApplication::translate("CDlgProgrammable", "端口号无效：%1").arg(s.secondValue);
        return false;
    }
    if (s.firstValue.trimmed().isEmpty()) {
        error = QCoreApplication::translate("CDlgProgrammable", "未填写设备IP地址");
        return false;
    }
    QTcpSocket socket;
    socket.connectToHost(s.firstValue.trimmed(), quint16(port));
    // Both outcomes settle the wait: ConnectedState on success, and UnconnectedState after a
    // refused or failed attempt. A failure therefore ends the wait early instead of running the
    // full connect timeout.
    const auto settled = [&socket] {
        return socket.state() == QAbstractSocket::ConnectedState
               || socket.state() == QAbstractSocket::UnconnectedState;
    };
    waitFor(settled, ProgrammableSender::kConnectTimeoutMs, &socket,
            {SIGNAL(connected()), SIGNAL(errorOccurred(QAbstractSocket::SocketError))});
    // A socket still connecting when the time is up is treated like a refusal and aborted.
    if (socket.state() != QAbstractSocket::ConnectedState) {
        socket.abort();
        error = QCoreApplication::translate("CDlgProgrammable", "无法连接到 %1:%2").arg(s.firstValue).arg(port);
        return false;
    }
    socket.write(bytes);
    socket.flush();
    // The wait ends when the send buffer is empty or the connection has dropped. A dropped
    // connection leaves bytes unsent, so written comes out false.
    waitFor([&socket] { return socket.bytesToWrite() == 0 || socket.state() != QAbstractSocket::ConnectedState; },
            ProgrammableSender::kWriteTimeoutMs, &socket,
            {SIGNAL(bytesWritten(qint64)), SIGNAL(errorOccurred(QAbstractSocket::SocketError))});
    const bool written = socket.bytesToWrite() == 0;
    // The graceful close lets pending data go out first. The following abort() drops whatever
    // state remains, even if disconnected() never came.
    socket.disconnectFromHost();
    if (socket.state() != QAbstractSocket::UnconnectedState)
        waitFor([&socket] { return socket.state() == QAbstractSocket::UnconnectedState; },
                ProgrammableSender::kWriteTimeoutMs, &socket, {SIGNAL(disconnected())});
    socket.abort();
    if (!written)
        error = QCoreApplication::translate("CDlgProgrammable", "数据未能全部写出");
    return written;
}

bool sendSerial(const QByteArray &bytes, const ProgrammableSendSettings &s, QString &error)
{
    bool rateOk = false;
    // The baud rate must parse as a positive integer. Every other serial setting keeps
    // QSerialPort's defaults.
    const int rate = s.secondValue.trimmed().toInt(&rateOk);
    if (!rateOk || rate <= 0) {
        error = QCoreApplication::translate("CDlgProgrammable", "波特率无效：%1").arg(s.secondValue);
        return false;
    }
    const QString name = s.firstValue.trimmed();
    if (name.isEmpty()) {
        error = QCoreApplication::translate("CDlgProgrammable", "未选择串口");
        return false;
    }
    QSerialPort port(name);
    port.setBaudRate(rate);
    if (!port.open(QIODevice::ReadWrite)) {
        error = QCoreApplication::translate("CDlgProgrammable", "无法打开串口 %1").arg(name);
        return false;
    }
    port.write(bytes);
    // The port writes from the event loop: flush before closing.
    while (port.bytesToWrite() > 0) {
        // waitForBytesWritten blocks for up to the write timeout in each round. The loop stops
        // when the buffer is empty or when a round passes with nothing written.
        if (!port.waitForBytesWritten(ProgrammableSender::kWriteTimeoutMs))
            break;
    }
    const bool written = port.bytesToWrite() == 0;
    port.close();
    if (!written)
        error = QCoreApplication::translate("CDlgProgrammable", "数据未能全部写出");
    return written;
}

} // namespace cdlgprogrammable_sender
} // namespace

namespace ProgrammableSender {

bool encode(const QString &code, bool ascii, QByteArray &bytes)
{
    // bytes is cleared first, so a false result always leaves it empty.
    bytes.clear();
    if (ascii) {
        // toLatin1 turns characters outside Latin-1 into '?', so the ASCII path always succeeds.
        bytes = code.toLatin1();
        return true;
    }
    // At least one pair is required, and blanks may appear only between whole pairs. "0A 1b\tFF"
    // and "0A1B" match; "0A1" (an odd count of digits) and an empty text do not, so an empty
    // hexadecimal code returns false.
    static const QRegularExpression pairs(
        QStringLiteral("^[ \\t]*[0-9A-Fa-f]{2}([ \\t]*[0-9A-Fa-f]{2})*[ \\t]*$"));
    if (!pairs.match(code).hasMatch())
        return false;
    QString digits = code;
    digits.remove(QLatin1Char(' ')).remove(QLatin1Char('\t'));
    // Blanks are removed first, so "0A 1B FF" becomes "0A1BFF", which gives the three bytes 0x0A,
    // 0x1B and 0xFF.
    bytes = QByteArray::fromHex(digits.toLatin1());
    return true;
}

bool send(const QByteArray &bytes, const ProgrammableSendSettings &settings, QString &error)
{
    // Any choice other than Network or Serial, None included, falls through to the device link.
    switch (settings.portChoice) {
    case ProgrammableSendSettings::Network:
        return cdlgprogrammable_sender::sendNetwork(bytes, settings, error);
    case ProgrammableSendSettings::Serial:
        return cdlgprogrammable_sender::sendSerial(bytes, settings, error);
    default:
        break;
    }
    // The bytes are turned back into a Latin-1 string for the link. A missing host and a refused
    // send report the same "not connected" error.
    if (!g_pBaseHost || !g_pBaseHost->trySendString(QString::fromLatin1(bytes))) {
        error = QCoreApplication::translate("CDlgProgrammable", "设备未连接");
        return false;
    }
    return true;
}

} // namespace ProgrammableSender
