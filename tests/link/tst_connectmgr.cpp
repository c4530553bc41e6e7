// The named-connection registry: looked up before it exists, registering,
// replacing and finding by name, records that stay valid after replacement,
// and the refusal of a null client or port 0.

#include "link/cconnectmgr.h"
#include "link/ctcpclient.h"

#include <QtTest>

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

void TestConnectMgr::nullClientAndPortZeroRefused()
{
#ifndef QT_NO_DEBUG
    QSKIP("A null client or port 0 is a programming error that asserts in debug builds.");
#else
    CConnectMgr::addTcp(QStringLiteral("keep"), nullptr);
    CConnectMgr::addCom(QStringLiteral("keep"), 0);
    QVERIFY(!CConnectMgr::contains(QStringLiteral("keep")));

    CConnectMgr::addCom(QStringLiteral("keep"), 5);
    QVERIFY(!CConnectMgr::replaceTcp(QStringLiteral("keep"), nullptr));
    QVERIFY(!CConnectMgr::replaceCom(QStringLiteral("keep"), 0));
    QCOMPARE(CConnectMgr::find(QStringLiteral("keep"))->comPort, 5);
#endif
}

QTEST_GUILESS_MAIN(TestConnectMgr)
#include "tst_connectmgr.moc"
