// The tests' connect helper. Against a window that already counts as
// connected its Connect is disabled and a click would do nothing, so the
// helper makes no connect, awaits nothing and fails at once, saying so,
// whether the window's own link stands or another TCP client was handed to
// the send facade. A connect that the program drops by its answer time-out
// (the machine stalled after the click) is made again as soon as it is
// dropped.

#include "mainwindow/widget.h"

#include "devicepeer.h"
#include "helper_devicelink.h"
#include "helper_mainwindow.h"

#include "app/cappstatus.h"
#include "app/globals.h"
#include "link/cbasehost.h"
#include "link/cdlgcommunicate.h"
#include "link/ctcpclient.h"

#include <QAbstractButton>
#include <QDir>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QThread>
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
    void connectDroppedByTheTimeOutIsMadeAgain();

private:
    std::unique_ptr<MainWindowFixture> m_fixture;
    std::unique_ptr<CTcpClient> m_otherClient;
    QString m_oldDir;
};

void TestDeviceLinkHelper::init()
{
    m_fixture = std::make_unique<MainWindowFixture>();
    m_oldDir = QDir::currentPath();
    QDir::setCurrent(m_fixture->folder().path());   // the analysis thread logs here
    g_pAppStatus->deviceAnswered = false;
    g_nLinkCardType = 0;
    g_bConnected = false;
}

void TestDeviceLinkHelper::cleanup()
{
    m_fixture->widget().dlgCommunicate()->disconnectDevice();
    g_pBaseHost->setTcpClient(nullptr);
    m_otherClient.reset();
    m_fixture.reset();
    QDir::setCurrent(m_oldDir);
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
    CTcpClient *ownClient = m_fixture->widget().dlgCommunicate()->tcpClient;
    if (otherClient) {
        m_otherClient = std::make_unique<CTcpClient>();
        m_otherClient->socket->connectToHost(QHostAddress::LocalHost, peer.port());
        QVERIFY(m_otherClient->socket->waitForConnected(3000));
        QVERIFY(peer.waitForClient());
        g_pBaseHost->setTcpClient(m_otherClient.get());
    } else {
        QVERIFY(connectToAnsweringDevice(*m_fixture, peer));
    }
    QVERIFY(!m_fixture->button(QStringLiteral("connectCPUButton"))->isEnabled());
    const QAbstractSocket::SocketState ownState = ownClient->socket->state();
    peer.clearReceived();

    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("^Connect is disabled, so a click would do nothing: "
                                                           "the window already counts as connected \\(")
                                            + QRegularExpression::escape(why) + QStringLiteral("\\)")));
    QElapsedTimer clock;
    clock.start();
    const bool connected = connectToAnsweringDevice(*m_fixture, peer);
    const qint64 took = clock.elapsed();

    QVERIFY(!connected);
    // Every connect it makes runs at least until the program's answer
    // time-out has kept or dropped the link.
    QVERIFY2(took < Widget::kConnectAnswerTimeoutMs, qPrintable(QStringLiteral("%1 ms").arg(took)));
    DevicePeer::pump(200);
    QCOMPARE(peer.received(), QByteArray());
    QCOMPARE(ownClient->socket->state(), ownState);
}

void TestDeviceLinkHelper::connectDroppedByTheTimeOutIsMadeAgain()
{
    DevicePeer peer;
    // The GUI thread stalls in the first click, after the program's own
    // handling, as on a loaded machine: the answer time-out is due before the
    // device's answer can be taken up, and drops the link.
    QAbstractButton *connectButton = m_fixture->button(QStringLiteral("connectCPUButton"));
    int clicks = 0;
    connect(connectButton, &QAbstractButton::clicked, this, [&clicks] {
        if (++clicks == 1)
            QThread::msleep(Widget::kConnectAnswerTimeoutMs + 300);
    });
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("^connect 1 was dropped by the program's answer time-out")));
    QElapsedTimer clock;
    clock.start();

    QVERIFY(connectToAnsweringDevice(*m_fixture, peer));

    const qint64 took = clock.elapsed();
    QVERIFY2(took >= Widget::kConnectAnswerTimeoutMs, qPrintable(QStringLiteral("%1 ms").arg(took)));
    // The next connect follows the drop: no wait for follow-up queries that
    // cannot come.
    QVERIFY2(took < 10000, qPrintable(QStringLiteral("%1 ms").arg(took)));
    QCOMPARE(clicks, 2);
    QVERIFY(g_bConnected);
    QVERIFY(!connectButton->isEnabled());
    // The link stays past the second connect's time-out.
    DevicePeer::pump(Widget::kConnectAnswerTimeoutMs);
    QVERIFY(g_bConnected);
    QCOMPARE(m_fixture->widget().dlgCommunicate()->tcpClient->socket->state(), QAbstractSocket::ConnectedState);
}

QTEST_MAIN(TestDeviceLinkHelper)
#include "tst_devicelinkhelper.moc"
