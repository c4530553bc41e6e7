// The ribbon's tool and settings buttons as the operator presses them: each
// shows its dialog the way it is meant to (modal without waiting, or with
// its own loop), the guards of the device tools with their messages, the
// IP-setting queries at the device, the plan-poll question, the preview
// area remembered in the project, the splice drawer's Save on an empty wall,
// the plan-preview flag remembered in Config.ini and the title bar's window
// buttons. The EDID tool's start has a test of its own (tst_edidtool), in a
// network of its own.

#include "helper_administratorwindow.h"
#include "helper_devicelink.h"

#include "app/cappstatus.h"
#include "app/configkeys.h"
#include "app/cprojectmodified.h"
#include "app/globals.h"
#include "link/cdlgcommunicate.h"
#include "link/cserialclient.h"
#include "link/ctcpedidserver.h"
#include "maintenance/cdlgfirmwareupgrade.h"
#include "maintenance/cdlgipsetting.h"
#include "mainwindow/widget.h"
#include "plans/cdlgpoll.h"
#include "wall/carrangeview.h"

#include "devicepeer.h"
#include "modalanswerer.h"
#include "ptypair.h"
#include "sqlite3tool.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// A test of the ribbon's buttons, each test function driving a fresh AdministratorWindow built on
// a project file inside its own temporary directory, with buttons looked up by object name through
// that fixture. A ModalAnswerer is armed before each click and answers the first modal window that
// opens, recording its texts. A click that returns with its dialog already visible counts as a
// show-style dialog, and one that the answerer sees inside the click counts as running its own
// loop. Device tests connect a DevicePeer and check the bytes it receives. The globals
// g_pAppStatus, g_bConnected and g_strProjectFile are set and read across tests.
class TestRibbonActions : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void modalShowDialogs_data();
    void modalShowDialogs();
    void runDialogs_data();
    void runDialogs();
    void spliceButtonShowsTheWallView();
    void planPreviewModeRememberedAfterClose_data();
    void planPreviewModeRememberedAfterClose();
    void guardsTellAndDoNothing_data();
    void guardsTellAndDoNothing();
    void firmwareOverTcpKeepsTheLink();
    void firmwareOverSerialDropsTheLink();
    void ipSettingQueriesBothCards();
    void pollQuestion_data();
    void pollQuestion();
    void previewAreaRememberedInProject();
    void previewAreaUnchangedWithoutProject();
    void restoreButton();
    void spliceDrawerSaveOnEmptyWall();

private:
    Widget &widget() const { return m_fixture->widget(); }
    QAbstractButton *button(const QString &name) const { return m_fixture->button(name); }
    // Clicks the button while the answerer answers the box it opens with
    // Yes; returns the box's texts (empty when no box came).
    QString clickAndReadBox(const QString &name);

    // Owns the per-test directory that holds the project file, so every test function starts from
    // a project nobody else has touched.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_project;
    std::unique_ptr<AdministratorWindow> m_fixture;
};

void TestRibbonActions::init()
{
    // init runs before every data row as well, so each row also gets a new directory and window; a
    // failed QVERIFY here stops that test.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_project = m_dir->filePath(QStringLiteral("ribbon.QXW"));
    m_fixture = std::make_unique<AdministratorWindow>(m_project);
}

void TestRibbonActions::cleanup()
{
    // The fixture goes first because it was built on a path inside the directory that is removed
    // next.
    m_fixture.reset();
    m_dir.reset();
}

QString TestRibbonActions::clickAndReadBox(const QString &name)
{
    ModalAnswerer answerer;
    // Armed before the click because the box runs modally inside click(). If no box comes within
    // 3000 ms, answered() stays false and the caller gets an empty string.
    answerer.answerWith(ModalAnswerer::clickObject(QStringLiteral("btnOK")), 3000);
    // The box runs inside the click.
    button(name)->click();
    // An empty result means no box came, which keeps that case apart from a box whose texts were
    // read.
    return answerer.answered() ? answerer.seenText() : QString();
}

void TestRibbonActions::modalShowDialogs_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("dialog");
    // Each row pairs a button's object name with the class name that metaObject reports, and
    // object names are used exactly as they stand.
    QTest::newRow("about") << "aboutButton" << "CAboutDialog";
    QTest::newRow("users") << "userManagerButton" << "CDlgUserManagement";
    QTest::newRow("programmable") << "programableButton" << "CDlgProgrammable";
    QTest::newRow("screen mapping") << "screenGroupButton" << "CDlgScreenGroupSetting";
    QTest::newRow("screen resolution") << "screenJointResolution" << "CDlgSpliceSetResolution";
    QTest::newRow("center control") << "centerControlSettingButton" << "CDlgCenterControlSetting";
}

// The click returns with the dialog up and modal.
void TestRibbonActions::modalShowDialogs()
{
    QFETCH(QString, button);
    QFETCH(QString, dialog);
    // These dialogs are shown without their own loop, so the click returns first and the dialog is
    // then looked for among the window's children.
    this->button(button)->click();
    QDialog *shown = nullptr;
    // Only dialogs parented to the window are found, and if several share the class the last one
    // is kept.
    for (QDialog *d : widget().findChildren<QDialog *>()) {
        if (QLatin1String(d->metaObject()->className()) == dialog)
            shown = d;
    }
    QVERIFY(shown);
    QVERIFY(shown->isVisible());
    QVERIFY(shown->isModal());
    // Hidden so that no modal dialog is still up when cleanup destroys the window.
    shown->hide();
}

void TestRibbonActions::runDialogs_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("dialog");
    QTest::newRow("splice") << "spliceButton" << "CDlgSplice";
    QTest::newRow("global group") << "globalGroupSetting" << "CDlgGlobalGroupSetting";
    QTest::newRow("character overlay") << "InputCharSettingButton" << "CDlgInputSignalSet";
    QTest::newRow("splice caption") << "btnSpliceCaption" << "CDlgSpliceCaptionSetting";
    QTest::newRow("pre-switch") << "planSettingButton" << "CDlgMatrixPlanSet";
    QTest::newRow("command monitor") << "commandMonitorButton" << "CDlgCommandMonitor";
}

// The click returns only once the dialog has closed.
void TestRibbonActions::runDialogs()
{
    QFETCH(QString, button);
    QFETCH(QString, dialog);
    QString seen;
    bool visibleWhenAnswered = false;
    ModalAnswerer answerer;
    // Runs while the dialog's own loop is inside click(). reject() ends that loop so the click can
    // return, and the visibility is captured there to show the dialog was on screen during its
    // loop.
    answerer.answerWith([&](QWidget *w) {
        seen = QLatin1String(w->metaObject()->className());
        visibleWhenAnswered = w->isVisible();
        static_cast<QDialog *>(w)->reject();
    });
    this->button(button)->click();
    // Fails when the click returned without any modal window ever appearing.
    QVERIFY(answerer.answered());
    QCOMPARE(seen, dialog);
    QVERIFY(visibleWhenAnswered);
}

void TestRibbonActions::spliceButtonShowsTheWallView()
{
    DevicePeer peer;
    QVERIFY(connectToAnsweringDevice(*m_fixture, peer));
    // Starting from the matrix view means the test can only pass if the splice button itself
    // switches to the wall view.
    widget().showMatrixView();
    ModalAnswerer answerer;
    bool wallViewShown = false;
    answerer.answerWith([&](QWidget *w) {
        // Checked inside the callback, so the view must already be the wall view (currentView 1)
        // while the splice dialog is up, not after it closes.
        wallViewShown = !widget().getJointView()->isHidden() && g_pAppStatus->currentView == 1;
        static_cast<QDialog *>(w)->reject();
    });
    button(QStringLiteral("spliceButton"))->click();
    QVERIFY(answerer.answered());
    QVERIFY(wallViewShown);
    // The click must also have sent the resolution query to the device.
    QVERIFY(peer.waitForText("<^HSResolution>"));
}

void TestRibbonActions::planPreviewModeRememberedAfterClose_data()
{
    QTest::addColumn<bool>("previewMode");
    QTest::newRow("preview on") << true;
    QTest::newRow("preview off") << false;
}

// Written whichever way the dialog was closed, Cancel included.
void TestRibbonActions::planPreviewModeRememberedAfterClose()
{
    QFETCH(bool, previewMode);
    // Set before the click, and the dialog is then closed with reject(), so the value has to be
    // written on the Cancel path too.
    g_pAppStatus->planPreviewMode = previewMode;
    ModalAnswerer answerer;
    answerer.answerWith([](QWidget *w) { static_cast<QDialog *>(w)->reject(); });
    button(QStringLiteral("planSettingButton"))->click();
    QVERIFY(answerer.answered());
    // Checked first because a missing key reads as an invalid QVariant, whose toBool() is false
    // and would pass the off row by accident.
    QVERIFY(m_fixture->folder().hasConfig(ConfigKey::MatrixPlanMode));
    QCOMPARE(m_fixture->folder().readConfig(ConfigKey::MatrixPlanMode).toBool(), previewMode);
}

void TestRibbonActions::guardsTellAndDoNothing_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("text");
    // Each expected text is matched with contains(), since the answerer returns every text of the
    // box and not just this message.
    QTest::newRow("firmware without a link")
        << "firmwareUpgradeButton"
        << "Please use the serial port connection and ensure the serial connection is normal, then you can "
           "start to update firmware!";
    QTest::newRow("IP setting without a link")
        << "ipSettingButton" << "No connection to the host devices, to IP Settings!Please connect host devices.";
    QTest::newRow("EDID without a link")
        << "edidButton"
        << "Please use the serial port connection and ensure the serial connection is normal, and then start "
           "the EDID tool!";
    QTest::newRow("preview switch, preview mode off") << "previewSwitchButton" << "Please check the preview mode on!";
}

void TestRibbonActions::guardsTellAndDoNothing()
{
    QFETCH(QString, button);
    QFETCH(QString, text);
    // No peer is connected here, so the three device rows meet their no-link guard, and preview
    // mode off makes the preview-switch row meet its own.
    g_pAppStatus->planPreviewMode = false;
    const QString seen = clickAndReadBox(button);
    QVERIFY2(seen.contains(text), qPrintable(seen));
    // None of the three tools may have started: the EDID server is not listening, no firmware
    // dialog exists and the IP dialog is hidden.
    QVERIFY(!widget().findChild<CTcpEDIDServer *>()->isListening());
    QVERIFY(!widget().firmwareDialog());
    QVERIFY(!widget().getIPSettingDialog()->isVisible());
}

void TestRibbonActions::firmwareOverTcpKeepsTheLink()
{
    DevicePeer peer;
    QVERIFY(connectToAnsweringDevice(*m_fixture, peer));
    const QString seen = clickAndReadBox(QStringLiteral("firmwareUpgradeButton"));
    QVERIFY2(seen.contains(QLatin1String("Please use the serial port connection and ensure the serial connection "
                                         "is normal, then you can start to update firmware!")),
             qPrintable(seen));
    // Over TCP the firmware button refuses with the same message as with no link, yet the
    // connection stays up on both ends and no dialog is made.
    QVERIFY(g_bConnected);
    QVERIFY(peer.hasClient());
    QVERIFY(!widget().firmwareDialog());
}

void TestRibbonActions::firmwareOverSerialDropsTheLink()
{
    PtyPair pty;
    // The pty pair needs socat, so without it the test is skipped rather than failed.
    if (!pty.start())
        QSKIP("socat is not available");
    CDlgCommunicate *link = widget().dlgCommunicate();
    // The serial radio button is chosen before connectDevice() so that the link opens the program
    // side of the pty instead of a TCP socket.
    link->findChild<QRadioButton *>(QStringLiteral("rdoCOMConnect"))->click();
    link->findChild<QComboBox *>(QStringLiteral("cmbCom"))->setCurrentText(pty.programSide());
    link->connectDevice();
    QVERIFY(link->serialClient->isOpen());

    // Over serial the firmware dialog opens show-style and the link is dropped, closing the port
    // and clearing g_bConnected.
    button(QStringLiteral("firmwareUpgradeButton"))->click();

    QVERIFY(widget().firmwareDialog());
    QVERIFY(widget().firmwareDialog()->isVisible());
    QVERIFY(widget().firmwareDialog()->isModal());
    QVERIFY(!link->serialClient->isOpen());
    QVERIFY(!g_bConnected);
    widget().firmwareDialog()->hide();
}

// Preview card first, then control card, each query after the pause of the one before.
void TestRibbonActions::ipSettingQueriesBothCards()
{
    DevicePeer peer;
    QVERIFY(connectToAnsweringDevice(*m_fixture, peer));
    // The first five queries carry the HS prefix and go to the preview card, and the same five
    // queries without it follow for the control card.
    const QList<QByteArray> queries = {"<^HSSPORT>", "<^HSSIPR>", "<^HSSUBR>", "<^HSGAR>", "<^HSSHAR>",
                                       "<^SPORT>",   "<^SIPR>",   "<^SUBR>",   "<^GAR>",   "<^SHAR>"};
    // Taken from the peer's clock, the same clock that stamps each chunk, so differences between
    // them are meaningful.
    const qint64 clicked = peer.elapsed();
    button(QStringLiteral("ipSettingButton"))->click();
    QVERIFY(widget().getIPSettingDialog()->isVisible());
    QVERIFY(widget().getIPSettingDialog()->isModal());
    QVERIFY(peer.waitForText(queries.last()));
    // Pumps a further 50 ms after the last query so that any extra bytes are collected and would
    // show up in the comparison below.
    DevicePeer::pump(50);

    // The arrival time of the read that completed each query, in order.
    QByteArray all;
    QList<qint64> arrivals;
    int searchFrom = 0;
    // One chunk may complete several queries, so the inner loop gives each of them that chunk's
    // time. searchFrom stops a later query from matching bytes an earlier one already used; for
    // example, if chunk A ends with "<^HSS" and chunk B starts "IPR>", the second query gets chunk
    // B's time.
    for (const DevicePeer::Chunk &chunk : peer.chunks()) {
        all += chunk.bytes;
        while (arrivals.size() < queries.size()) {
            const int at = all.indexOf(queries.at(arrivals.size()), searchFrom);
            if (at < 0)
                break;
            searchFrom = at + queries.at(arrivals.size()).size();
            arrivals.append(chunk.msecs);
        }
    }
    QByteArray expected;
    for (const QByteArray &query : queries)
        expected += query;
    // NUL bytes are removed first, and the stream must then be exactly the ten queries in order
    // with nothing extra.
    QCOMPARE(QByteArray(all).replace('\0', QByteArray()), expected);
    QCOMPARE(arrivals.size(), queries.size());
    // 20 ms apart when sent: query i cannot arrive before i pauses have
    // passed since the click (arrivals may bunch on a loaded machine, so the
    // gaps between arrivals are no measure).
    for (int i = 1; i < arrivals.size(); ++i)
        QVERIFY2(arrivals.at(i) - clicked >= i * 20 - 1,
                 qPrintable(QStringLiteral("query %1 came %2 ms after the click")
                                .arg(i + 1)
                                .arg(arrivals.at(i) - clicked)));
    widget().getIPSettingDialog()->hide();
}

void TestRibbonActions::pollQuestion_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("runningMode");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("question");
    QTest::addColumn<bool>("stillRunning");
    QTest::addColumn<int>("shownMode");   // 0: the poll dialog stays hidden
    const QString splice = QStringLiteral("Stitching plans already open, whether stop stitching plans?");
    const QString matrix = QStringLiteral("Matrix plans poll already open, whether stop matrix plan poll?");
    // runningMode 2 is the splice poll and 1 the matrix poll, matching the questions. Cancel
    // leaves the old poll running with the dialog hidden, while Yes stops it and shows the dialog
    // in the other mode.
    QTest::newRow("matrix during splice poll, Cancel") << "btnPollMatrixPlan" << 2 << false << splice << true << 0;
    QTest::newRow("matrix during splice poll, Yes") << "btnPollMatrixPlan" << 2 << true << splice << false << 1;
    QTest::newRow("splice during matrix poll, Cancel") << "btnPollJointPlan" << 1 << false << matrix << true << 0;
    QTest::newRow("splice during matrix poll, Yes") << "btnPollJointPlan" << 1 << true << matrix << false << 2;
    QTest::newRow("matrix during matrix poll") << "btnPollMatrixPlan" << 1 << true << QString() << true << 1;
    QTest::newRow("splice, nothing polls") << "btnPollJointPlan" << 0 << true << QString() << false << 2;
}

void TestRibbonActions::pollQuestion()
{
    QFETCH(QString, button);
    QFETCH(int, runningMode);
    QFETCH(bool, yes);
    QFETCH(QString, question);
    QFETCH(bool, stillRunning);
    QFETCH(int, shownMode);
    CDlgPoll *poll = widget().getPollDialog();
    // Zero means no poll is started, so the click meets no question.
    if (runningMode) {
        poll->setMode(runningMode);
        poll->startPoll();
    }
    ModalAnswerer answerer;
    answerer.answerWith(ModalAnswerer::clickObject(yes ? QStringLiteral("btnOK") : QStringLiteral("btnCancel")),
                        question.isEmpty() ? 200 : 5000);
    this->button(button)->click();
    if (question.isEmpty()) {
        // No question box came: either nothing modal appeared or the modal window now active is
        // the poll dialog.
        QVERIFY(!answerer.answered() || qobject_cast<CDlgPoll *>(QApplication::activeModalWidget()));
    } else {
        QVERIFY(answerer.answered());
        QCOMPARE(answerer.seenText().contains(question), true);
    }
    QCOMPARE(poll->isRunning(), stillRunning);
    QCOMPARE(poll->isVisible(), shownMode != 0);
    if (shownMode) {
        QVERIFY(poll->isModal());
        QCOMPARE(poll->mode(), shownMode);
        QCOMPARE(poll->windowTitle(),
                 shownMode == 1 ? QStringLiteral("Poll plan - matrix plan") : QStringLiteral("Poll plan - splice plan"));
    } else {
        // Still hidden, the dialog keeps the mode of the poll that was already running.
        QCOMPARE(poll->mode(), runningMode);
    }
    poll->hide();
}

// Written to the project at once, marking nothing as modified; twice gives
// back the state before.
void TestRibbonActions::previewAreaRememberedInProject()
{
    // Gives the toggle a single CVideoPreview row to update, starting with vp_IsShow at 0.
    QVERIFY(sqlite3(m_project, QStringLiteral("INSERT INTO CVideoPreview(vp_TotalPageCount, vp_CurID, vp_IsShow) "
                                              "VALUES (1, 0, 0);"))
                .ok);
    QGroupBox *area = widget().getVideoPreviewGroupBox();
    QVERIFY(area->isHidden());
    QAbstractButton *toggle = button(QStringLiteral("showHideVideoBtn"));

    toggle->click();
    QVERIFY(!area->isHidden());
    QCOMPARE(sqlite3Text(m_project, QStringLiteral("SELECT vp_IsShow FROM CVideoPreview")), QStringLiteral("1"));
    // The value goes straight into the project database, so the project must not be flagged as
    // modified.
    QVERIFY(!g_pProjectModified->any());

    toggle->click();
    QVERIFY(area->isHidden());
    QCOMPARE(sqlite3Text(m_project, QStringLiteral("SELECT vp_IsShow FROM CVideoPreview")), QStringLiteral("0"));
    QVERIFY(!g_pProjectModified->any());
}

void TestRibbonActions::previewAreaUnchangedWithoutProject()
{
    // The project path points into a folder that does not exist, so the toggle finds no project to
    // write and leaves the area hidden.
    g_strProjectFile = m_dir->filePath(QStringLiteral("no-folder/none.QXW"));
    button(QStringLiteral("showHideVideoBtn"))->click();
    QVERIFY(widget().getVideoPreviewGroupBox()->isHidden());
    g_strProjectFile = m_project;
}

void TestRibbonActions::restoreButton()
{
    QAbstractButton *restore = button(QStringLiteral("btnRestore"));
    widget().showMaximized();
    // The drag flag is set first so the test can see the restore click clear it.
    widget().setTitleBarDrag(true);

    restore->click();
    QVERIFY(!widget().isMaximized());
    QVERIFY(!widget().titleBarDrag());
    // After un-maximizing, the button's style sheet changes to the maximize images, and after
    // maximizing it changes back to the restore images.
    QVERIFY(restore->styleSheet().contains(QLatin1String(":/images/window/window-max.png")));
    QVERIFY(restore->styleSheet().contains(QLatin1String(":/images/window/window-max-press.png")));

    restore->click();
    QVERIFY(widget().isMaximized());
    QVERIFY(restore->styleSheet().contains(QLatin1String(":/images/window/window-restore.png")));
    QVERIFY(restore->styleSheet().contains(QLatin1String(":/images/window/window-restore-hover.png")));

    // The drag flag is set again to check that minimizing clears it as well.
    widget().setTitleBarDrag(true);
    button(QStringLiteral("btnMinimize"))->click();
    QVERIFY(widget().isMinimized());
    QVERIFY(!widget().titleBarDrag());
    widget().hide();
}

// No name is asked for: the box is the only dialog that comes.
void TestRibbonActions::spliceDrawerSaveOnEmptyWall()
{
    // A fresh project's current wall must start empty, which is the case being tested.
    QVERIFY(widget().getJointView()->isCurrentWallEmpty());
    QPushButton *save = nullptr;
    // Save is found by its text among the buttons on pageJoint, with the last match kept.
    for (QPushButton *b : widget().findChild<QWidget *>(QStringLiteral("pageJoint"))->findChildren<QPushButton *>()) {
        if (b->text() == QLatin1String("Save"))
            save = b;
    }
    QVERIFY(save);
    int boxes = 0;
    QString seen;
    ModalAnswerer answerer;
    // Counts every modal window that opens, so a name prompt ahead of the warning would raise the
    // count to two.
    answerer.answerWith([&](QWidget *w) {
        ++boxes;
        seen = ModalAnswerer::labelTexts(w);
        ModalAnswerer::clickObject(QStringLiteral("btnOK"))(w);
    });
    save->click();
    QVERIFY(answerer.answered());
    QVERIFY2(seen.contains(QLatin1String("Open window number 0 can't save the patchwork plan, please try again!")),
             qPrintable(seen));
    QVERIFY(seen.contains(QLatin1String("Warning")));
    QCOMPARE(boxes, 1);
    // Once the box is answered, no modal window may be left open.
    QVERIFY(!QApplication::activeModalWidget());
}

QTEST_MAIN(TestRibbonActions)
#include "tst_ribbonactions.moc"
