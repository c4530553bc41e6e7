// The owner of a loopback connection's far end, asked the moment the
// connection is accepted: the user's own socket (IPv4 and dual-stack IPv6)
// names the user; a far end its maker has already closed names nobody, so
// the relay refuses it; another user's socket names that user; a
// descriptor that is no connection is said to be one.

#include "helperprocess.h"
#include "plantedobject.h"

#include "link/loopbackpeerowner.h"

#include <QtTest>

#include <optional>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

class TestLoopbackPeerOwner : public QObject
{
    Q_OBJECT

private slots:
    void ownerOfTheFarEnd_data();
    void ownerOfTheFarEnd();
    void anotherUsersSocketNamesThatUser();
    void notAConnection();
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

} // namespace

void TestLoopbackPeerOwner::ownerOfTheFarEnd_data()
{
    QTest::addColumn<bool>("dualStack");
    QTest::addColumn<bool>("closedFirst");   // the maker closes before the connection is asked about

    QTest::newRow("the user's own IPv4 socket") << false << false;
    QTest::newRow("the user's own IPv6 socket on the mapped address") << true << false;
    QTest::newRow("closed by its maker, IPv4") << false << true;
    QTest::newRow("closed by its maker, IPv6") << true << true;
}

void TestLoopbackPeerOwner::ownerOfTheFarEnd()
{
    QFETCH(bool, dualStack);
    QFETCH(bool, closedFirst);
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
    const std::optional<uint> owner = loopbackPeerOwner(accepted, &why);
    ::close(accepted);
    if (!closedFirst)
        ::close(tool);

    if (closedFirst) {
        // Nobody holds that end: nobody can be named, and the reason says so.
        QCOMPARE(owner, std::optional<uint>());
        QVERIFY2(why.contains(QLatin1String("far end")), qPrintable(why));
    } else {
        QCOMPARE(owner, std::optional<uint>(uint(::geteuid())));
    }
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

QTEST_GUILESS_MAIN(TestLoopbackPeerOwner)
#include "tst_loopbackpeerowner.moc"
