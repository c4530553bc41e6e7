// The EDID copy dialog: the named inputs it lists, one command per OK while
// it stays open, and what it refuses to send.

#include "app/startup.h"
#include "devicepeer.h"
#include "helper_inputs.h"
#include "inputs/cdlgedidcopy.h"
#include "link/cbasehost.h"
#include "link/ctcpclient.h"

#include <QComboBox>
#include <QHostAddress>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

// Test class for the EDID copy dialog. Port names come from m_names through the dialog's static
// name source, and commands are read at a loopback peer.
class TestEdidCopy : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void listsNamedInputs();
    void copies_data();
    void copies();
    void typedEntrySendsNothing();

private:
    QByteArray sent(int waitMs = 150);
    QComboBox *inputs(CDlgEDIDCopy &d) { return d.findChild<QComboBox *>(QStringLiteral("cbxInputChannel")); }
    QPushButton *ok(CDlgEDIDCopy &d) { return d.findChild<QPushButton *>(QStringLiteral("btnOK")); }

    std::unique_ptr<InputTreeFixture> m_fixture;
    QMap<int, QString> m_names;
    std::unique_ptr<DevicePeer> m_peer;
    std::unique_ptr<CTcpClient> m_client;
};

void TestEdidCopy::init()
{
    m_fixture = std::make_unique<InputTreeFixture>();
    // Port 7 has an empty name, so it counts as unnamed, just like a port missing from the map.
    m_names = {{3, QStringLiteral("Camera")}, {7, QString()}, {12, QStringLiteral("Desk")}};
    // The source captures this and is static. cleanup resets it to nullptr before the test
    // object's data goes away.
    CDlgEDIDCopy::setInputNameSource([this](int port) { return m_names.value(port); });
    m_peer = std::make_unique<DevicePeer>();
    m_client = std::make_unique<CTcpClient>();
    m_client->socket->connectToHost(QHostAddress::LocalHost, m_peer->port());
    QVERIFY(m_client->socket->waitForConnected(3000) && m_peer->waitForClient());
    g_pBaseHost->setTcpClient(m_client.get());
}

void TestEdidCopy::cleanup()
{
    g_pBaseHost->setTcpClient(nullptr);
    m_client.reset();
    m_peer.reset();
    CDlgEDIDCopy::setInputNameSource(nullptr);
    m_fixture.reset();
}

QByteArray TestEdidCopy::sent(int waitMs)
{
    DevicePeer::pump(waitMs);
    const QByteArray bytes = m_peer->received();
    // Clearing after reading makes each call return only the bytes sent since the previous call.
    m_peer->clearReceived();
    return bytes;
}

void TestEdidCopy::listsNamedInputs()
{
    CDlgEDIDCopy dialog;
    // Port 7 (empty name) and port 40 (not in the map) are left out. The other two keep the given
    // order, so Desk comes before Camera.
    dialog.setInputPorts({12, 7, 3, 40});
    QCOMPARE(inputs(dialog)->count(), 2);
    QCOMPARE(inputs(dialog)->itemText(0), QStringLiteral("Desk"));
    QCOMPARE(inputs(dialog)->itemText(1), QStringLiteral("Camera"));
}

void TestEdidCopy::copies_data()
{
    QTest::addColumn<bool>("outputSet");
    QTest::addColumn<QByteArray>("bytes");
    // Two OKs send index 0 (port 12) and then index 1 (port 3), each as "$<output>EDIDTo<input>.".
    // Without setOutputPort the output is 0.
    QTest::newRow("output 7") << true << QByteArray("$7EDIDTo12.$7EDIDTo3.");
    QTest::newRow("output never set") << false << QByteArray("$0EDIDTo12.$0EDIDTo3.");
}

void TestEdidCopy::copies()
{
    QFETCH(bool, outputSet);
    QFETCH(QByteArray, bytes);
    CDlgEDIDCopy dialog;
    if (outputSet)
        dialog.setOutputPort(7);
    dialog.setInputPorts({12, 7, 3});
    dialog.show();
    QTest::mouseClick(ok(dialog), Qt::LeftButton);
    inputs(dialog)->setCurrentIndex(1);
    QTest::mouseClick(ok(dialog), Qt::LeftButton);
    // OK does not close the dialog; only Escape does.
    QVERIFY(dialog.isVisible());
    QCOMPARE(sent(), bytes);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
}

void TestEdidCopy::typedEntrySendsNothing()
{
    CDlgEDIDCopy dialog;
    dialog.setOutputPort(7);
    dialog.show();
    // No named input: the list is empty and OK sends nothing.
    QTest::mouseClick(ok(dialog), Qt::LeftButton);
    dialog.setInputPorts({3});
    QComboBox *box = inputs(dialog);
    // "Lobby" is only edit text, not a list item. The selection has no port, so OK sends nothing.
    box->setEditText(QStringLiteral("Lobby"));
    QTest::mouseClick(ok(dialog), Qt::LeftButton);
    // A typed entry added to the list has no stored port either.
    box->lineEdit()->setText(QStringLiteral("Hall"));
    // Return in the editable combo box adds "Hall" as an item. Selecting it still gives no stored
    // port.
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    box->setCurrentIndex(box->count() - 1);
    QTest::mouseClick(ok(dialog), Qt::LeftButton);
    // None of the three clicks so far sent anything; the first real command comes from index 0,
    // port 3.
    QCOMPARE(sent(), QByteArray());
    box->setCurrentIndex(0);
    QTest::mouseClick(ok(dialog), Qt::LeftButton);
    QCOMPARE(sent(), QByteArray("$7EDIDTo3."));
}

QTEST_MAIN(TestEdidCopy)
#include "tst_edidcopy.moc"
