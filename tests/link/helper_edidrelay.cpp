/*
 * Builds the bench the EDID relay tests run on. setUp gives the test a temporary working folder,
 * prepares the sender globals, opens a serial link over a pseudo-terminal, hands that link's
 * client to the global host, and then starts the relay listening. The destructor takes these down
 * in reverse order. readDeviceUntil and logEntries read what the relay caused, on the device side
 * and in the log files of the working folder. SocketCrowd starts python3 helper processes that
 * hold many listening sockets, and boundSocket makes one bound socket directly.
 */
#include "helper_edidrelay.h"

#include "helperprocess.h"

#include "link/cbasehost.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QtTest>

#include <cerrno>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

// The order matters. The folder comes first so that logs land in it. The globals come before the
// serial client is handed over, and the relay is started last, once the link it sends through is
// open. Any false return leaves the parts made so far for the destructor to undo.
bool EdidRelayBench::setUp()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_previousDir = QDir::currentPath();
    if (!m_dir->isValid() || !QDir::setCurrent(m_dir->path())) {
        qWarning("no working folder of the test's own");
        return false;
    }
    // This call clears the host's serial client. It must therefore come before the link's client
    // is set, or that client would be detached again.
    setUpSenderGlobals();
    link = std::make_unique<SerialLink>();
    if (!link->open()) {
        qWarning("no socat pseudo-terminals");
        return false;
    }
    g_pBaseHost->setSerialClient(&link->client);
    relay = std::make_unique<CTcpEDIDServer>(nullptr, 0);
    relay->startListen();
    if (!relay->isListening()) {
        qWarning("the relay does not listen: %s", qPrintable(relay->errorString()));
        return false;
    }
    return true;
}

// The relay goes first, while the link it may send through still exists. The host's client
// pointers are cleared before link frees the client they point at. m_previousDir is empty only if
// setUp never got that far, and then the current folder is left alone.
EdidRelayBench::~EdidRelayBench()
{
    relay.reset();
    tearDownSenderGlobals();
    link.reset();
    if (!m_previousDir.isEmpty())
        QDir::setCurrent(m_previousDir);
}

// Each pass pumps the device peer's events and waits at most 5 ms for data. The loop stops once
// `size` bytes have come in or the deadline passes. The result can therefore be shorter than
// `size` on timeout, or longer if one read brought extra bytes.
QByteArray EdidRelayBench::readDeviceUntil(int size, int timeoutMs)
{
    QByteArray bytes;
    QDeadlineTimer deadline(timeoutMs);
    while (bytes.size() < size && !deadline.hasExpired()) {
        DevicePeer::pump(5);
        // Bytes may already have been buffered while the relay waited.
        link->device.waitForReadyRead(5);
        bytes += link->device.readAll();
    }
    return bytes;
}

// The scan covers each *.log file in the current folder, which after setUp is the bench's
// temporary folder. It keeps every non-blank line containing `text`, trimmed. An empty `text` is
// contained in every line, so every non-blank line is returned. Files that cannot be opened are
// skipped.
QList<QByteArray> EdidRelayBench::logEntries(const QByteArray &text)
{
    QList<QByteArray> found;
    for (const QFileInfo &log : QDir::current().entryInfoList({QStringLiteral("*.log")}, QDir::Files)) {
        QFile file(log.filePath());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &entry : file.readAll().split('\n')) {
            if (!entry.trimmed().isEmpty() && entry.contains(text))
                found.append(entry.trimmed());
        }
    }
    return found;
}

SocketCrowd::SocketCrowd() = default;

// Closing a helper's stdin ends the script's sys.stdin.read(), so the helper exits and frees its
// sockets. Each helper gets up to 10 s.
SocketCrowd::~SocketCrowd()
{
    for (const std::unique_ptr<HelperProcess> &holder : m_holders) {
        holder->closeWriteChannel();
        holder->waitForFinished(10000);
    }
}

// Helpers are started until `count` sockets are held. Each helper raises its descriptor limit to
// the hard limit, binds consecutive ports starting at its first port, stays 64 below that limit
// and prints how many sockets it holds. Example: with count 3000, if the first helper holds 1000,
// the second starts at port 11000 and is asked for 2000. On failure, the helpers already started
// stay in m_holders until the destructor stops them.
bool SocketCrowd::open(int count, QString *why)
{
    static const QString script = QStringLiteral(
        "import resource, socket, sys\n"
        "first, wanted = int(sys.argv[1]), int(sys.argv[2])\n"
        "soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)\n"
        "resource.setrlimit(resource.RLIMIT_NOFILE, (hard, hard))\n"
        "held = []\n"
        "while len(held) < wanted and len(held) + 64 < hard:\n"
        "    one = socket.socket()\n"
        "    one.bind(('127.0.0.1', first + len(held)))\n"
        "    one.listen(1)\n"
        "    held.append(one)\n"
        "print(len(held), flush=True)\n"
        "sys.stdin.read()\n");
    int held = 0;
    while (held < count) {
        m_holders.push_back(std::make_unique<HelperProcess>());
        HelperProcess &holder = *m_holders.back();
        holder.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        holder.start(QStringLiteral("python3"), {QStringLiteral("-c"), script, QString::number(kFirstPort + held),
                                                 QString::number(count - held)});
        if (!holder.waitForStarted() || !holder.waitForReadyRead(120000)) {
            *why = QStringLiteral("python3 could not hold sockets: %1").arg(holder.errorString());
            return false;
        }
        // A line that does not parse as a number gives 0, which is reported as a helper that holds
        // no socket.
        const int more = holder.readLine().trimmed().toInt();
        if (more <= 0) {
            *why = QStringLiteral("a helper process could hold no socket");
            return false;
        }
        held += more;
    }
    return true;
}

int boundSocket(bool ipv6, const char *address, quint16 port)
{
    // SOCK_CLOEXEC keeps this descriptor out of child processes, such as the python helpers.
    const int descriptor = ::socket(ipv6 ? AF_INET6 : AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (descriptor < 0)
        return -1;
    const int one = 1;
    const int zero = 0;
    ::setsockopt(descriptor, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    int result = -1;
    if (ipv6) {
        ::setsockopt(descriptor, IPPROTO_IPV6, IPV6_V6ONLY, &zero, sizeof zero);
        sockaddr_in6 end{};
        end.sin6_family = AF_INET6;
        end.sin6_port = htons(port);
        ::inet_pton(AF_INET6, address, &end.sin6_addr);
        result = ::bind(descriptor, reinterpret_cast<sockaddr *>(&end), sizeof end);
    } else {
        sockaddr_in end{};
        end.sin_family = AF_INET;
        end.sin_port = htons(port);
        ::inet_pton(AF_INET, address, &end.sin_addr);
        result = ::bind(descriptor, reinterpret_cast<sockaddr *>(&end), sizeof end);
    }
    if (result != 0) {
        // close() may overwrite errno, so bind's error is saved and put back for the caller.
        const int why = errno;
        ::close(descriptor);
        errno = why;
        return -1;
    }
    return descriptor;
}
