// Sending a programmable button's code by the send settings: the bytes of an
// ASCII or hexadecimal code, through the device link, one TCP connection or
// a serial port (a socat pseudo-terminal pair), and the settings dialog.

#include "devicepeer.h"
#include "modalanswerer.h"
#include "programfolder.h"
#include "ptypair.h"
#include "sqlite3tool.h"

#include "app/cdatabaseproject.h"
#include "app/globals.h"
#include "link/cbasehost.h"
#include "link/ctcpclient.h"
#include "programmable/cdlgprogrammable.h"
#include "programmable/cdlgprogrammable_sender.h"
#include "programmable/keybutton.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSerialPort>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include <functional>
#include <memory>

// Tests how a programmable button's code is turned into bytes and sent through the device link, a
// fresh TCP connection or a serial port, and how the send settings dialog fills
// ProgrammableSendSettings. Each test gets a new program folder and project database from init().
// build() seeds one button and opens CDlgProgrammable. setUp() answers the modal settings dialog,
// and press() clicks the button and samples the tab notice. cleanup() tears things down in an
// order that keeps g_pBaseHost from pointing at a destroyed client.
static void initResourcesOnce()
{
    // init() runs before every test function, so this static flag limits resource registration to
    // the first test.
    static bool done = false;
    if (!done) {
        done = true;
        Q_INIT_RESOURCE(corvexa);
    }
}

using SettingsAction = std::function<void(QWidget *)>;
// Registering the struct lets settingsDialog_data() add a column of ProgrammableSendSettings and
// lets QFETCH read it back.
Q_DECLARE_METATYPE(ProgrammableSendSettings)

class TestProgrammableSend : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void encode_data();
    void encode();
    void deviceLinkGetsCodeBytes_data();
    void deviceLinkGetsCodeBytes();
    void badHexSendsNothing();
    void networkListenerGetsCode();
    void unreachableNetworkIsTold();
    void serialPortGetsCode();
    void settingsDialog_data();
    void settingsDialog();
    void settingsWidgetsOutliveCancel();

private:
    // Seeds user 7, a tab row and one button row holding code, then shows the dialog as that user;
    // call it after init() has created the project file.
    void build(const QString &code);
    // Opens the send settings and lets action answer them.
    void setUp(const SettingsAction &action);
    // Presses the tab's only button; the notice one second into the press.
    QString press();
    // Starts a DevicePeer and connects a CTcpClient to it, then installs that client into
    // g_pBaseHost so device-link sends reach the peer.
    void connectDevice();
    // Finds a child of the settings dialog by object name, so the answering lambdas can reach
    // widgets without holding pointers.
    template <typename T> static T *in(QWidget *w, const char *name) { return w->findChild<T *>(QLatin1String(name)); }

    // The members are reset in cleanup() in a fixed order, not by declaration order, so the dialog
    // goes before the client and the client before the peer.
    std::unique_ptr<ProgramFolder> m_folder;
    std::unique_ptr<CDlgProgrammable> m_dialog;
    std::unique_ptr<DevicePeer> m_peer;
    std::unique_ptr<CTcpClient> m_client;
};

// Points the globals at a fresh temporary folder, so no test sees another test's project file.
void TestProgrammableSend::init()
{
    initResourcesOnce();
    m_folder = std::make_unique<ProgramFolder>();
    g_strAppDir = m_folder->path();
    QDir().mkpath(m_folder->projectFolder());
    g_strProjectFile = m_folder->projectFolder() + QStringLiteral("buttons.QXW");
    // The project database must open at the new path; it is closed at once so the sqlite3 tool in
    // build() writes to a file this test holds no connection to.
    CDataBaseProject db(g_strProjectFile);
    QVERIFY(db.isOpen());
    db.close();
}

void TestProgrammableSend::cleanup()
{
    // The global host must drop the client before m_client is destroyed, or it would keep a
    // pointer to a deleted object.
    g_pBaseHost->setTcpClient(nullptr);
    m_dialog.reset();
    m_client.reset();
    m_peer.reset();
    // Flushes objects queued with deleteLater() while the folder and globals they may use still
    // exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    g_strAppDir.clear();
    m_folder.reset();
}

void TestProgrammableSend::build(const QString &code)
{
    // Single quotes in code are doubled for the SQL literal, so a code such as a'b is stored as
    // 'a''b' and reads back as a'b.
    const Sqlite3Result r = sqlite3(
        g_strProjectFile,
        QStringLiteral("INSERT INTO CUser (user_ID, user_Name) VALUES (7, 'operator');"
                       "INSERT INTO CProgrammable (programmable_UserID, programmable_FromTab) VALUES (7, 'a');"
                       "INSERT INTO CProgrammable VALUES (NULL, 'k', '%1', 7, '2026-01-01', 'a');")
            .arg(QString(code).replace(QLatin1Char('\''), QStringLiteral("''"))));
    QVERIFY2(r.ok, qPrintable(r.errors));
    m_dialog = std::make_unique<CDlgProgrammable>();
    // The user ID 7 matches the seeded CUser and CProgrammable rows, so the dialog shows that
    // user's tab.
    m_dialog->setCurrentUser(7, QStringLiteral("operator"), QStringLiteral("Administrators"));
    m_dialog->show();
    // Waits until the window is exposed, so later mouse clicks reach real widgets.
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
}

void TestProgrammableSend::connectDevice()
{
    m_peer = std::make_unique<DevicePeer>();
    m_client = std::make_unique<CTcpClient>();
    m_client->socket->connectToHost(QHostAddress::LocalHost, m_peer->port());
    // Waits up to 3000 ms for the client side, then for the peer to accept, so the link is up on
    // both ends before any send.
    QVERIFY(m_client->socket->waitForConnected(3000));
    QVERIFY(m_peer->waitForClient());
    g_pBaseHost->setTcpClient(m_client.get());
}

void TestProgrammableSend::setUp(const SettingsAction &action)
{
    // The answerer is armed before the click because the settings dialog is modal and the click
    // returns only after the dialog closes.
    ModalAnswerer answerer;
    answerer.answerWith(action);
    QTest::mouseClick(m_dialog->findChild<QPushButton *>(QStringLiteral("btnAdvancedSetting")), Qt::LeftButton);
    // Fails the test if no modal dialog appeared to be answered.
    QVERIFY(answerer.answered());
}

QString TestProgrammableSend::press()
{
    QLabel *notice = m_dialog->findChild<QLabel *>(QStringLiteral("lblTabNotice"));
    QString seen;
    // The timer is parented to the label, so it is dropped if the label goes away. It can fire
    // only if the click runs an event loop for a second, so an empty result means the press
    // returned sooner.
    QTimer::singleShot(1000, notice, [&seen, notice] { seen = notice->text(); });
    const QList<keyButton *> buttons = m_dialog->findChild<QWidget *>(QStringLiteral("widTab0"))->findChildren<keyButton *>();
    // Returns a text such as "<0 buttons>" so that a wrong button count shows up in the QCOMPARE
    // message.
    if (buttons.size() != 1)
        return QStringLiteral("<%1 buttons>").arg(buttons.size());
    QTest::mouseClick(buttons.first(), Qt::LeftButton);
    return seen;
}

// Each row gives a code, whether it is read as ASCII, whether encoding succeeds and the expected
// bytes; every failing row expects an empty output.
void TestProgrammableSend::encode_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("ascii");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("ascii") << "<01V02.>" << true << true << QByteArray("<01V02.>");
    // In ASCII mode é becomes the single Latin-1 byte 0xE9, not a two-byte UTF-8 sequence.
    QTest::newRow("ascii latin-1") << QStringLiteral("A\u00e9") << true << true << QByteArray("A\xe9");
    QTest::newRow("hex pairs with blanks") << "41 42 0D" << false << true << QByteArray("AB\r");
    QTest::newRow("hex without blanks") << "41420d" << false << true << QByteArray("AB\r");
    // Tabs and blanks between pairs are skipped: ff and 00 give two bytes. The length is given as
    // 2 because a NUL byte would otherwise end the literal.
    QTest::newRow("hex high byte and tabs") << "\tff\t00 " << false << true << QByteArray("\xff\x00", 2);
    QTest::newRow("hex not a digit") << "4G" << false << false << QByteArray();
    QTest::newRow("hex odd digit") << "414" << false << false << QByteArray();
    // A blank may separate pairs but not the two digits of one pair, and a 0x prefix is rejected
    // because x is not a hex digit.
    QTest::newRow("hex blank inside a pair") << "4 1" << false << false << QByteArray();
    QTest::newRow("hex prefix") << "0x41" << false << false << QByteArray();
}

void TestProgrammableSend::encode()
{
    QFETCH(QString, code);
    QFETCH(bool, ascii);
    QFETCH(bool, ok);
    QFETCH(QByteArray, bytes);
    // The output starts non-empty, so the test shows that encode() replaces it with the exact
    // bytes, or empties it on failure.
    QByteArray out("junk");
    QCOMPARE(ProgrammableSender::encode(code, ascii, out), ok);
    QCOMPARE(out, bytes);
}

void TestProgrammableSend::deviceLinkGetsCodeBytes_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("hex");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("ascii") << "<01V02.>" << false << QByteArray("<01V02.>");
    QTest::newRow("hexadecimal") << "41 42 0D" << true << QByteArray("AB\r");
    QTest::newRow("hexadecimal high bytes") << "80 FF" << true << QByteArray("\x80\xff");
}

void TestProgrammableSend::deviceLinkGetsCodeBytes()
{
    QFETCH(QString, code);
    QFETCH(bool, hex);
    QFETCH(QByteArray, bytes);
    connectDevice();
    build(code);
    // ASCII is the default, so only the hexadecimal rows open the settings dialog.
    if (hex)
        setUp([](QWidget *d) {
            in<QRadioButton>(d, "rdoHexadecimal")->setChecked(true);
            in<QPushButton>(d, "btnOK")->click();
        });
    QCOMPARE(m_dialog->sendSettings().ascii, !hex);
    // The press must report the in-progress notice, not a failure.
    QCOMPARE(press(), QStringLiteral("正在发送..."));
    // Gives the peer 200 ms to receive the bytes before they are compared.
    DevicePeer::pump(200);
    QCOMPARE(m_peer->received(), bytes);
}

// The code 4G fails hex encoding, so the notice names the offending code and the device link gets
// no bytes.
void TestProgrammableSend::badHexSendsNothing()
{
    connectDevice();
    build(QStringLiteral("4G"));
    setUp([](QWidget *d) {
        in<QRadioButton>(d, "rdoHexadecimal")->setChecked(true);
        in<QPushButton>(d, "btnOK")->click();
    });
    QCOMPARE(press(), QStringLiteral("发送失败：发码内容不是十六进制数据：4G"));
    DevicePeer::pump(200);
    QCOMPARE(m_peer->received(), QByteArray());
}

// A local server stands in as the network target; its lambdas collect every byte and note when the
// sender closes the connection.
void TestProgrammableSend::networkListenerGetsCode()
{
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    QByteArray received;
    bool closed = false;
    connect(&server, &QTcpServer::newConnection, this, [&] {
        QTcpSocket *s = server.nextPendingConnection();
        connect(s, &QTcpSocket::readyRead, this, [&received, s] { received += s->readAll(); });
        connect(s, &QTcpSocket::disconnected, this, [&closed] { closed = true; });
    });
    connectDevice();   // the device link must stay silent
    build(QStringLiteral("<01V02.>"));
    const QString port = QString::number(server.serverPort());
    setUp([port](QWidget *d) {
        in<QPushButton>(d, "btnSelectNET")->click();
        in<QLineEdit>(d, "edtAdviceIPAddress")->setText(QStringLiteral("127.0.0.1"));
        in<QLineEdit>(d, "edtPort")->setText(port);
        in<QPushButton>(d, "btnOK")->click();
    });
    // Clicking btnSelectNET and OK must store the network choice before anything is sent.
    QCOMPARE(m_dialog->sendSettings().portChoice, int(ProgrammableSendSettings::Network));
    QCOMPARE(press(), QStringLiteral("正在发送..."));
    // QTRY_COMPARE polls with the event loop running, so bytes arriving after press() returns are
    // still seen.
    QTRY_COMPARE(received, QByteArray("<01V02.>"));
    QTRY_VERIFY(closed);   // one connection per press
    QCOMPARE(m_peer->received(), QByteArray());
}

void TestProgrammableSend::unreachableNetworkIsTold()
{
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    const QString port = QString::number(server.serverPort());
    server.close();   // nothing listens there now
    build(QStringLiteral("X"));
    setUp([port](QWidget *d) {
        in<QPushButton>(d, "btnSelectNET")->click();
        in<QLineEdit>(d, "edtAdviceIPAddress")->setText(QStringLiteral("127.0.0.1"));
        in<QLineEdit>(d, "edtPort")->setText(port);
        in<QPushButton>(d, "btnOK")->click();
    });
    QCOMPARE(press(), QStringLiteral("发送失败：无法连接到 127.0.0.1:%1").arg(port));
}

void TestProgrammableSend::serialPortGetsCode()
{
    PtyPair pty;
    // The test is skipped rather than failed where the pseudo-terminal pair cannot be started.
    if (!pty.start())
        QSKIP("socat is not available");
    QSerialPort device(pty.deviceSide());
    QVERIFY(device.open(QIODevice::ReadWrite));
    build(QStringLiteral("41 42 0D"));
    const QString path = pty.programSideTarget();
    // The program side's path is typed into the editable port box. Hexadecimal mode turns 41 42 0D
    // into the three bytes A, B and carriage return.
    setUp([path](QWidget *d) {
        in<QPushButton>(d, "btnSelectCOM")->click();
        in<QComboBox>(d, "cmbCom")->setCurrentText(path);
        in<QComboBox>(d, "cmbBaudRate")->setCurrentText(QStringLiteral("115200"));
        in<QRadioButton>(d, "rdoHexadecimal")->setChecked(true);
        in<QPushButton>(d, "btnOK")->click();
    });
    QCOMPARE(m_dialog->sendSettings().firstValue, path);
    QCOMPARE(m_dialog->sendSettings().secondValue, QStringLiteral("115200"));
    QCOMPARE(press(), QStringLiteral("正在发送..."));
    QByteArray received;
    // Serial data may arrive in pieces, so reads are gathered until at least three bytes are in,
    // then compared exactly.
    QTRY_VERIFY((received += device.readAll()).size() >= 3);
    QCOMPARE(received, QByteArray("AB\r"));
}

// Each row lists object names clicked in order, plus the step typeCom, which types a serial path,
// and the settings expected afterwards.
void TestProgrammableSend::settingsDialog_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<ProgrammableSendSettings>("expected");
    ProgrammableSendSettings none;
    ProgrammableSendSettings hexNone = none;
    hexNone.ascii = false;
    ProgrammableSendSettings net;
    net.portChoice = ProgrammableSendSettings::Network;
    net.firstValue = QStringLiteral("192.168.1.100");
    net.secondValue = QStringLiteral("6666");
    ProgrammableSendSettings com;
    com.portChoice = ProgrammableSendSettings::Serial;
    com.firstValue = QStringLiteral("/dev/pts/99");
    com.secondValue = QStringLiteral("9600");
    QTest::newRow("OK, no choice") << QStringList{"btnOK"} << none;
    QTest::newRow("hexadecimal, OK") << QStringList{"rdoHexadecimal", "btnOK"} << hexNone;
    QTest::newRow("network defaults") << QStringList{"btnSelectNET", "btnOK"} << net;
    QTest::newRow("serial typed path") << QStringList{"btnSelectCOM", "typeCom", "btnOK"} << com;
    // Cancel throws away both the network choice and the hexadecimal mode, leaving the defaults.
    QTest::newRow("hexadecimal, Cancel") << QStringList{"btnSelectNET", "rdoHexadecimal", "btnCancel"} << none;
    QTest::newRow("close button resets") << QStringList{"btnSelectCOM", "btnCloseDialog"} << none;
}

void TestProgrammableSend::settingsDialog()
{
    QFETCH(QStringList, steps);
    QFETCH(ProgrammableSendSettings, expected);
    build(QStringLiteral("X"));
    setUp([steps](QWidget *d) {
        for (const QString &step : steps) {
            if (step == QLatin1String("typeCom"))
                in<QComboBox>(d, "cmbCom")->setCurrentText(QStringLiteral("/dev/pts/99"));
            else
                d->findChild<QAbstractButton *>(step)->click();
        }
    });
    const ProgrammableSendSettings got = m_dialog->sendSettings();
    // The four fields are compared one by one, so a failure names the field that differs.
    QCOMPARE(got.ascii, expected.ascii);
    QCOMPARE(got.portChoice, expected.portChoice);
    QCOMPARE(got.firstValue, expected.firstValue);
    QCOMPARE(got.secondValue, expected.secondValue);
}

// After a network choice and a Cancel, the fields still show the network
// choice, yet OK without choosing again gives no port.
void TestProgrammableSend::settingsWidgetsOutliveCancel()
{
    build(QStringLiteral("X"));
    setUp([](QWidget *d) {
        in<QPushButton>(d, "btnSelectNET")->click();
        in<QPushButton>(d, "btnCancel")->click();
    });
    // The first setUp() cancels after choosing network. The second reads whether the address field
    // is still enabled from that choice, then presses OK without choosing again.
    bool addressEnabled = false;
    setUp([&addressEnabled](QWidget *d) {
        addressEnabled = in<QLineEdit>(d, "edtAdviceIPAddress")->isEnabled();
        in<QPushButton>(d, "btnOK")->click();
    });
    QVERIFY(addressEnabled);
    QCOMPARE(m_dialog->sendSettings().portChoice, int(ProgrammableSendSettings::None));
    QCOMPARE(m_dialog->sendSettings().firstValue, QString());
}

// QTEST_MAIN supplies main(), and the moc include is needed because the Q_OBJECT class is declared
// in this .cpp file.
QTEST_MAIN(TestProgrammableSend)
#include "tst_programmablesend.moc"
