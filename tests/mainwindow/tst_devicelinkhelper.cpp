// The tests' connect helper. Against a window that already counts as
// connected its Connect is disabled and a click would do nothing, so the
// helper makes no connect, awaits nothing and fails at once, saying so,
// whether the window's own link stands or another TCP client was handed to
// the send facade. A window whose thread is held after the click (a loaded
// machine) keeps the link of the device that answered, so the helper
// connects once; a link lost after the device's answer fails the helper,
// which names when the device answered and never connects again.

#include "mainwindow/widget.h"

#include "devicepeer.h"
#include "helper_devicelink.h"
#include "helper_mainwindow.h"

#include "app/globals.h"
#include "link/cbasehost.h"
#include "link/cdlgcommunicate.h"
#include "link/ctcpclient.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <memory>

class TestDeviceLinkHelper : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void disabledConnectFailsAtOnce_data();
    void disabledConnectFailsAtOnce();
    void windowHeldAfterTheClickKeepsTheLink();
    void linkLostAfterTheAnswerFailsWithoutASecondConnect();

private:
    MainWindowFixture &window() { return m_link->window(); }

    std::unique_ptr<DeviceLinkFixture> m_link;
    std::unique_ptr<CTcpClient> m_otherClient;
};

void TestDeviceLinkHelper::init()
{
    m_link = std::make_unique<DeviceLinkFixture>();
}

void TestDeviceLinkHelper::cleanup()
{
    // The fixture takes the other client from the send facade first.
    m_link.reset();
    m_otherClient.reset();
}

void TestDeviceLinkHelper::disabledConnectFailsAtOnce_data()
{
    QTest::addColumn<bool>("otherClient");
    QTest::addColumn<QString>("why");
    QTest::newRow("window connected") << false << QStringLiteral("through its own link");
    QTest::newRow("another client handed to the send facade")
        << true << QStringLiteral("through a TCP client that is not the window's own");
}

void TestDeviceLinkHelper::disabledConnectFailsAtOnce()
{
    QFETCH(bool, otherClient);
    QFETCH(QString, why);
    DevicePeer peer;
    CTcpClient *ownClient = m_link->widget().dlgCommunicate()->tcpClient;
    if (otherClient) {
        m_otherClient = std::make_unique<CTcpClient>();
        m_otherClient->socket->connectToHost(QHostAddress::LocalHost, peer.port());
        QVERIFY(m_otherClient->socket->waitForConnected(3000));
        QVERIFY(peer.waitForClient());
        g_pBaseHost->setTcpClient(m_otherClient.get());
    } else {
        QVERIFY(connectToAnsweringDevice(window(), peer));
    }
    QVERIFY(!window().button(QStringLiteral("connectCPUButton"))->isEnabled());
    const QAbstractSocket::SocketState ownState = ownClient->socket->state();
    peer.clearReceived();

    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("^Connect is disabled, so a click would do nothing: "
                                                           "the window already counts as connected \\(")
                                            + QRegularExpression::escape(why) + QStringLiteral("\\)")));
    QElapsedTimer clock;
    clock.start();
    const bool connected = connectToAnsweringDevice(window(), peer);
    const qint64 took = clock.elapsed();

    QVERIFY(!connected);
    // Every connect it makes runs at least until the program's answer
    // time-out has kept or dropped the link.
    QVERIFY2(took < Widget::kConnectAnswerTimeoutMs, qPrintable(QStringLiteral("%1 ms").arg(took)));
    DevicePeer::pump(200);
    QCOMPARE(peer.received(), QByteArray());
    QCOMPARE(ownClient->socket->state(), ownState);
}

// Counts the connects the program makes: each sends the model query once.
class QueryCount : public QObject
{
public:
    explicit QueryCount(DevicePeer &peer)
    {
        // The helper empties the peer's record only once it is done.
        connect(&peer, &DevicePeer::bytesArrived, this,
                [this, &peer] { queries = qMax(queries, int(peer.received().count("/*Type;"))); });
    }
    int queries = 0;
};

void TestDeviceLinkHelper::windowHeldAfterTheClickKeepsTheLink()
{
    DevicePeer peer;
    QueryCount count(peer);
    // The GUI thread stalls in the click, after the program's own handling,
    // as on a loaded machine: the model query leaves, and the answer is
    // taken up, only after the click's 1200 ms have passed.
    QAbstractButton *connectButton = window().button(QStringLiteral("connectCPUButton"));
    int clicks = 0;
    connect(connectButton, &QAbstractButton::clicked, this, [&clicks] {
        ++clicks;
        QThread::msleep(Widget::kConnectAnswerTimeoutMs + 300);
    });

    QVERIFY(connectToAnsweringDevice(window(), peer));

    QCOMPARE(clicks, 1);
    QCOMPARE(count.queries, 1);
    QVERIFY(g_bConnected);
    QVERIFY(!connectButton->isEnabled());
    QCOMPARE(m_link->widget().dlgCommunicate()->tcpClient->socket->state(), QAbstractSocket::ConnectedState);
}

void TestDeviceLinkHelper::linkLostAfterTheAnswerFailsWithoutASecondConnect()
{
    DevicePeer peer;
    QueryCount count(peer);
    // The device hangs up right after its answer.
    connect(&peer, &DevicePeer::bytesArrived, this, [&peer] {
        if (peer.received().contains("/*Type;"))
            QTimer::singleShot(0, &peer, &DevicePeer::disconnectClient);
    });
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("^the link was dropped \\d+ ms after the click, though "
                                                           "the device had answered the model query \\d+ ms "
                                                           "after the click")));

    QVERIFY(!connectToAnsweringDevice(window(), peer));

    // No second connect, not even after the first one's time-out.
    DevicePeer::pump(Widget::kConnectAnswerTimeoutMs + 300);
    QCOMPARE(count.queries, 1);
    QVERIFY(!peer.hasClient());
}

QTEST_MAIN(TestDeviceLinkHelper)
#include "tst_devicelinkhelper.moc"
