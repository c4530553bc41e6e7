// The network settings dialog against a device on this machine: the set
// commands of both cards in their order and pauses, the log records, the
// refusals that send and log nothing, Config.ini written only for settings
// the device receives, the preview tiles stopped and restarted once after
// the last port change, the two defaults, the dropped link and the red
// reboot notice, the preview fields that follow the link's card type,
// dragging and the language change. Every run of the connection dialog is
// answered with Cancel or goes to 127.0.0.1.

#include "helper_devicelink.h"
#include "helper_mainwindow.h"

#include "app/cdlginputormessage.h"
#include "app/configkeys.h"
#include "app/globals.h"
#include "link/cdlgcommunicate.h"
#include "maintenance/cdlgipsetting.h"
#include "mainwindow/widget.h"
#include "preview/cvideopreviewitem.h"
#include "preview/cvideopreviewwidget.h"

#include "devicepeer.h"
#include "modalanswerer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

#include <memory>

namespace {

// The log's name is relative: it is opened in the working directory, which init moves to the
// fixture's folder, so the existence checks and record counts see only the log of the current
// test.
const char kLogName[] = "IPSetting.txt";

// What a message box showed, read before it was answered.
struct BoxSeen {
    // Set as soon as a box reaches the answer, so a test can tell "no box came" from "a box with
    // an empty text".
    bool came = false;
    QString title;
    QString text;
    // The label's style sheet, kept so the reboot notice can be compared with its red colour
    // string.
    QString textStyle;
};

// Reads the box and clicks one of its buttons ("btnOK" Yes, "btnCancel").
ModalAnswerer::Action readAndClick(BoxSeen *seen, const QString &button)
{
    // The lambda holds the pointer, not a copy: the BoxSeen must outlive the answer, and each test
    // keeps it on its stack until after the click that opens the box has returned.
    return [seen, button](QWidget *dialog) {
        seen->came = true;
        seen->title = dialog->windowTitle();
        // Only CDlgInputOrMessage boxes have a message label; for any other window the title is
        // taken while text and style keep their earlier values.
        if (auto *box = qobject_cast<CDlgInputOrMessage *>(dialog)) {
            seen->text = box->messageLabel()->text();
            seen->textStyle = box->messageLabel()->styleSheet();
        }
        // The click comes last, so everything is read while the box still shows.
        ModalAnswerer::clickObject(button)(dialog);
    };
}

// The expected warning for a refused control-card field; the default branch stands for the
// hardware field, matching the default branch of the refusal test's switch.
QString controlMessage(int field)
{
    // The IP and gateway examples follow kFactoryAddress, so these texts change with that
    // constant; the mask and MAC examples are fixed text.
    const QString example = QString::fromLatin1(CDlgCommunicate::kFactoryAddress);
    switch (field) {
    case CDlgIPSetting::IP:
        return "Control Card(ZKRO_Con)IP address must be four digit split by point, for example: "
               + example;
    case CDlgIPSetting::Port:
        return QStringLiteral("Control Card(ZKRO_Con) port must between 2000 and 60000，please retype");
    case CDlgIPSetting::Gateway:
        return "Control Card(ZKRO_Con)gateway must be four digit split by point, for example: " + example;
    case CDlgIPSetting::Subnet:
        return QStringLiteral(
            "Control Card(ZKRO_Con)mask must be four digit split by point,for example: 255.255.255.0");
    default:
        return QStringLiteral(
            "Control Card(ZKRO_Con)mac must be six digit split by colon,for example:ca:34:3d:85:8e:2b");
    }
}

// The preview card's counterpart; here only the IP example follows kFactoryAddress, and the
// gateway example is fixed text.
QString previewMessage(int field)
{
    switch (field) {
    case CDlgIPSetting::IP:
        return "Preview Card(ZKRO-PR LINK)IP must be four digit split by point,for example:"
               + QString::fromLatin1(CDlgCommunicate::kFactoryAddress);
    case CDlgIPSetting::Port:
        return QStringLiteral("Preview Card(ZKRO-PR LINK)port must between 2000 and 60000，please retype");
    case CDlgIPSetting::Gateway:
        return QStringLiteral(
            "Preview Card(ZKRO-PR LINK)gateway must be four digit split by point,for example:192.168.1.1");
    case CDlgIPSetting::Subnet:
        return QStringLiteral(
            "Preview Card(ZKRO-PR LINK)mask must be four digit split by point,for example:255.255.255.0");
    default:
        return QStringLiteral(
            "Preview Card(ZKRO-PR LINK)mac must be six digit split by colon,for example:ca:34:3d:85:8e:2b");
    }
}

// The Information box's text when Apply is clicked on either card while no device is connected.
const QString kNoConnection = QStringLiteral(
    "No connection to the host devices, to IP Settings!Please connect host devices.");

} // namespace

// QtTest runs each private slot as one test, with init before it and cleanup after it, and runs a
// slot once per row of its *_data table.
class TestIPSetting : public QObject
{
    Q_OBJECT

private slots:
    // Records the directory once, so cleanup can restore it after each test has moved into its own
    // fixture folder.
    void initTestCase();
    void init();
    void cleanup();

    void controlCardApplyFromTheDeviceReplies();
    void controlCardPortBoundsPass_data();
    void controlCardPortBoundsPass();
    void refusalsSendAndWriteNothing_data();
    void refusalsSendAndWriteNothing();
    void applyWithoutLinkSendsNothing_data();
    void applyWithoutLinkSendsNothing();
    void previewNewPortRestartsOnce20sLaterAfterNo();
    void previewYesConnectsAtTheNewAddress();
    void previewSamePortLeavesTheTiles();
    void restartComesOnceAfterTheLastChange();
    void previewDefaultWithFactoryPortLeavesTheTiles();
    void controlDefaultSendsItsZeroByte_data();
    void controlDefaultSendsItsZeroByte();
    void previewFieldsFollowTheLinkCardType();
    void dragsOnTheBackgroundOnly();
    void languageChange();

private:
    // Each helper goes through the main window on every call, because init builds a new main
    // window for each test and each data row.
    Widget &widget() const { return m_fixture->widget(); }
    CDlgIPSetting *dlg() const { return widget().getIPSettingDialog(); }
    CDlgCommunicate *link() const { return widget().dlgCommunicate(); }
    // Looks up by object name among all the dialog's descendants, so names such as "ip1" or
    // "port2" must be unique within the dialog.
    QLineEdit *edit(const QString &name) const { return dlg()->findChild<QLineEdit *>(name); }
    QPushButton *button(const QString &name) const { return dlg()->findChild<QPushButton *>(name); }

    // Connects to the peer without the connect's own preview stop and restart.
    bool connectPeer(DevicePeer &peer);
    // Connects and lets the device say that the link runs through the preview card.
    bool connectPreviewCard(DevicePeer &peer);
    // Shown without modality: the boxes it opens are the only modal windows.
    void showDialog();
    // Goes through the dialog's setters rather than the line edits; for the preview card
    // setNetPort also sets knownPreviewPort, which typing into "port2" does not.
    void fill(bool previewCard, const QString &ip, const QString &port, const QString &gateway,
              const QString &mask, const QString &mac);
    // The tiles with their players, started as at start-up.
    QList<const void *> startTiles();
    // One pointer per tile, null where a tile has no player; the lists are compared as identities,
    // so an equal list means the same player objects survived.
    QList<const void *> tilePlayers() const;

    // Empty when the log does not exist, so a missing log and an empty one read the same here.
    QByteArray logBytes() const;
    // The texts of the log's records; fails when a byte lies outside a record.
    QStringList logRecords() const;
    QByteArray configBytes() const;
    // The arrival time of each command at the peer, in order (-1 when missing).
    static QList<qint64> arrivals(const DevicePeer &peer, const QList<QByteArray> &commands);
    // A peer whose port the dialog accepts (2000 to 60000).
    static std::unique_ptr<DevicePeer> peerOnAcceptedPort();

    // Made in init and reset in cleanup: every test function and every data row gets a fresh main
    // window and folder.
    std::unique_ptr<MainWindowFixture> m_fixture;
    QString m_startDir;
};

void TestIPSetting::initTestCase()
{
    m_startDir = QDir::currentPath();
}

void TestIPSetting::init()
{
    m_fixture = std::make_unique<MainWindowFixture>();
    // The log goes to the working directory: the test's own folder.
    QVERIFY(QDir::setCurrent(m_fixture->folder().path()));
    m_fixture->folder().writeConfig(ConfigKey::NetIp, QStringLiteral("127.0.0.1"));
    m_fixture->folder().writeConfig(ConfigKey::NetPort, QStringLiteral("6666"));
}

void TestIPSetting::cleanup()
{
    dlg()->hide();
    link()->disconnectDevice();
    // The working directory goes back before the fixture is released, so the fixture's folder is
    // no longer the current directory at that point.
    QDir::setCurrent(m_startDir);
    m_fixture.reset();
}

bool TestIPSetting::connectPeer(DevicePeer &peer)
{
    // Set before the connect, so the link's remembered port is the port this peer picked for
    // itself.
    link()->lastNetPort = peer.port();
    const bool up = connectToAnsweringDevice(*m_fixture, peer);
    // Stopping replayTimer right after the connect cancels the preview restart the connect itself
    // arranges; otherwise tests that count si_RePlayVideo would see an extra restart.
    link()->replayTimer->stop();
    return up;
}

bool TestIPSetting::connectPreviewCard(DevicePeer &peer)
{
    if (!connectPeer(peer))
        return false;
    // The device's card-type message; the preview fields and the preview card's Apply become
    // enabled once it arrives, as previewFieldsFollowTheLinkCardType checks.
    peer.send("<CardTyep:Preview>");
    QElapsedTimer waited;
    waited.start();
    // The message comes in asynchronously, so events are pumped in 20 ms steps for at most 5 s.
    while (!dlg()->isPreviewCardEnabled() && waited.elapsed() < 5000)
        DevicePeer::pump(20);
    // Cleared so that later exact comparisons of peer.received() see only the commands of the step
    // under test.
    peer.clearReceived();
    // Read again rather than taken from the loop, so false means the 5 s ran out.
    return dlg()->isPreviewCardEnabled();
}

void TestIPSetting::showDialog()
{
    // Hidden first because Qt applies a change of modality only when the window is shown again.
    dlg()->hide();
    dlg()->setModal(false);
    dlg()->show();
}

void TestIPSetting::fill(bool previewCard, const QString &ip, const QString &port,
                         const QString &gateway, const QString &mask, const QString &mac)
{
    dlg()->setNetIP(previewCard, ip);
    dlg()->setNetPort(previewCard, port);
    dlg()->setNetGateway(previewCard, gateway);
    dlg()->setNetSubnet(previewCard, mask);
    dlg()->setNetHardware(previewCard, mac);
}

QList<const void *> TestIPSetting::tilePlayers() const
{
    QList<const void *> players;
    for (const CVideoPreviewItem *tile : widget().getVideoPreviewWidget()->items())
        players.append(tile->player());
    return players;
}

QList<const void *> TestIPSetting::startTiles()
{
    widget().initVideoPreview();
    QElapsedTimer waited;
    waited.start();
    // Tiles get their players asynchronously; this waits up to 5 s until no tile reports null, and
    // returns whatever is there at the end.
    while (tilePlayers().contains(nullptr) && waited.elapsed() < 5000)
        DevicePeer::pump(20);
    return tilePlayers();
}

QByteArray TestIPSetting::logBytes() const
{
    QFile file(QString::fromLatin1(kLogName));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList TestIPSetting::logRecords() const
{
    static const QRegularExpression record(
        QStringLiteral("\\r\\n\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d :([^\\r\\n]*)\\r\\n"));
    // Latin-1 maps each byte to one character, so match offsets are byte offsets into the file.
    const QString text = QString::fromLatin1(logBytes());
    QStringList texts;
    int at = 0;
    QRegularExpressionMatchIterator it = record.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // Records must abut: if a match starts past the end of the previous one, the bytes in
        // between belong to no record, and a one-element list naming that offset is returned so
        // that QCOMPARE prints it.
        if (m.capturedStart() != at)
            return {QStringLiteral("<bytes outside a record at %1>").arg(at)};
        texts.append(m.captured(1));
        at = m.capturedEnd();
    }
    // Catches trailing bytes, and also a non-empty log with no record at all, where at stays 0; an
    // empty or missing log gives an empty list.
    if (at != text.size())
        return {QStringLiteral("<bytes outside a record at %1>").arg(at)};
    return texts;
}

QByteArray TestIPSetting::configBytes() const
{
    QFile file(m_fixture->folder().configPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

QList<qint64> TestIPSetting::arrivals(const DevicePeer &peer, const QList<QByteArray> &commands)
{
    // The chunks are joined so that a command split across two chunks is still found; it gets the
    // time of the chunk whose addition made the match appear, which is the chunk holding its last
    // byte.
    QByteArray all;
    QList<qint64> times;
    int from = 0;
    for (const DevicePeer::Chunk &chunk : peer.chunks()) {
        all += chunk.bytes;
        while (times.size() < commands.size()) {
            // Each search starts after the previous match, so commands are found only in the given
            // order. For "<#A>" and "<#B>" both sent in one chunk at 500 ms, both get 500.
            const int at = all.indexOf(commands.at(times.size()), from);
            if (at < 0)
                break;
            from = at + commands.at(times.size()).size();
            times.append(chunk.msecs);
        }
    }
    // Commands never found are padded with -1, so the result always has one entry per command.
    while (times.size() < commands.size())
        times.append(-1);
    return times;
}

std::unique_ptr<DevicePeer> TestIPSetting::peerOnAcceptedPort()
{
    // A DevicePeer picks its own port; up to 50 fresh peers are tried until one lies within
    // kMinPort..kMaxPort, and each rejected one is destroyed at the end of its iteration.
    for (int attempt = 0; attempt < 50; ++attempt) {
        auto peer = std::make_unique<DevicePeer>();
        if (peer->port() >= CDlgIPSetting::kMinPort && peer->port() <= CDlgIPSetting::kMaxPort)
            return peer;
    }
    // After 50 misses the caller gets nullptr and fails its QVERIFY.
    return nullptr;
}

// ---- Control card ------------------------------------------------------------------------

void TestIPSetting::controlCardApplyFromTheDeviceReplies()
{
    DevicePeer peer;
    QVERIFY(connectPeer(peer));
    // Each addReply pairs a query with the answer the peer sends back when that query arrives.
    peer.addReply("<^SPORT>", "<SPORT:6000>");
    peer.addReply("<^SIPR>", "<SIPR:10.0.0.2>");
    peer.addReply("<^SUBR>", "<SUBR:255.255.255.0>");
    peer.addReply("<^GAR>", "<GAR:10.0.0.1>");
    // The hardware reply is six dotted decimal numbers; the dialog shows them as upper-case hex
    // pairs joined by colons: 202→CA, 52→34, 61→3D, 133→85, 142→8E, 43→2B.
    peer.addReply("<^SHAR>", "<SHAR:202.52.61.133.142.43>");
    // After this click the dialog asks the device for its values; the answers arrive
    // asynchronously, hence the QTRY checks on the first two fields.
    m_fixture->button(QStringLiteral("ipSettingButton"))->click();
    QTRY_COMPARE(edit("mac1")->text(), QStringLiteral("CA:34:3D:85:8E:2B"));
    QTRY_COMPARE(edit("ip1")->text(), QStringLiteral("10.0.0.2"));
    QCOMPARE(edit("port1")->text(), QStringLiteral("6000"));
    QCOMPARE(edit("gateway1")->text(), QStringLiteral("10.0.0.1"));
    QCOMPARE(edit("mask1")->text(), QStringLiteral("255.255.255.0"));
    showDialog();
    DevicePeer::pump(100);
    // Cleared so the exact comparison below sees only what Apply sends.
    peer.clearReceived();

    BoxSeen seen;
    ModalAnswerer answerer;
    // Armed before the click, because the click does not return until the box has been answered.
    answerer.answerWith(readAndClick(&seen, QStringLiteral("btnOK")), 10000);
    // Taken from the peer's clock, the same clock that stamps chunk.msecs.
    const qint64 clicked = peer.elapsed();
    button("btnApply1")->click();

    // Four commands in this order; the hardware field is not sent. join() puts them side by side
    // with no separator.
    const QList<QByteArray> commands = {"<#SIPR10.0.0.2>", "<#SPORT6000>", "<#GAR10.0.0.1>",
                                        "<#SUBR255.255.255.0>"};
    QCOMPARE(peer.received(), commands.join());
    const QList<qint64> times = arrivals(peer, commands);
    // Each command goes out after the pause that follows the one before.
    for (int i = 1; i < times.size(); ++i) {
        // Command i+1 must come at least i pauses after the click, with 1 ms allowed for rounding;
        // the second check allows neighbours 100 ms less than a pause. With a 1000 ms pause the
        // third command may come no earlier than 1999 ms.
        QVERIFY2(times.at(i) - clicked >= i * CDlgIPSetting::kSendPauseMs - 1,
                 qPrintable(QStringLiteral("command %1 came %2 ms after the click")
                                .arg(i + 1)
                                .arg(times.at(i) - clicked)));
        QVERIFY2(times.at(i) - times.at(i - 1) >= CDlgIPSetting::kSendPauseMs - 100,
                 qPrintable(QStringLiteral("commands %1 and %2 only %3 ms apart")
                                .arg(i)
                                .arg(i + 1)
                                .arg(times.at(i) - times.at(i - 1))));
    }
    // A header and then one record per sent field; the control card's header ends in a space and
    // its values follow the colon directly, unlike the preview card's records.
    QCOMPARE(logRecords(), QStringList({QStringLiteral("Control Card network information : "),
                                        QStringLiteral("Control Card IP:10.0.0.2"),
                                        QStringLiteral("Control Card Port:6000"),
                                        QStringLiteral("Control Card Gateway:10.0.0.1"),
                                        QStringLiteral("Control Card mask:255.255.255.0")}));

    // The device restarts with the new settings: the link goes, and the operator is told in red.
    QVERIFY(seen.came);
    QCOMPARE(seen.title, QStringLiteral("Information"));
    QCOMPARE(seen.text, QStringLiteral("Control Card(ZKRO_Con)IP set succeed，it's need to reboot to "
                                       "apply this changes。"));
    QCOMPARE(seen.textStyle, QStringLiteral("color: rgb(255, 0, 0);"));
    // After the Yes the application's link flag drops, and the peer then sees its client leave.
    QVERIFY(!g_bConnected);
    QTRY_VERIFY(!peer.hasClient());
    QVERIFY(!dlg()->isVisible());
    // After the whole apply, both of the card's buttons are back in their idle text and state.
    QCOMPARE(button("btnApply1")->text(), QStringLiteral("Apply"));
    QVERIFY(button("btnApply1")->isEnabled());
    QVERIFY(button("btnIPSettingDefault1")->isEnabled());
    // Config.ini keeps the address of the preview card.
    QCOMPARE(m_fixture->folder().readConfig(ConfigKey::NetIp).toString(), QStringLiteral("127.0.0.1"));

    // A second apply appends its records after the first five.
    DevicePeer again;
    // A new peer, because the first one's link was dropped by the apply.
    QVERIFY(connectPeer(again));
    showDialog();
    answerer.answerWith(ModalAnswerer::clickObject(QStringLiteral("btnOK")), 10000);
    button("btnApply1")->click();
    // Ten records: the log is appended to, five records per control-card apply.
    QCOMPARE(logRecords().size(), 10);
}

void TestIPSetting::controlCardPortBoundsPass_data()
{
    QTest::addColumn<QString>("port");
    // Both bounds are inclusive: 2000 and 60000 must pass.
    QTest::newRow("lowest") << QStringLiteral("2000");
    QTest::newRow("highest") << QStringLiteral("60000");
}

void TestIPSetting::controlCardPortBoundsPass()
{
    QFETCH(QString, port);
    DevicePeer peer;
    QVERIFY(connectPeer(peer));
    fill(false, QStringLiteral("10.0.0.2"), port, QStringLiteral("10.0.0.1"),
         QStringLiteral("255.255.255.0"), QStringLiteral("ca:34:3d:85:8e:2b"));
    showDialog();
    BoxSeen seen;
    ModalAnswerer answerer;
    answerer.answerWith(readAndClick(&seen, QStringLiteral("btnOK")), 10000);
    button("btnApply1")->click();
    // The port text goes into the SPORT command unchanged.
    QVERIFY(peer.received().contains("<#SPORT" + port.toLatin1() + ">"));
    QVERIFY(seen.text.contains(QLatin1String("set succeed")));
}

// ---- Refusals ------------------------------------------------------------------------------

void TestIPSetting::refusalsSendAndWriteNothing_data()
{
    QTest::addColumn<bool>("previewCard");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");

    // Stored as plain ints because the column is int; the test casts them back to
    // CDlgIPSetting::Field.
    const int ip = CDlgIPSetting::IP;
    const int port = CDlgIPSetting::Port;
    const int gateway = CDlgIPSetting::Gateway;
    const int mask = CDlgIPSetting::Subnet;
    const int mac = CDlgIPSetting::Hardware;
    // Each row puts one bad value into an otherwise valid form, so the warning must name exactly
    // that field.
    QTest::newRow("control port above 60000") << false << port << "60001";
    QTest::newRow("control port 0") << false << port << "0";
    QTest::newRow("control port not a number") << false << port << "abc";
    QTest::newRow("control port below 2000") << false << port << "1999";
    QTest::newRow("control IP part above 255") << false << ip << "10.0.0.256";
    QTest::newRow("control IP of letters") << false << ip << "a.b.c.d";
    QTest::newRow("control IP with an empty part") << false << ip << "10..0.2";
    QTest::newRow("control IP of three parts") << false << ip << "10.0.2";
    QTest::newRow("control IP of five parts") << false << ip << "10.0.0.0.2";
    QTest::newRow("control IP empty") << false << ip << "";
    QTest::newRow("control gateway of three parts") << false << gateway << "10.0.1";
    QTest::newRow("control mask part above 255") << false << mask << "255.255.256.0";
    QTest::newRow("control MAC empty") << false << mac << "";
    QTest::newRow("control MAC not colon-separated") << false << mac << "ca-34-3d-85-8e-2b";
    QTest::newRow("preview IP part above 255") << true << ip << "10.0.0.256";
    QTest::newRow("preview port not a number") << true << port << "abc";
    QTest::newRow("preview port above 60000") << true << port << "60001";
    QTest::newRow("preview gateway of three parts") << true << gateway << "10.0.1";
    QTest::newRow("preview mask of letters") << true << mask << "a.b.c.d";
    QTest::newRow("preview MAC empty") << true << mac << "";
}

// Nothing goes to the device, nothing to the log and nothing to Config.ini;
// the dialog stays open with its buttons back.
void TestIPSetting::refusalsSendAndWriteNothing()
{
    QFETCH(bool, previewCard);
    QFETCH(int, field);
    QFETCH(QString, text);

    DevicePeer peer;
    // Preview rows first need the card-type message, since the preview fields and the preview
    // card's Apply are disabled until it comes.
    QVERIFY(previewCard ? connectPreviewCard(peer) : connectPeer(peer));
    fill(previewCard, QStringLiteral("10.0.0.2"), QStringLiteral("7000"), QStringLiteral("10.0.0.1"),
         QStringLiteral("255.255.255.0"), QStringLiteral("ca:34:3d:85:8e:2b"));
    // The default branch stands for Hardware, the only field left.
    switch (field) {
    case CDlgIPSetting::IP: dlg()->setNetIP(previewCard, text); break;
    case CDlgIPSetting::Port: dlg()->setNetPort(previewCard, text); break;
    case CDlgIPSetting::Gateway: dlg()->setNetGateway(previewCard, text); break;
    case CDlgIPSetting::Subnet: dlg()->setNetSubnet(previewCard, text); break;
    default: dlg()->setNetHardware(previewCard, text); break;
    }
    // Only the preview card stops the tiles: the control card's rows need none.
    const QList<const void *> players = previewCard ? startTiles() : tilePlayers();
    showDialog();
    // The snapshot is taken before the click, so any write by the refused apply would show.
    const QByteArray config = configBytes();
    QSignalSpy restarts(widget().getVideoPreviewWidget(), &CVideoPreviewWidget::si_RePlayVideo);

    BoxSeen seen;
    ModalAnswerer answerer;
    // No second argument here, unlike the other answers in this file.
    answerer.answerWith(readAndClick(&seen, QStringLiteral("btnOK")));
    const QString apply = previewCard ? QStringLiteral("btnApply2") : QStringLiteral("btnApply1");
    button(apply)->click();
    QVERIFY(seen.came);
    QCOMPARE(seen.title, QStringLiteral("Warning"));
    QCOMPARE(seen.text, previewCard ? previewMessage(field) : controlMessage(field));

    // A first command would have gone out at once, before any pause.
    DevicePeer::pump(300);
    QCOMPARE(peer.received(), QByteArray());
    QVERIFY(!QFile::exists(QString::fromLatin1(kLogName)));
    QCOMPARE(configBytes(), config);
    QCOMPARE(tilePlayers(), players);
    // No restart waits, since nothing was sent and the port never reached the device.
    QVERIFY(!dlg()->isPreviewRestartPending());
    QCOMPARE(restarts.count(), 0);
    QVERIFY(dlg()->isVisible());
    // A refusal keeps the link.
    QVERIFY(g_bConnected);
    const QString byDefault =
        previewCard ? QStringLiteral("btnIPSettingDefault2") : QStringLiteral("btnIPSettingDefault1");
    QCOMPARE(button(apply)->text(), QStringLiteral("Apply"));
    QVERIFY(button(apply)->isEnabled());
    QVERIFY(button(byDefault)->isEnabled());
    // The fields stay as typed.
    QCOMPARE(dlg()->fieldText(previewCard, CDlgIPSetting::Field(field)), text);
}

void TestIPSetting::applyWithoutLinkSendsNothing_data()
{
    QTest::addColumn<bool>("previewCard");
    QTest::newRow("control card") << false;
    QTest::newRow("preview card") << true;
}

void TestIPSetting::applyWithoutLinkSendsNothing()
{
    QFETCH(bool, previewCard);
    DevicePeer peer;
    QVERIFY(previewCard ? connectPreviewCard(peer) : connectPeer(peer));
    fill(previewCard, QStringLiteral("10.0.0.2"), QStringLiteral("7000"), QStringLiteral("10.0.0.1"),
         QStringLiteral("255.255.255.0"), QStringLiteral("ca:34:3d:85:8e:2b"));
    showDialog();
    // The link drops after the form is filled and shown, so Apply meets a dialog that looks ready
    // but has no device.
    link()->disconnectDevice();
    // Waits until the peer has seen the close, so the apply cannot race the disconnect.
    QTRY_VERIFY(!peer.hasClient());
    const QByteArray config = configBytes();

    BoxSeen seen;
    ModalAnswerer answerer;
    answerer.answerWith(readAndClick(&seen, QStringLiteral("btnOK")));
    const QString apply = previewCard ? QStringLiteral("btnApply2") : QStringLiteral("btnApply1");
    button(apply)->click();
    QCOMPARE(seen.text, kNoConnection);
    QCOMPARE(seen.title, QStringLiteral("Information"));
    QVERIFY(!QFile::exists(QString::fromLatin1(kLogName)));
    QCOMPARE(configBytes(), config);
    // For the preview row, fill's setNetPort already set 7000; the control row never touched the
    // preview port, which stays 0.
    QCOMPARE(dlg()->knownPreviewPort(), previewCard ? 7000 : 0);
    QVERIFY(!dlg()->isPreviewRestartPending());
    QCOMPARE(button(apply)->text(), QStringLiteral("Apply"));
    QVERIFY(button(apply)->isEnabled());
    QVERIFY(dlg()->isVisible());
}

// ---- Preview card ----------------------------------------------------------------------------

// The real wait, once: the tiles stop when the port changes and start again
// 20 s later with the new port, although the operator did not reconnect.
void TestIPSetting::previewNewPortRestartsOnce20sLaterAfterNo()
{
    // The real default is checked first, because this test waits out the full delay.
    QCOMPARE(dlg()->previewRestartDelay(), 20000);
    DevicePeer peer;
    QVERIFY(connectPreviewCard(peer));
    fill(true, QStringLiteral("10.0.0.9"), QStringLiteral("6666"), QStringLiteral("10.0.0.1"),
         QStringLiteral("255.255.255.0"), QStringLiteral("00:11:22:33:44:55"));
    // fill's 6666 becomes the known port through setNetPort.
    QCOMPARE(dlg()->knownPreviewPort(), 6666);
    // Typed into the edit rather than set through setNetPort, so the known port stays 6666 and
    // Apply sees a change from 6666 to 7000.
    edit("port2")->setText(QStringLiteral("7000"));
    const QList<const void *> players = startTiles();
    QVERIFY(!players.isEmpty() && !players.contains(nullptr));
    showDialog();
    QSignalSpy restarts(widget().getVideoPreviewWidget(), &CVideoPreviewWidget::si_RePlayVideo);
    // The click changes the port before anything else it does: the restart
    // is timed from there, at the restart itself.
    QElapsedTimer sinceChange;
    // Stays -1 until the first restart, then holds the milliseconds since the click began.
    qint64 restartAt = -1;
    connect(widget().getVideoPreviewWidget(), &CVideoPreviewWidget::si_RePlayVideo, this, [&] {
        if (restartAt < 0)
            restartAt = sinceChange.elapsed();
    });

    BoxSeen seen;
    QList<const void *> playersDuringApply;
    ModalAnswerer answerer;
    answerer.answerWith(
        [&](QWidget *box) {
            playersDuringApply = tilePlayers();
            readAndClick(&seen, QStringLiteral("btnCancel"))(box);
        },
        10000);
    // Started just before the click, so the measured time includes all of the apply.
    sinceChange.start();
    button("btnApply2")->click();
    // Right after the click, the restart is either still waiting or, on a slow machine, has
    // already fired.
    QVERIFY(dlg()->isPreviewRestartPending() || restartAt >= 0);

    // The preview card's commands carry the HS prefix, and here too the hardware field is not
    // sent.
    QCOMPARE(peer.received(),
             QByteArray("<#HSSIPR10.0.0.9><#HSSPORT7000><#HSGAR10.0.0.1><#HSSUBR255.255.255.0>"));
    QCOMPARE(seen.text, QStringLiteral("Preview Card(ZKRO-PR LINK)IP set succeed，do yout want to "
                                       "connect now？"));
    QCOMPARE(playersDuringApply, QList<const void *>({nullptr, nullptr, nullptr, nullptr}));
    // The preview card's header has no trailing space, and each value follows two spaces after the
    // colon.
    QCOMPARE(logRecords(), QStringList({QStringLiteral("Browse Card network information :"),
                                        QStringLiteral("Browse Card IP:  10.0.0.9"),
                                        QStringLiteral("Browse Card Port:  7000"),
                                        QStringLiteral("Browse Card Gateway:  10.0.0.1"),
                                        QStringLiteral("Browse Card mask:  255.255.255.0")}));
    // Config.ini gets the preview card's new address and port, unlike after a control-card apply.
    QCOMPARE(m_fixture->folder().readConfig(ConfigKey::NetIp).toString(), QStringLiteral("10.0.0.9"));
    QCOMPARE(m_fixture->folder().readConfig(ConfigKey::NetPort).toString(), QStringLiteral("7000"));
    // No: the link is dropped all the same, and the dialog closes.
    QVERIFY(!g_bConnected);
    QVERIFY(!dlg()->isVisible());
    QCOMPARE(button("btnApply2")->text(), QStringLiteral("Apply"));
    QVERIFY(button("btnApply2")->isEnabled());
    QVERIFY(button("btnIPSettingDefault2")->isEnabled());
    QCOMPARE(dlg()->knownPreviewPort(), 7000);

    // On a loaded machine the click and the checks above may end after the
    // restart: it is awaited whenever it comes, and then it must have come
    // 20 s after the change, with a loaded machine's slack (the window's
    // thread held for seconds), far below a second wait of 20 s.
    QTRY_VERIFY_WITH_TIMEOUT(restartAt >= 0, 60000);
    QVERIFY2(restartAt >= 20000 && restartAt <= 30000,
             qPrintable(QStringLiteral("restart %1 ms after the change").arg(restartAt)));
    // Exactly one restart, and it carries the new port as its argument.
    QCOMPARE(restarts.count(), 1);
    QCOMPARE(restarts.at(0).at(0).toInt(), 7000);
    // 1.5 s more must bring no second restart.
    DevicePeer::pump(1500);
    QCOMPARE(restarts.count(), 1);
}

// Yes: the connection dialog offers the new address, and its connect leaves
// the previews to this dialog's restart.
void TestIPSetting::previewYesConnectsAtTheNewAddress()
{
    DevicePeer peer;
    QVERIFY(connectPreviewCard(peer));
    // A second peer on a port the dialog accepts, so its port can be typed as the preview card's
    // new port.
    std::unique_ptr<DevicePeer> moved = peerOnAcceptedPort();
    QVERIFY(moved);
    // Answers the link's type query so that the connect to this peer completes.
    moved->addReply("/*Type;", "<ZLK-1600>\r\n");
    const QString newPort = QString::number(moved->port());
    fill(true, QStringLiteral("127.0.0.1"), QStringLiteral("6666"), QStringLiteral("127.0.0.1"),
         QStringLiteral("255.0.0.0"), QStringLiteral("00:11:22:33:44:55"));
    edit("port2")->setText(newPort);
    // The wait runs from the port change, before the four paced sends, the
    // two answers and the connect: it must outlast them on a loaded machine
    // for the check below that the restart is still to come.
    const int delay = 10000;
    dlg()->setPreviewRestartDelay(delay);
    showDialog();
    QSignalSpy restarts(widget().getVideoPreviewWidget(), &CVideoPreviewWidget::si_RePlayVideo);

    BoxSeen question;
    QString offeredIp;
    QString offeredPort;
    ModalAnswerer first;
    // The second answerer is armed inside the first one's handler, because the connection dialog
    // opens only after the Yes has been clicked.
    ModalAnswerer second;
    first.answerWith(
        [&](QWidget *box) {
            readAndClick(&question, QStringLiteral("btnOK"))(box);
            // Then the connection dialog: OK, to 127.0.0.1.
            second.answerWith([&](QWidget *connection) {
                offeredIp = connection->findChild<QLineEdit *>(QStringLiteral("edtAdviceIPAddress"))->text();
                offeredPort =
                    connection->findChild<QLineEdit *>(QStringLiteral("edtControlCommunicationPort"))->text();
                ModalAnswerer::clickObject(QStringLiteral("btnNetMonitorOK"))(connection);
            });
        },
        10000);
    button("btnApply2")->click();

    QVERIFY(question.came);
    QVERIFY(second.answered());
    QCOMPARE(offeredIp, QStringLiteral("127.0.0.1"));
    QCOMPARE(offeredPort, newPort);
    QTRY_VERIFY(moved->received().contains("/*Type;"));
    QTRY_VERIFY(g_bConnected);
    // The connect did not arrange a restart of its own, and used the flag up.
    QVERIFY(!link()->replayTimer->isActive());
    QVERIFY(!link()->previewRestartArranged);
    // The dialog's own restart still waits, because the delay of 10 s outlasts everything above.
    QVERIFY(dlg()->isPreviewRestartPending());
    QVERIFY(!dlg()->isVisible());
    QCOMPARE(m_fixture->folder().readConfig(ConfigKey::NetPort).toString(), newPort);

    // Waits up to the delay plus 10 s of slack for the single restart.
    QVERIFY(restarts.wait(delay + 10000));
    QCOMPARE(restarts.count(), 1);
    QCOMPARE(restarts.at(0).at(0).toInt(), int(moved->port()));
}

void TestIPSetting::previewSamePortLeavesTheTiles()
{
    DevicePeer peer;
    QVERIFY(connectPreviewCard(peer));
    fill(true, QStringLiteral("10.0.0.9"), QStringLiteral("6666"), QStringLiteral("10.0.0.1"),
         QStringLiteral("255.255.255.0"), QStringLiteral("00:11:22:33:44:55"));
    // A 300 ms delay and then a 1000 ms pump: a restart that had been armed would have fired in
    // that time.
    dlg()->setPreviewRestartDelay(300);
    const QList<const void *> players = startTiles();
    showDialog();
    QSignalSpy restarts(widget().getVideoPreviewWidget(), &CVideoPreviewWidget::si_RePlayVideo);

    ModalAnswerer answerer;
    answerer.answerWith(ModalAnswerer::clickObject(QStringLiteral("btnCancel")), 10000);
    button("btnApply2")->click();
    // The four commands still go out when the port is unchanged; only the stop and restart of the
    // tiles is skipped.
    QCOMPARE(peer.received(),
             QByteArray("<#HSSIPR10.0.0.9><#HSSPORT6666><#HSGAR10.0.0.1><#HSSUBR255.255.255.0>"));
    QVERIFY(!dlg()->isPreviewRestartPending());
    DevicePeer::pump(1000);
    QCOMPARE(restarts.count(), 0);
    QCOMPARE(tilePlayers(), players);
}

// A change during the wait starts it anew: one restart, with the last port.
void TestIPSetting::restartComesOnceAfterTheLastChange()
{
    DevicePeer peer;
    QVERIFY(connectPreviewCard(peer));
    fill(true, QStringLiteral("10.0.0.9"), QStringLiteral("6666"), QStringLiteral("10.0.0.1"),
         QStringLiteral("255.255.255.0"), QStringLiteral("00:11:22:33:44:55"));
    edit("port2")->setText(QStringLiteral("7000"));
    const int delay = 6000;
    dlg()->setPreviewRestartDelay(delay);
    showDialog();
    QSignalSpy restarts(widget().getVideoPreviewWidget(), &CVideoPreviewWidget::si_RePlayVideo);

    ModalAnswerer answerer;
    answerer.answerWith(ModalAnswerer::clickObject(QStringLiteral("btnCancel")), 10000);
    button("btnApply2")->click();
    // The apply set the known port to 7000 and armed the restart with the 6 s delay.
    QCOMPARE(dlg()->knownPreviewPort(), 7000);
    QVERIFY(dlg()->isPreviewRestartPending());

    // The preview card's default brings the factory port back; the
    // connection dialog it offers is cancelled.
    showDialog();
    BoxSeen question;
    bool connectionOffered = false;
    QString offeredPort;
    ModalAnswerer second;
    // The same answerer is armed again for the next box.
    answerer.answerWith(
        [&](QWidget *box) {
            readAndClick(&question, QStringLiteral("btnOK"))(box);
            second.answerWith([&](QWidget *connection) {
                connectionOffered = qobject_cast<CDlgCommunicate *>(connection) != nullptr;
                offeredPort =
                    connection->findChild<QLineEdit *>(QStringLiteral("edtControlCommunicationPort"))->text();
                ModalAnswerer::clickObject(QStringLiteral("btnNetMonitorCancel"))(connection);
            });
        },
        10000);
    // The snapshot is taken before the default, so it shows that the cancelled connection left
    // Config.ini as it was.
    const QByteArray config = configBytes();
    // Started just before the default, which is the last port change.
    QElapsedTimer sinceLastChange;
    sinceLastChange.start();
    button("btnIPSettingDefault2")->click();
    QCOMPARE(question.text, QStringLiteral("Are you sure to set “Preview Card netword setting” to default？"));
    QVERIFY(connectionOffered);
    // The connection dialog offers the factory port 6666, which the default brings back.
    QCOMPARE(offeredPort, QStringLiteral("6666"));
    QCOMPARE(dlg()->knownPreviewPort(), 6666);
    QVERIFY(!dlg()->isVisible());
    // Cancelled: neither the address nor the flag stays for a later connect.
    QCOMPARE(configBytes(), config);
    QVERIFY(!link()->previewRestartArranged);
    QCOMPARE(restarts.count(), 0);

    QVERIFY(restarts.wait(delay + 5000));
    // At least one full delay after the default: the wait started by the apply was replaced, not
    // kept.
    QVERIFY2(sinceLastChange.elapsed() >= delay,
             qPrintable(QStringLiteral("restart %1 ms after the last change").arg(sinceLastChange.elapsed())));
    QCOMPARE(restarts.count(), 1);
    // The one restart carries the last port, 6666, not 7000.
    QCOMPARE(restarts.at(0).at(0).toInt(), 6666);
    // Half a delay more must bring no second restart.
    DevicePeer::pump(delay / 2);
    QCOMPARE(restarts.count(), 1);
}

void TestIPSetting::previewDefaultWithFactoryPortLeavesTheTiles()
{
    DevicePeer peer;
    QVERIFY(connectPreviewCard(peer));
    // The known port is already 6666, the factory port, so the default changes no port and must
    // not touch the tiles.
    dlg()->setNetPort(true, QStringLiteral("6666"));
    dlg()->setPreviewRestartDelay(300);
    const QList<const void *> players = startTiles();
    showDialog();
    QSignalSpy restarts(widget().getVideoPreviewWidget(), &CVideoPreviewWidget::si_RePlayVideo);

    ModalAnswerer answerer;
    ModalAnswerer second;
    bool cancelled = false;
    answerer.answerWith(
        [&](QWidget *box) {
            ModalAnswerer::clickObject(QStringLiteral("btnOK"))(box);
            second.answerWith([&](QWidget *connection) {
                cancelled = true;
                ModalAnswerer::clickObject(QStringLiteral("btnNetMonitorCancel"))(connection);
            });
        },
        10000);
    button("btnIPSettingDefault2")->click();
    QVERIFY(cancelled);
    // The peer sends no answer for this command; the test waits only until its text arrives.
    QVERIFY(peer.waitForText("<#HSNETDEFAULT>"));
    QVERIFY(!dlg()->isPreviewRestartPending());
    DevicePeer::pump(1000);
    QCOMPARE(restarts.count(), 0);
    QCOMPARE(tilePlayers(), players);
    // The default keeps the link.
    QVERIFY(g_bConnected);
    QVERIFY(!dlg()->isVisible());
}

void TestIPSetting::controlDefaultSendsItsZeroByte_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QByteArray>("sent");
    // The length 14 keeps the trailing zero byte: 13 characters of text plus the zero, which the
    // constructor without a length would drop.
    QTest::newRow("yes") << QStringLiteral("btnOK") << QByteArray("<#NETDEFAULT>\0", 14);
    // Cancel must send nothing at all.
    QTest::newRow("cancel") << QStringLiteral("btnCancel") << QByteArray();
}

void TestIPSetting::controlDefaultSendsItsZeroByte()
{
    QFETCH(QString, answer);
    QFETCH(QByteArray, sent);
    DevicePeer peer;
    QVERIFY(connectPeer(peer));
    showDialog();
    BoxSeen seen;
    ModalAnswerer answerer;
    answerer.answerWith(readAndClick(&seen, answer));
    button("btnIPSettingDefault1")->click();
    QCOMPARE(seen.text, QStringLiteral("Are you sure to set “Matrix netword setting” to default？"));
    // A pump of 300 ms, so a late send would still be counted.
    DevicePeer::pump(300);
    QCOMPARE(peer.received(), sent);
    // Nothing else: the dialog stays, the link stays.
    QVERIFY(dlg()->isVisible());
    QVERIFY(g_bConnected);
    // The default writes no log.
    QVERIFY(!QFile::exists(QString::fromLatin1(kLogName)));
}

// ---- Fields and window -------------------------------------------------------------------------

void TestIPSetting::previewFieldsFollowTheLinkCardType()
{
    const QStringList previewFields = {"ip2", "port2", "gateway2", "mask2", "mac2"};
    // Five enabled flags for the preview fields, then one for the preview card's Apply.
    auto previewState = [&] {
        QList<bool> state;
        for (const QString &name : previewFields)
            state.append(edit(name)->isEnabled());
        state.append(button("btnApply2")->isEnabled());
        return state;
    };
    const QList<bool> off = {false, false, false, false, false, false};
    const QList<bool> on = {true, true, true, true, true, true};
    // With no link at all the preview fields and the preview Apply are disabled, while the preview
    // default stays enabled.
    QCOMPARE(previewState(), off);
    QVERIFY(button("btnIPSettingDefault2")->isEnabled());

    DevicePeer peer;
    QVERIFY(connectPreviewCard(peer));
    QCOMPARE(previewState(), on);
    // A later Control type message disables them again, on the same link.
    peer.send("<CardTyep:Control>");
    QTRY_COMPARE(previewState(), off);
    QVERIFY(button("btnIPSettingDefault2")->isEnabled());
    // The hardware fields are read-only on both cards.
    QVERIFY(edit("mac1")->isReadOnly());
    QVERIFY(edit("mac2")->isReadOnly());
    for (QLineEdit *line : dlg()->findChildren<QLineEdit *>())
        QCOMPARE(line->contextMenuPolicy(), Qt::NoContextMenu);

    // A port reply that is no number leaves the known port at 0.
    dlg()->setNetPort(true, QStringLiteral("6868"));
    QCOMPARE(dlg()->knownPreviewPort(), 6868);
    dlg()->setNetPort(true, QStringLiteral("abc"));
    // A non-number sets the known port to 0 rather than keeping 6868.
    QCOMPARE(dlg()->knownPreviewPort(), 0);
    dlg()->setNetPort(false, QStringLiteral("5000"));
    // The control card's port leaves the known preview port as it is.
    QCOMPARE(dlg()->knownPreviewPort(), 0);
}

void TestIPSetting::dragsOnTheBackgroundOnly()
{
    showDialog();
    // A known position, so the move below can be checked exactly.
    dlg()->move(100, 100);
    QWidget *background = dlg()->findChild<QWidget *>(QStringLiteral("widget"));
    QVERIFY(background);
    // The press lands near the dialog's bottom-left corner, in global coordinates, on the
    // background widget.
    const QPoint start = dlg()->mapToGlobal(QPoint(5, dlg()->height() - 5));
    QMouseEvent press(QEvent::MouseButtonPress, background->mapFromGlobal(start), start,
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // sendEvent is synchronous, so the armed state can be checked at once.
    QApplication::sendEvent(background, &press);
    QVERIFY(dlg()->isDragArmed());
    const QPoint to = start + QPoint(40, 25);
    QMouseEvent move(QEvent::MouseMove, background->mapFromGlobal(to), to, Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(background, &move);
    // The dialog follows the mouse's movement: (100, 100) plus (40, 25) gives (140, 125).
    QCOMPARE(dlg()->pos(), QPoint(140, 125));

    // A press on a button disarms dragging.
    QTest::mousePress(button("btnApply1"), Qt::LeftButton);
    QVERIFY(!dlg()->isDragArmed());
    // The release happens outside the button, at (-10, -10), so the button gives no click and
    // Apply does not run.
    QTest::mouseRelease(button("btnApply1"), Qt::LeftButton, Qt::NoModifier, QPoint(-10, -10));
    QMouseEvent moveAgain(QEvent::MouseMove, background->mapFromGlobal(to + QPoint(30, 30)),
                          to + QPoint(30, 30), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(background, &moveAgain);
    // With dragging disarmed, the move leaves the position where it was.
    QCOMPARE(dlg()->pos(), QPoint(140, 125));
}

void TestIPSetting::languageChange()
{
    auto texts = [this] {
        return QStringList({dlg()->findChild<QLabel *>(QStringLiteral("lblTitle"))->text(),
                            dlg()->findChild<QGroupBox *>(QStringLiteral("groupBox"))->title(),
                            dlg()->findChild<QGroupBox *>(QStringLiteral("groupBox_2"))->title(),
                            dlg()->findChild<QLabel *>(QStringLiteral("labMask1"))->text(),
                            button("btnIPSettingDefault2")->text(), button("btnApply1")->text()});
    };
    // Set before the switch, to show that the new translation does not reset the field.
    dlg()->setNetIP(false, QStringLiteral("10.0.0.2"));
    const QStringList english = {"IP setting", "Matrix network setting", "Preview card network setting",
                                 "Mask：", "Set to Default", "Apply"};
    QCOMPARE(texts(), english);

    QTranslator chinese;
    // Loaded from the application's resources under ":/chinese".
    QVERIFY(chinese.load(QStringLiteral(":/chinese")));
    QCoreApplication::installTranslator(&chinese);
    // The change reaches the windows as a posted event.
    QTRY_COMPARE(texts(), QStringList({"IP设置", "矩阵网络设置", "预览卡网络设置", "子网掩码：", "恢复默认", "应用"}));
    // The fields keep what the device reported.
    QCOMPARE(edit("ip1")->text(), QStringLiteral("10.0.0.2"));
    // Removing the translator brings English back, again by a posted event, hence the QTRY.
    QCoreApplication::removeTranslator(&chinese);
    QTRY_COMPARE(texts(), english);
}

// QTEST_MAIN builds the application object and runs every private slot in order.
QTEST_MAIN(TestIPSetting)
#include "tst_ipsetting.moc"
