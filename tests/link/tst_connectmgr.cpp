// The named-connection registry: looked up before it exists, registering,
// replacing and finding by name, records that stay valid after replacement,
// and the refusal of a null client or port 0: an assertion that ends the
// program in a debug build (checked in a child process of this test
// program), a refusal that registers nothing otherwise.

#include "link/cconnectmgr.h"
#include "link/ctcpclient.h"
#include "helperprocess.h"

#include <QProcessEnvironment>
#include <QtTest>

#include <sys/resource.h>

namespace {

// Set in the environment of a child process: the registration it makes
// ("add tcp", "add com", "replace tcp", "replace com") with a null client
// or port 0.
constexpr char kRefusalVariable[] = "CONNECTMGR_REFUSAL";

// The child's part: registers "keep" with port 5, then makes the refused
// registration. Returns 0 when the record is still the one with port 5 (a
// build without assertions); a debug build never returns.
int makeRefusedRegistration(const QByteArray &refusal)
{
    // The child is expected to end with an assertion: no core file.
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    CConnectMgr::addCom(QStringLiteral("keep"), 5);
    if (refusal == "add tcp")
        CConnectMgr::addTcp(QStringLiteral("keep"), nullptr);
    else if (refusal == "add com")
        CConnectMgr::addCom(QStringLiteral("keep"), 0);
    else if (refusal == "replace tcp")
        CConnectMgr::replaceTcp(QStringLiteral("keep"), nullptr);
    else if (refusal == "replace com")
        CConnectMgr::replaceCom(QStringLiteral("keep"), 0);
    else
        return 2;
    return CConnectMgr::find(QStringLiteral("keep"))->comPort == 5 ? 0 : 1;
}

} // namespace

class TestConnectMgr : public QObject
{
    Q_OBJECT

private slots:
    // Runs first: the registry does not exist yet.
    void lookupsBeforeAnyRegistration();
    void registerAndFind_data();
    void registerAndFind();
    void replaceOnlyRegisteredNames();
    void replacedRecordStaysValid();
    void nullClientAndPortZeroRefused_data();
    void nullClientAndPortZeroRefused();
};

void TestConnectMgr::lookupsBeforeAnyRegistration()
{
    QVERIFY(!g_pConnectMgr);
    QCOMPARE(CConnectMgr::linkKindOf(QStringLiteral("channel1")), 0);
    QVERIFY(!CConnectMgr::contains(QStringLiteral("channel1")));
    CTcpClient client;
    QVERIFY(!CConnectMgr::replaceTcp(QStringLiteral("channel1"), &client));
    QVERIFY(!CConnectMgr::replaceCom(QStringLiteral("channel1"), 3));
    QVERIFY(!g_pConnectMgr);   // none of these made the registry

    QCOMPARE(CConnectMgr::find(QStringLiteral("channel1")), nullptr);
    QVERIFY(g_pConnectMgr);    // find did
    QCOMPARE(CConnectMgr::instance(), g_pConnectMgr);
}

void TestConnectMgr::registerAndFind_data()
{
    QTest::addColumn<bool>("tcp");
    QTest::addColumn<int>("comPort");
    QTest::addColumn<int>("kind");
    QTest::newRow("TCP client") << true << 0 << 2;
    QTest::newRow("serial port 1") << false << 1 << 1;
    QTest::newRow("negative port number") << false << -4 << 1;
}

void TestConnectMgr::registerAndFind()
{
    QFETCH(bool, tcp);
    QFETCH(int, comPort);
    CTcpClient client;
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    if (tcp)
        CConnectMgr::addTcp(name, &client);
    else
        CConnectMgr::addCom(name, comPort);

    const CConnectInfo *info = CConnectMgr::find(name);
    QVERIFY(info);
    QCOMPARE(info->tcpClient, tcp ? &client : nullptr);
    QCOMPARE(info->comPort, tcp ? 0 : comPort);
    QTEST(info->linkKind, "kind");
    QTEST(CConnectMgr::linkKindOf(name), "kind");
    QVERIFY(CConnectMgr::contains(name));
    // Names are compared exactly.
    QVERIFY(!CConnectMgr::contains(name.toUpper()));
    QCOMPARE(CConnectMgr::find(name + QLatin1Char(' ')), nullptr);
}

void TestConnectMgr::replaceOnlyRegisteredNames()
{
    CTcpClient first;
    CTcpClient second;
    CConnectMgr::addTcp(QStringLiteral("wall"), &first);

    QVERIFY(CConnectMgr::replaceTcp(QStringLiteral("wall"), &second));
    QCOMPARE(CConnectMgr::find(QStringLiteral("wall"))->tcpClient, &second);
    QVERIFY(CConnectMgr::replaceCom(QStringLiteral("wall"), 2));
    QCOMPARE(CConnectMgr::linkKindOf(QStringLiteral("wall")), 1);
    QCOMPARE(CConnectMgr::find(QStringLiteral("wall"))->tcpClient, nullptr);

    QVERIFY(!CConnectMgr::replaceTcp(QStringLiteral("never registered"), &first));
    QVERIFY(!CConnectMgr::contains(QStringLiteral("never registered")));
}

void TestConnectMgr::replacedRecordStaysValid()
{
    CTcpClient first;
    CTcpClient second;
    CConnectMgr::addTcp(QStringLiteral("channel1"), &first);
    const CConnectInfo *old = CConnectMgr::find(QStringLiteral("channel1"));

    CConnectMgr::addTcp(QStringLiteral("channel1"), &second);

    QCOMPARE(CConnectMgr::find(QStringLiteral("channel1"))->tcpClient, &second);
    // A caller that kept the old record still reads it.
    QCOMPARE(old->tcpClient, &first);
    QCOMPARE(old->linkKind, 2);
}

void TestConnectMgr::nullClientAndPortZeroRefused_data()
{
    QTest::addColumn<QByteArray>("refusal");
    QTest::addColumn<QByteArray>("assertion");   // what the debug build reports

    const QByteArray tcp(R"(ASSERT failure in CConnectMgr: "!"tcp cannot Is Empty."")");
    const QByteArray com(R"(ASSERT failure in CConnectMgr: "!"com cannot Is Empty."")");
    QTest::newRow("null client") << QByteArray("add tcp") << tcp;
    QTest::newRow("port 0") << QByteArray("add com") << com;
    QTest::newRow("null client replacing") << QByteArray("replace tcp") << tcp;
    QTest::newRow("port 0 replacing") << QByteArray("replace com") << com;
}

void TestConnectMgr::nullClientAndPortZeroRefused()
{
    QFETCH(QByteArray, refusal);
    QFETCH(QByteArray, assertion);

    // The same registration, made by a child process of this program.
    HelperProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(kRefusalVariable), QString::fromLatin1(refusal));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), QStringList());
    QVERIFY2(child.waitForFinished(120000), qPrintable(child.errorString()));
    const QByteArray errors = child.readAllStandardError();

#ifndef QT_NO_DEBUG
    // A programming error: the assertion ends the program.
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    QVERIFY2(errors.contains(assertion), errors.constData());
#else
    Q_UNUSED(assertion)
    // Refused: the record stays as it was.
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);

    CConnectMgr::addTcp(QStringLiteral("keep"), nullptr);
    CConnectMgr::addCom(QStringLiteral("keep"), 0);
    QVERIFY(!CConnectMgr::contains(QStringLiteral("keep")));
#endif
}

int main(int argc, char *argv[])
{
    const QByteArray refusal = qgetenv(kRefusalVariable);
    if (!refusal.isEmpty())
        return makeRefusedRegistration(refusal);
    QCoreApplication app(argc, argv);
    TestConnectMgr test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_connectmgr.moc"
