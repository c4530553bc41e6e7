// The signal clip dialog: its margins and ranges, buttons that do nothing,
// and Escape that closes it.

#include "app/startup.h"
#include "devicepeer.h"
#include "inputs/cdlgsignaltailor.h"
#include "link/cbasehost.h"
#include "link/ctcpclient.h"

#include <QHostAddress>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

class TestSignalClip : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void ranges_data();
    void ranges();
    void buttonsDoNothingEscapeCloses();
};

// Runs once before the first test, so every dialog built below finds the compiled-in images and
// the global managers it relies on.
void TestSignalClip::initTestCase()
{
    Q_INIT_RESOURCE(corvexa);
    createGlobalManagers();
}

// Each row pairs a margin spin box, found by object name, with its upper bound: the vertical
// margins stop at 1080 and the horizontal ones at 1920.
void TestSignalClip::ranges_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("maximum");
    QTest::newRow("top") << "Spx_Top" << 1080;
    QTest::newRow("bottom") << "Spx_Bottom" << 1080;
    QTest::newRow("left") << "Spx_Left" << 1920;
    QTest::newRow("right") << "Spx_Right" << 1920;
}

void TestSignalClip::ranges()
{
    QFETCH(QString, box);
    QFETCH(int, maximum);
    CDlgSignalTailor dialog;
    auto *spin = dialog.findChild<QSpinBox *>(box);
    // A new dialog starts every margin at zero.
    QCOMPARE(spin->value(), 0);
    // 5000 is above both bounds, so QSpinBox clamps it to the row's maximum, and -3 is clamped to
    // the minimum of 0.
    spin->setValue(5000);
    QCOMPARE(spin->value(), maximum);
    spin->setValue(-3);
    QCOMPARE(spin->value(), 0);
    QCOMPARE(spin->contextMenuPolicy(), Qt::NoContextMenu);
}

void TestSignalClip::buttonsDoNothingEscapeCloses()
{
    // A real TCP client is connected to a local DevicePeer and handed to the base host, so any
    // command the dialog sent would arrive at the peer; the connect waits at most 3000 ms.
    DevicePeer peer;
    CTcpClient client;
    client.socket->connectToHost(QHostAddress::LocalHost, peer.port());
    QVERIFY(client.socket->waitForConnected(3000) && peer.waitForClient());
    g_pBaseHost->setTcpClient(&client);
    CDlgSignalTailor dialog;
    // With a port set, the dialog has an input it could send commands for.
    dialog.setInputPort(4);
    dialog.show();
    QVERIFY(dialog.windowFlags() & Qt::FramelessWindowHint);
    // Clicking OK and then the close button leaves the dialog open, and only Escape hides it.
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("Btn_OK")), Qt::LeftButton);
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("btnCloseDialog")), Qt::LeftButton);
    QVERIFY(dialog.isVisible());
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
    // Events run for 100 ms so that any bytes already queued would reach the peer before the check
    // that none arrived.
    DevicePeer::pump(100);
    QCOMPARE(peer.received(), QByteArray());
    // The client lives on this stack frame, so it is detached from the base host before it is
    // destroyed.
    g_pBaseHost->setTcpClient(nullptr);
}

QTEST_MAIN(TestSignalClip)
#include "tst_signalclip.moc"
