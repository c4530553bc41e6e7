#include "privatenetwork.h"
#include "requiredcase.h"
#include "helperprocess.h"
#include "privatenamespace.h"

#include <QCoreApplication>
#include <QDir>
#include <QTest>

#include <cstdio>
#include <cstdlib>

#include <sched.h>
#include <unistd.h>

namespace {

// The namespace made here: the interfaces are set up there and nowhere else.
QByteArray g_madeNamespace;
// Why none was made, where the program goes on without one.
QString g_refusal;

QByteArray threadNetworkNamespace()
{
    char link[128] = {};
    const ssize_t n = ::readlink("/proc/thread-self/ns/net", link, sizeof(link) - 1);
    return n > 0 ? QByteArray(link, int(n)) : QByteArray();
}

int runningThreads()
{
    return QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
}

// True where the namespace was made; else false, with the reason.
bool makePrivateNetwork(QString *reason)
{
    const int threads = runningThreads();
    if (threads != 1) {
        *reason = QStringLiteral("%1 threads were running already, and a new namespace would hold only one of them")
                      .arg(threads);
        return false;
    }
    if (!PrivateNamespace::unshareThread(CLONE_NEWNET, reason))
        return false;
    g_madeNamespace = threadNetworkNamespace();
    return true;
}

// What a test program runs in place of its cases where it has no network of
// its own: a skip that says why, which ./test.sh lists.
class PrivateNetwork : public QObject
{
    Q_OBJECT
public:
    explicit PrivateNetwork(const QString &refusal) : m_refusal(refusal) {}

private slots:
    void initTestCase() { QSKIP(qPrintable(m_refusal)); }

private:
    QString m_refusal;
};

} // namespace

bool enterPrivateNetwork(int argc, char **argv)
{
    QString reason;
    if (makePrivateNetwork(&reason))
        return true;
    const QString refusal =
        QStringLiteral("no network namespace of its own, where multicast stays on this machine: %1").arg(reason);
    if (caseRequired(kRequirePrivateNetwork)) {
        std::fprintf(stderr, "%s is set, so these multicast tests must run, but there is %s\n",
                     kRequirePrivateNetwork, qPrintable(refusal));
        return false;
    }
    int result = 0;
    {
        QCoreApplication app(argc, argv);
        PrivateNetwork skipped(refusal);
        result = QTest::qExec(&skipped, 1, argv);
    }
    std::exit(result);
}

bool enterPrivateNetworkWherePossible()
{
    QString reason;
    if (makePrivateNetwork(&reason))
        return true;
    g_refusal = QStringLiteral("no network namespace of its own: %1").arg(reason);
    return false;
}

QString privateNetworkRefusal()
{
    return g_refusal;
}

bool setUpLoopback()
{
    if (g_madeNamespace.isEmpty() || threadNetworkNamespace() != g_madeNamespace) {
        std::fprintf(stderr, "not in the network namespace made for this program, refusing to set one up\n");
        return false;
    }
    // "ip" runs as the user, who may set up this namespace only with the
    // right passed on.
    const PrivateNamespace::ChildNetworkAdmin admin;
    if (HelperProcess::execute(QStringLiteral("ip"), {"link", "set", "lo", "up"}) == 0
        && HelperProcess::execute(QStringLiteral("ip"), {"route", "add", "224.0.0.0/4", "dev", "lo"}) == 0)
        return true;
    std::fprintf(stderr, "could not bring up the loopback interface and its multicast route\n");
    return false;
}

#include "privatenetwork.moc"
