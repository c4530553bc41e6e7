// The multicast tests' network of their own (privatenetwork.h): only the
// loopback interface, up, and multicast sent on it comes back. Where the
// namespace cannot be made, a test program skips its cases, saying why, and
// fails instead where CORVEXA_REQUIRE_PRIVATE_NETWORK is set (as CI sets
// it): a copy of this program runs without the right to make one, as root
// without it or as an ordinary user whose user namespace is refused.

#include "privatenetwork.h"
#include "helperprocess.h"
#include "ordinaryusercopy.h"

#include <QCoreApplication>
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QUdpSocket>
#include <QtTest>

#include <unistd.h>

namespace {

const char kRequired[] = "CORVEXA_REQUIRE_PRIVATE_NETWORK";

} // namespace

class TestPrivateNetwork : public QObject
{
    Q_OBJECT
private slots:
    void onlyTheLoopbackInterface();
    void multicastComesBackOnLoopback();
    void refusedNamespaceSkipsUnlessRequired_data();
    void refusedNamespaceSkipsUnlessRequired();
};

// The machine's own interfaces are not to be seen here.
void TestPrivateNetwork::onlyTheLoopbackInterface()
{
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    QStringList names;
    for (const QNetworkInterface &interface : interfaces)
        names << interface.name();
    QCOMPARE(names, QStringList{QStringLiteral("lo")});
    QVERIFY(interfaces.first().flags().testFlag(QNetworkInterface::IsUp));
}

void TestPrivateNetwork::multicastComesBackOnLoopback()
{
    const QHostAddress group(QStringLiteral("239.255.42.42"));
    QUdpSocket ear;
    QVERIFY(ear.bind(QHostAddress::AnyIPv4, 0, QUdpSocket::ShareAddress));
    QVERIFY2(ear.joinMulticastGroup(group), qPrintable(ear.errorString()));
    QUdpSocket mouth;
    const QByteArray said("heard on loopback");
    QCOMPARE(mouth.writeDatagram(said, group, ear.localPort()), qint64(said.size()));
    QTRY_VERIFY(ear.hasPendingDatagrams());
    QCOMPARE(ear.receiveDatagram().data(), said);
}

void TestPrivateNetwork::refusedNamespaceSkipsUnlessRequired_data()
{
    addRefusedNamespaceRows();
}

void TestPrivateNetwork::refusedNamespaceSkipsUnlessRequired()
{
    QFETCH(bool, asRoot);
    QFETCH(QString, required);
    QFETCH(bool, fails);
    int exitCode = 0;
    QString output;
    QVERIFY2(runWhereNamespacesAreRefused(asRoot, kRequired, required, {}, &exitCode, &output), qPrintable(output));
    QVERIFY2((exitCode != 0) == fails, qPrintable(output));
    // No case of the copy ran.
    QVERIFY2(!output.contains(QLatin1String("TestPrivateNetwork::")), qPrintable(output));
    if (fails)
        QVERIFY2(output.contains(QLatin1String(kRequired)), qPrintable(output));
    else
        QVERIFY2(output.contains(QLatin1String("SKIP   : PrivateNetwork::initTestCase()")), qPrintable(output));
    QVERIFY2(output.contains(QLatin1String("unshare(CLONE_NEWNET)")), qPrintable(output));
    // An ordinary user learns why no user namespace helped.
    if (!asRoot)
        QVERIFY2(output.contains(QLatin1String("unshare(CLONE_NEWUSER)")), qPrintable(output));
}

PRIVATE_NETWORK_TEST_MAIN(TestPrivateNetwork, QCoreApplication)

#include "tst_privatenetwork.moc"
