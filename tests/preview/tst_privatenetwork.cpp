// The multicast tests' network of their own (helper_netns.h): only the
// loopback interface, up, and multicast sent on it comes back. Where the
// namespace cannot be made, a test program skips its cases, saying why, and
// fails instead where CORVEXA_REQUIRE_PRIVATE_NETWORK is set (as CI sets
// it): a copy of this program runs without the right to make one, as root
// without it or as an ordinary user whose user namespace is refused.

#include "helper_netns.h"
#include "helperprocess.h"
#include "ordinaryusercopy.h"

#include <QCoreApplication>
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QUdpSocket>
#include <QtTest>

#include <cstdio>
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
    QTest::addColumn<bool>("asRoot");        // else as an ordinary user
    QTest::addColumn<QString>("required");   // the variable's value, null: not set
    QTest::addColumn<bool>("fails");
    // Root without the right to make namespaces can only be had as root.
    const QList<bool> users = ::geteuid() == 0 ? QList<bool>{true, false} : QList<bool>{false};
    for (const bool asRoot : users) {
        const char *who = asRoot ? "root" : "ordinary user";
        QTest::addRow("%s, not required", who) << asRoot << QString() << false;
        QTest::addRow("%s, required off", who) << asRoot << QStringLiteral("0") << false;
        QTest::addRow("%s, required", who) << asRoot << QStringLiteral("1") << true;
    }
}

void TestPrivateNetwork::refusedNamespaceSkipsUnlessRequired()
{
    QFETCH(bool, asRoot);
    QFETCH(QString, required);
    QFETCH(bool, fails);
    OrdinaryUserCopy user;
    QVERIFY2(user.errorString().isEmpty(), qPrintable(user.errorString()));
    QProcessEnvironment environment = asRoot ? QProcessEnvironment::systemEnvironment() : user.environment();
    environment.remove(QLatin1String(kRequired));
    if (!required.isNull())
        environment.insert(QLatin1String(kRequired), required);
    HelperProcess copy;
    copy.setProcessEnvironment(environment);
    copy.setProcessChannelMode(QProcess::MergedChannels);
    QStringList command = asRoot ? QStringList{QStringLiteral("setpriv"), QStringLiteral("--bounding-set"),
                                               QStringLiteral("-sys_admin"), QStringLiteral("--"),
                                               QCoreApplication::applicationFilePath()}
                                 : user.command({}, OrdinaryUserCopy::Refused);
    copy.start(command.takeFirst(), command);
    QVERIFY(copy.waitForFinished(60000));
    const QString output = QString::fromLocal8Bit(copy.readAll());
    QCOMPARE(copy.exitStatus(), QProcess::NormalExit);
    QVERIFY2((copy.exitCode() != 0) == fails, qPrintable(output));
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

int main(int argc, char **argv)
{
    if (!enterPrivateNetwork(argc, argv))
        return 1;
    QCoreApplication app(argc, argv);
    if (!setUpLoopback()) {
        std::fprintf(stderr, "could not bring up the loopback interface and its multicast route\n");
        return 1;
    }
    TestPrivateNetwork test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_privatenetwork.moc"
