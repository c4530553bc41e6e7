// The owner of a loopback connection's far end, asked the moment the
// connection is accepted: the user's own socket (IPv4 and dual-stack IPv6)
// names the user, also where only the kernel's socket tables can be read
// and they list thousands of other sockets first; a far end its maker has
// already closed names nobody, so the relay refuses it, also where its
// maker reset it and a listener of the user's stands on its port (the
// kernel answers with that listener when asked for the gone socket);
// another user's socket names that user; a descriptor that is no
// connection is said to be one.
//
// The test runs in a network of its own (tests/support/privatenetwork.h),
// so the crowd of sockets is the test's alone, and a far end may vanish in
// repair mode there. Where none can be made, the rows that need neither run
// in the machine's network, and the others skip, saying what they need.

#include "helper_edidrelay.h"

#include "helperprocess.h"
#include "ordinaryusercopy.h"
#include "plantedobject.h"
#include "privatenetwork.h"

#include "link/loopbackpeerowner.h"

#include <QtTest>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <optional>
#include <thread>

#include <arpa/inet.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

class TestLoopbackPeerOwner : public QObject
{
    Q_OBJECT

private slots:
    void ownerOfTheFarEnd_data();
    void ownerOfTheFarEnd();
    void resetFarEndBesideTheUsersListenerNamesNobody_data();
    void resetFarEndBesideTheUsersListenerNamesNobody();
    void anotherUsersSocketNamesThatUser();
    void notAConnection();
    void withoutANetworkOfItsOwnTheOtherRowsRun_data();
    void withoutANetworkOfItsOwnTheOtherRowsRun();
};

namespace {

// A listening IPv4 socket on 127.0.0.1 and a port of the system's choice.
class Listener
{
public:
    Listener()
    {
        m_descriptor = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (::bind(m_descriptor, reinterpret_cast<sockaddr *>(&address), size) != 0 || ::listen(m_descriptor, 8) != 0
            || ::getsockname(m_descriptor, reinterpret_cast<sockaddr *>(&address), &size) != 0) {
            ::close(m_descriptor);
            m_descriptor = -1;
        }
        m_port = ntohs(address.sin_port);
    }
    ~Listener()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }
    bool isValid() const { return m_descriptor >= 0; }
    quint16 port() const { return m_port; }
    int accept() const { return ::accept4(m_descriptor, nullptr, nullptr, SOCK_CLOEXEC); }

private:
    int m_descriptor = -1;
    quint16 m_port = 0;
};

// A connected socket of this process, IPv4 or an IPv6 socket reaching the
// IPv4 listener under the mapped address.
int connectTo(quint16 port, bool dualStack)
{
    const int descriptor = ::socket(dualStack ? AF_INET6 : AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int result = -1;
    if (dualStack) {
        sockaddr_in6 address{};
        address.sin6_family = AF_INET6;
        address.sin6_port = htons(port);
        ::inet_pton(AF_INET6, "::ffff:127.0.0.1", &address.sin6_addr);
        result = ::connect(descriptor, reinterpret_cast<sockaddr *>(&address), sizeof address);
    } else {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        result = ::connect(descriptor, reinterpret_cast<sockaddr *>(&address), sizeof address);
    }
    if (result != 0) {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

quint16 portOf(int descriptor)
{
    sockaddr_storage end{};
    socklen_t size = sizeof end;
    ::getsockname(descriptor, reinterpret_cast<sockaddr *>(&end), &size);
    return end.ss_family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6 *>(&end)->sin6_port)
                                     : ntohs(reinterpret_cast<sockaddr_in *>(&end)->sin_port);
}

// How the maker's end goes: the kernel keeps nothing of it afterwards (no
// end waiting out its time).
enum class Going {
    // A reset, which the connection's other end hears of at once.
    Reset,
    // Without a word to the other end, as a reset still on its way finds
    // it: the socket is closed in repair mode (which this network of the
    // test's own permits), so nothing is sent.
    Vanished,
};

// False, with the reason, where the end could not go so.
bool endMaker(int descriptor, Going going, QString *why)
{
    if (going == Going::Vanished) {
        const int on = 1;
        if (::setsockopt(descriptor, IPPROTO_TCP, TCP_REPAIR, &on, sizeof on) != 0) {
            *why = QStringLiteral("no repair mode: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
            ::close(descriptor);
            return false;
        }
    } else {
        const linger now{1, 0};
        ::setsockopt(descriptor, SOL_SOCKET, SO_LINGER, &now, sizeof now);
    }
    ::close(descriptor);
    return true;
}

#if defined(__x86_64__)
constexpr quint32 kAuditArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr quint32 kAuditArch = AUDIT_ARCH_AARCH64;
#else
constexpr quint32 kAuditArch = 0;
#endif

// Refuses every netlink socket to the calling thread from now on, as the
// system does to a service whose unit restricts its address families: the
// kernel's socket-diagnostics interface is out of reach, its tables are
// not. False, with the reason, where the filter cannot be set.
bool refuseNetlinkToThisThread(QString *why)
{
    sock_filter program[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kAuditArch, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_socket, 0, 3),
        // The family: the low half of the first argument.
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[0])),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AF_NETLINK, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (EAFNOSUPPORT & SECCOMP_RET_DATA)),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog filter{sizeof program / sizeof program[0], program};
    // Both hold for the calling thread only.
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0
        || ::syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, 0, &filter) != 0) {
        *why = QStringLiteral("no system-call filter: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    const int probe = ::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (probe >= 0) {
        ::close(probe);
        *why = QStringLiteral("the filter lets netlink sockets through");
        return false;
    }
    return true;
}

// The owner of `descriptor`'s far end as loopbackPeerOwner() tells it, on
// this thread, or, with `tablesOnly`, on a thread to which the
// socket-diagnostics interface is refused. False in `asked`, with the
// reason in `why`, where that thread could not be made so.
std::optional<uint> askOwner(int descriptor, bool tablesOnly, QString *why, bool *asked)
{
    *asked = true;
    if (!tablesOnly)
        return loopbackPeerOwner(descriptor, why);
    std::optional<uint> owner;
    std::thread refused([&] {
        if (refuseNetlinkToThisThread(why))
            owner = loopbackPeerOwner(descriptor, why);
        else
            *asked = false;
    });
    refused.join();
    return owner;
}

} // namespace

void TestLoopbackPeerOwner::ownerOfTheFarEnd_data()
{
    QTest::addColumn<bool>("dualStack");
    QTest::addColumn<bool>("closedFirst");   // the maker closes before the connection is asked about
    QTest::addColumn<bool>("tablesOnly");    // the socket-diagnostics interface is out of reach
    QTest::addColumn<int>("crowd");          // other sockets the kernel lists first

    QTest::newRow("the user's own IPv4 socket") << false << false << false << 0;
    QTest::newRow("the user's own IPv6 socket on the mapped address") << true << false << false << 0;
    QTest::newRow("closed by its maker, IPv4") << false << true << false << 0;
    QTest::newRow("closed by its maker, IPv6") << true << true << false << 0;
    QTest::newRow("the user's own IPv4 socket, tables only") << false << false << true << 0;
    QTest::newRow("the user's own IPv6 socket, tables only") << true << false << true << 0;
    QTest::newRow("closed by its maker, tables only") << false << true << true << 0;
    // The tables list the connection beyond their 8,192nd row, and far
    // beyond.
    QTest::newRow("the user's own IPv4 socket, tables only, among 9,000") << false << false << true << 9000;
    QTest::newRow("the user's own IPv4 socket, tables only, among 20,000") << false << false << true << 20000;
    QTest::newRow("the user's own IPv6 socket, tables only, among 20,000") << true << false << true << 20000;
    QTest::newRow("the user's own IPv4 socket among 20,000") << false << false << false << 20000;
}

void TestLoopbackPeerOwner::ownerOfTheFarEnd()
{
    QFETCH(bool, dualStack);
    QFETCH(bool, closedFirst);
    QFETCH(bool, tablesOnly);
    QFETCH(int, crowd);
    if (crowd > 0)
        SKIP_UNLESS_PRIVATE_NETWORK(QStringLiteral("a crowd of sockets that is the test's alone"));
    SocketCrowd others;
    QString crowdWhy;
    if (crowd > 0)
        QVERIFY2(others.open(crowd, &crowdWhy), qPrintable(crowdWhy));
    Listener listener;
    QVERIFY(listener.isValid());
    const int tool = connectTo(listener.port(), dualStack);
    QVERIFY(tool >= 0);
    QVERIFY(::write(tool, "marker", 6) == 6);
    if (closedFirst)
        ::close(tool);
    const int accepted = listener.accept();
    QVERIFY(accepted >= 0);

    QString why;
    bool asked = false;
    const std::optional<uint> owner = askOwner(accepted, tablesOnly, &why, &asked);
    ::close(accepted);
    if (!closedFirst)
        ::close(tool);
    QVERIFY2(asked, qPrintable(why));

    if (closedFirst) {
        // Nobody holds that end: nobody can be named, and the reason says so.
        QCOMPARE(owner, std::optional<uint>());
        QVERIFY2(why.contains(QLatin1String("far end")), qPrintable(why));
    } else {
        QCOMPARE(owner, std::optional<uint>(uint(::geteuid())));
    }
}

void TestLoopbackPeerOwner::resetFarEndBesideTheUsersListenerNamesNobody_data()
{
    QTest::addColumn<bool>("dualStackMaker");   // else IPv4
    QTest::addColumn<bool>("dualStackListener");
    QTest::addColumn<QString>("listenerAddress");
    QTest::addColumn<bool>("tablesOnly");
    QTest::addColumn<int>("going");

    const int vanished = int(Going::Vanished);
    const int reset = int(Going::Reset);
    QTest::newRow("IPv4 maker, listener on 0.0.0.0") << false << false << "0.0.0.0" << false << vanished;
    QTest::newRow("IPv4 maker, listener on 127.0.0.1") << false << false << "127.0.0.1" << false << vanished;
    QTest::newRow("IPv4 maker, dual-stack listener on ::") << false << true << "::" << false << vanished;
    QTest::newRow("dual-stack maker, listener on 0.0.0.0") << true << false << "0.0.0.0" << false << vanished;
    QTest::newRow("dual-stack maker, dual-stack listener on ::") << true << true << "::" << false << vanished;
    QTest::newRow("IPv4 maker, listener on 0.0.0.0, tables only") << false << false << "0.0.0.0" << true << vanished;
    QTest::newRow("dual-stack maker, dual-stack listener on ::, tables only")
        << true << true << "::" << true << vanished;
    // The connection has heard of the reset before it is asked about.
    QTest::newRow("IPv4 maker, listener on 0.0.0.0, reset heard") << false << false << "0.0.0.0" << false << reset;
    QTest::newRow("dual-stack maker, dual-stack listener on ::, reset heard")
        << true << true << "::" << false << reset;
}

// The maker binds its port (reusable), connects, writes and goes at once; a
// listener of the user's stands on that port meanwhile (a service of the
// user's own). Asked for the gone socket, the kernel answers with that
// listener: it is not the far end, and nobody is named.
void TestLoopbackPeerOwner::resetFarEndBesideTheUsersListenerNamesNobody()
{
    QFETCH(bool, dualStackMaker);
    QFETCH(bool, dualStackListener);
    QFETCH(QString, listenerAddress);
    QFETCH(bool, tablesOnly);
    QFETCH(int, going);
    if (Going(going) == Going::Vanished)
        SKIP_UNLESS_PRIVATE_NETWORK(QStringLiteral("a far end that vanishes in repair mode"));
    Listener relay;
    QVERIFY(relay.isValid());
    const int maker = boundSocket(dualStackMaker, dualStackMaker ? "::ffff:127.0.0.1" : "127.0.0.1", 0);
    QVERIFY(maker >= 0);
    const quint16 port = portOf(maker);
    const int service = boundSocket(dualStackListener, listenerAddress.toLatin1().constData(), port);
    QVERIFY2(service >= 0 && ::listen(service, 1) == 0, qPrintable(QString::fromLocal8Bit(std::strerror(errno))));

    sockaddr_in6 relayEnd6{};
    relayEnd6.sin6_family = AF_INET6;
    relayEnd6.sin6_port = htons(relay.port());
    ::inet_pton(AF_INET6, "::ffff:127.0.0.1", &relayEnd6.sin6_addr);
    sockaddr_in relayEnd4{};
    relayEnd4.sin_family = AF_INET;
    relayEnd4.sin_port = htons(relay.port());
    relayEnd4.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const int connected = dualStackMaker
                              ? ::connect(maker, reinterpret_cast<sockaddr *>(&relayEnd6), sizeof relayEnd6)
                              : ::connect(maker, reinterpret_cast<sockaddr *>(&relayEnd4), sizeof relayEnd4);
    QCOMPARE(connected, 0);
    QVERIFY(::write(maker, "marker", 6) == 6);
    QString why;
    const bool ended = endMaker(maker, Going(going), &why);
    const int accepted = relay.accept();
    QVERIFY(accepted >= 0);
    bool asked = false;
    const std::optional<uint> owner = ended ? askOwner(accepted, tablesOnly, &why, &asked) : std::nullopt;
    ::close(accepted);
    ::close(service);
    QVERIFY2(ended && asked, qPrintable(why));

    QCOMPARE(owner, std::optional<uint>());
    // A connection that heard of the reset has no far end to ask for.
    if (Going(going) == Going::Vanished)
        QVERIFY2(why.contains(QLatin1String("far end")), qPrintable(why));
    else
        QVERIFY(!why.isEmpty());
}

// The other user's process holds its end while it is asked about.
void TestLoopbackPeerOwner::anotherUsersSocketNamesThatUser()
{
    SKIP_UNLESS_OTHER_USER();
    Listener listener;
    QVERIFY(listener.isValid());
    const QString other = QString::number(PlantedObject::otherUid());
    HelperProcess child;
    child.start(QStringLiteral("setpriv"),
                {QStringLiteral("--reuid=") + other, QStringLiteral("--regid=") + other,
                 QStringLiteral("--clear-groups"), QStringLiteral("socat"), QStringLiteral("-u"),
                 QStringLiteral("STDIN"), QStringLiteral("TCP4:127.0.0.1:%1").arg(listener.port())});
    QVERIFY2(child.waitForStarted(), "setpriv and socat must be installed");
    const int accepted = listener.accept();
    QVERIFY(accepted >= 0);
    const std::optional<uint> owner = loopbackPeerOwner(accepted);
    ::close(accepted);
    child.kill();
    child.waitForFinished(30000);
    QCOMPARE(owner, std::optional<uint>(PlantedObject::otherUid()));
}

void TestLoopbackPeerOwner::notAConnection()
{
    int pipe[2];
    QVERIFY(::pipe(pipe) == 0);
    QString why;
    QCOMPARE(loopbackPeerOwner(pipe[0], &why), std::optional<uint>());
    QVERIFY(!why.isEmpty());
    ::close(pipe[0]);
    ::close(pipe[1]);
}

// A copy of this program runs where no network of its own can be made: as
// root without the right to make one, or as an ordinary user whose user
// namespaces are refused. The rows that need none run and pass there; the
// others skip, saying what they need, or fail where the network is required.
void TestLoopbackPeerOwner::withoutANetworkOfItsOwnTheOtherRowsRun_data()
{
    addRefusedNamespaceRows();
}

void TestLoopbackPeerOwner::withoutANetworkOfItsOwnTheOtherRowsRun()
{
    QFETCH(bool, asRoot);
    QFETCH(QString, required);
    QFETCH(bool, fails);
    int exitCode = 0;
    QString output;
    QVERIFY2(runWhereNamespacesAreRefused(asRoot, kRequirePrivateNetwork, required,
                                          {QStringLiteral("ownerOfTheFarEnd"),
                                           QStringLiteral("resetFarEndBesideTheUsersListenerNamesNobody"),
                                           QStringLiteral("notAConnection")},
                                          &exitCode, &output),
             qPrintable(output));
    QVERIFY2((exitCode != 0) == fails, qPrintable(output));
    QVERIFY2(!output.contains(QLatin1String("multicast")), qPrintable(output));
    // Every row that needs no network of its own passed.
    const QStringList passing{
        QStringLiteral("ownerOfTheFarEnd(the user's own IPv4 socket)"),
        QStringLiteral("ownerOfTheFarEnd(the user's own IPv6 socket on the mapped address)"),
        QStringLiteral("ownerOfTheFarEnd(closed by its maker, IPv4)"),
        QStringLiteral("ownerOfTheFarEnd(closed by its maker, IPv6)"),
        QStringLiteral("ownerOfTheFarEnd(the user's own IPv4 socket, tables only)"),
        QStringLiteral("ownerOfTheFarEnd(the user's own IPv6 socket, tables only)"),
        QStringLiteral("ownerOfTheFarEnd(closed by its maker, tables only)"),
        QStringLiteral("resetFarEndBesideTheUsersListenerNamesNobody(IPv4 maker, listener on 0.0.0.0, reset heard)"),
        QStringLiteral("resetFarEndBesideTheUsersListenerNamesNobody(dual-stack maker, dual-stack listener on ::, "
                       "reset heard)"),
        QStringLiteral("notAConnection()"),
    };
    for (const QString &row : passing)
        QVERIFY2(output.contains(QStringLiteral("PASS   : TestLoopbackPeerOwner::") + row + QLatin1Char('\n')),
                 qPrintable(row + QStringLiteral(" did not pass:\n") + output));
    // The others did not run, and said what they need.
    const QRegularExpression notRun(
        QStringLiteral("^(SKIP   |FAIL!  ): TestLoopbackPeerOwner::(\\w+)\\((.*?)\\) (.*)$"),
        QRegularExpression::MultilineOption);
    int count = 0;
    for (QRegularExpressionMatchIterator it = notRun.globalMatch(output); it.hasNext(); ++count) {
        const QRegularExpressionMatch row = it.next();
        QVERIFY2(row.captured(1).startsWith(QLatin1String(fails ? "FAIL!" : "SKIP")), qPrintable(output));
        const bool crowd = row.captured(3).contains(QLatin1String("among"));
        QVERIFY2(crowd || row.captured(2) == QLatin1String("resetFarEndBesideTheUsersListenerNamesNobody"),
                 qPrintable(output));
        QVERIFY2(row.captured(4).contains(crowd ? QLatin1String("a crowd of sockets")
                                                : QLatin1String("repair mode")),
                 qPrintable(output));
        QVERIFY2(row.captured(4).contains(QLatin1String("needs a network of the test's own")), qPrintable(output));
    }
    // The four crowds and the seven far ends that vanish.
    QVERIFY2(count == 11, qPrintable(output));
}

int main(int argc, char **argv)
{
    const bool own = enterPrivateNetworkWherePossible();
    QCoreApplication app(argc, argv);
    if (own && !setUpLoopback())
        return 1;
    TestLoopbackPeerOwner test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_loopbackpeerowner.moc"
