// The channel dialog: the first state of its four channels, what the switch
// and the two link choices enable (as tables), and OK registering a new
// unconnected TCP client as "channel1", the second OK replacing the first.

#include "link/cconnectmgr.h"
#include "link/cdlgchannel.h"
#include "link/ctcpclient.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTcpSocket>
#include <QtTest>

// Holds data-driven slots: each `_data` slot fills a table, and QtTest runs its matching slot once
// per row, reading columns with QFETCH or comparing them with QTEST.
class TestDlgChannel : public QObject
{
    Q_OBJECT

private slots:
    void firstState_data();
    void firstState();
    void actions_data();
    void actions();
    void okRegistersNewClient();
};

namespace {

// The enabled states of a channel's controls, as one text in this order:
// switch, IP radio, COM radio, address, port, COM box, baud box
// ("1" enabled, "0" disabled), then "/" and the checked switch and radio.
QString channelState(const CDlgChannel &dlg, int channel)
{
    // Channel 1's widgets have bare object names, while channels 2 to 4 add "_N", so channel 3
    // looks up "edtAddress_3".
    const QString suffix = channel == 1 ? QString() : QStringLiteral("_%1").arg(channel);
    auto w = [&](const char *name) {
        QWidget *widget = dlg.findChild<QWidget *>(QLatin1String(name) + suffix);
        // A missing name stops a debug build here rather than letting the checks below dereference
        // null.
        Q_ASSERT(widget);
        return widget;
    };
    QString s;
    // The loop order fixes each character's position, so "1110011" means the switch and both
    // radios are enabled, address and port are disabled, and the COM and baud boxes are enabled.
    for (const char *name : {"chkSwitch", "rdoIPAdress", "rdoCOM", "edtAddress", "edtPort",
                             "cmbCOM", "cmbBaudRate"})
        s += w(name)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    s += QLatin1Char('/');
    s += static_cast<QCheckBox *>(w("chkSwitch"))->isChecked() ? QLatin1Char('S') : QLatin1Char('-');
    // If neither radio is checked the text ends in "none", which keeps a lost radio choice
    // distinct from either link.
    s += static_cast<QRadioButton *>(w("rdoIPAdress"))->isChecked() ? QStringLiteral("IP")
         : static_cast<QRadioButton *>(w("rdoCOM"))->isChecked()    ? QStringLiteral("COM")
                                                                    : QStringLiteral("none");
    return s;
}

} // namespace

void TestDlgChannel::firstState_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<QString>("state");
    // Only channel 1 starts switched on. The others start with only the switch enabled, yet their
    // COM radio is already checked.
    QTest::newRow("channel 1 on, COM") << 1 << QStringLiteral("1110011/SCOM");
    QTest::newRow("channel 2 off") << 2 << QStringLiteral("1000000/-COM");
    QTest::newRow("channel 3 off") << 3 << QStringLiteral("1000000/-COM");
    QTest::newRow("channel 4 off") << 4 << QStringLiteral("1000000/-COM");
}

void TestDlgChannel::firstState()
{
    CDlgChannel dlg;
    QFETCH(int, channel);
    QTEST(channelState(dlg, channel), "state");
    const QString suffix = channel == 1 ? QString() : QStringLiteral("_%1").arg(channel);
    auto *baud = dlg.findChild<QComboBox *>(QStringLiteral("cmbBaudRate") + suffix);
    // Each channel's baud box starts at 19200 and holds eight rates.
    QCOMPARE(baud->currentText(), QStringLiteral("19200"));
    QCOMPARE(baud->count(), 8);
    QCOMPARE(dlg.findChild<QLineEdit *>(QStringLiteral("edtAddress") + suffix)->contextMenuPolicy(),
             Qt::NoContextMenu);
}

void TestDlgChannel::actions_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<QStringList>("steps");   // "on", "off", "ip", "com"
    QTest::addColumn<QString>("state");

    // Steps run in order on one fresh dialog per row, and only the named channel is touched.
    QTest::newRow("switching on chooses COM") << 2 << QStringList{"on"}
                                              << QStringLiteral("1110011/SCOM");
    QTest::newRow("IP enables address, disables COM")
        << 2 << QStringList{"on", "ip"} << QStringLiteral("1111100/SIP");
    QTest::newRow("back to COM") << 3 << QStringList{"on", "ip", "com"}
                                 << QStringLiteral("1110011/SCOM");
    QTest::newRow("off after IP disables everything but the switch")
        << 1 << QStringList{"ip", "off"} << QStringLiteral("1000000/-IP");
    // Rows 94 and 96 differ only in the last step: switching on again falls back to COM, and a
    // following "ip" click enables the address fields again.
    QTest::newRow("on again: COM chosen, address fields stay off")
        << 4 << QStringList{"on", "ip", "off", "on"} << QStringLiteral("1110011/SCOM");
    QTest::newRow("on again straight after IP keeps address fields on")
        << 1 << QStringList{"ip", "off", "on", "ip"} << QStringLiteral("1111100/SIP");
}

void TestDlgChannel::actions()
{
    CDlgChannel dlg;
    QFETCH(int, channel);
    QFETCH(QStringList, steps);
    const QString suffix = channel == 1 ? QString() : QStringLiteral("_%1").arg(channel);
    auto *chk = dlg.findChild<QCheckBox *>(QStringLiteral("chkSwitch") + suffix);
    auto *ip = dlg.findChild<QRadioButton *>(QStringLiteral("rdoIPAdress") + suffix);
    auto *com = dlg.findChild<QRadioButton *>(QStringLiteral("rdoCOM") + suffix);
    // "on" and "off" go through setChecked, while "ip" and "com" go through click, which emits
    // clicked as a user press would. Any unrecognised step clicks COM.
    for (const QString &step : steps) {
        if (step == QLatin1String("on"))
            chk->setChecked(true);
        else if (step == QLatin1String("off"))
            chk->setChecked(false);
        else if (step == QLatin1String("ip"))
            ip->click();
        else
            com->click();
    }
    // Rows may use channel 1, but this loop checks only channels 2 to 4 for their starting state.
    QTEST(channelState(dlg, channel), "state");
    // The other channels are untouched.
    for (int other = 2; other <= 4; ++other)
        if (other != channel)
            QCOMPARE(channelState(dlg, other), QStringLiteral("1000000/-COM"));
}

void TestDlgChannel::okRegistersNewClient()
{
    CDlgChannel dlg;
    dlg.show();
    // One OK press both hides the dialog and registers a TCP client under "channel1".
    dlg.findChild<QPushButton *>(QStringLiteral("btnOK"))->click();

    QVERIFY(!dlg.isVisible());
    const CConnectInfo *first = CConnectMgr::find(QStringLiteral("channel1"));
    QVERIFY(first && first->tcpClient);
    QCOMPARE(first->linkKind, 2);
    QCOMPARE(first->tcpClient->socket->state(), QAbstractSocket::UnconnectedState);
    // The first client is kept only for its address, to show that the second OK stores a different
    // one.
    CTcpClient *firstClient = first->tcpClient;

    dlg.show();
    dlg.findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
    const CConnectInfo *second = CConnectMgr::find(QStringLiteral("channel1"));
    // The same name is looked up again, so the second OK replaces the entry rather than adding one
    // beside it.
    QVERIFY(second->tcpClient && second->tcpClient != firstClient);

    // Cancel registers nothing.
    dlg.show();
    dlg.findChild<QPushButton *>(QStringLiteral("btnCancel"))->click();
    QVERIFY(!dlg.isVisible());
    // Cancel hides the dialog and leaves the registered entry exactly the one the second OK
    // stored.
    QCOMPARE(CConnectMgr::find(QStringLiteral("channel1")), second);
}

// QTEST_MAIN supplies main(), and the moc include is needed because the Q_OBJECT class is declared
// in this .cpp file.
QTEST_MAIN(TestDlgChannel)
#include "tst_dlgchannel.moc"
