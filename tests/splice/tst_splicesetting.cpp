// The splice setting dialog: the 288-screen limit of a wall's grid and its
// notice, the opening that shows the stored walls as they are, what OK sends
// and writes (and that a user below level 2 changes nothing), the preview
// card's resolution both ways, the margin reply and the window-ID numbering.

#include "helper_splice.h"

#include "app/cappstatus.h"
#include "app/cprojectmodified.h"
#include "app/globals.h"
#include "mainwindow/widget.h"
#include "protocol/ccodecnotifier.h"
#include "splice/cdlgscreengroupsetting.h"
#include "splice/cdlgsplice.h"
#include "wall/citemopenwindowmgr.h"
#include "wall/citemopenwindowtotalmgr.h"

#include "sqlite3tool.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>
#include <QtTest>

#include <thread>

namespace {

// Same bracket scanner as the caption tests: it returns each "<...>" command in order, or an empty
// list when none were sent.
QStringList commands(const QString &text)
{
    QStringList found;
    static const QRegularExpression command(QStringLiteral("<[^<>]*>"));
    auto it = command.globalMatch(text);
    while (it.hasNext())
        found << it.next().captured(0);
    return found;
}

} // namespace

class TestSpliceSetting : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void gridsOfMoreThan288ScreensAreRefused_data();
    void gridsOfMoreThan288ScreensAreRefused();
    void openingShowsTheStoredWalls();
    void okAppliesOnlyTheChangedWalls();
    void okOfAUserBelowLevel2ChangesNothing();
    void previewCardResolutionIsSetBySettingUsers_data();
    void previewCardResolutionIsSetBySettingUsers();
    void previewCardReplyChecksItsResolution_data();
    void previewCardReplyChecksItsResolution();
    void marginReplyIsShownAtTheNextOpening();
    void recordTakesOnlyFiveWalls();
    void applyChoosesTheWindowIdNumbering();
    void advancedAreaOpensAndCloses();

private:
    // The same dialog is shared by all tests, so edits to its public arrays must be undone by the
    // test that makes them.
    CDlgSplice *dlg() { return m_fixture->widget().getSpliceDialog(); }
    QSpinBox *box(const QString &name) { return dlg()->findChild<QSpinBox *>(name); }
    QLabel *label(const QString &name) { return dlg()->findChild<QLabel *>(name); }
    // One line per wall in wall order, fields joined by '|', in the form
    // "wall|rows|columns|margin", for example "2|3|4|0".
    QString wallRows() const
    {
        return sqlite3Text(g_strProjectFile, QStringLiteral("SELECT SP_ScreenWallNum, SP_Row, SP_Column, SP_MarginPix "
                                                            "FROM CScreenParameters ORDER BY SP_ScreenWallNum"));
    }
    std::unique_ptr<SpliceWindowFixture> m_fixture;
};

void TestSpliceSetting::initTestCase()
{
    // Built once; each test then gets its login and current wall from init().
    m_fixture = std::make_unique<SpliceWindowFixture>();
    QVERIFY(m_fixture->ok);
}

void TestSpliceSetting::cleanupTestCase()
{
    m_fixture.reset();
}

void TestSpliceSetting::init()
{
    // Runs before every test. The Administrators login is restored here because some tests log in
    // as other users, and the queue is drained so each test starts empty.
    m_fixture->window().login(QStringLiteral("Administrators"));
    g_pAppStatus->currentWall = 1;
    m_fixture->takeReceived(50);
}

void TestSpliceSetting::cleanup()
{
    dlg()->hide();
}

void TestSpliceSetting::gridsOfMoreThan288ScreensAreRefused_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("shownRows");
    QTest::addColumn<int>("shownColumns");
    // A grid over 288 screens falls back to 18 rows by 16 columns, whatever was asked. Both 17x17
    // (289) and 100x3 (300) show 18x16. Exactly 288, as 18x16, 288x1 or 1x288, is kept.
    QTest::newRow("17 x 17") << 17 << 17 << 18 << 16;
    QTest::newRow("18 x 16") << 18 << 16 << 18 << 16;
    QTest::newRow("288 x 1") << 288 << 1 << 288 << 1;
    QTest::newRow("1 x 288") << 1 << 288 << 1 << 288;
    QTest::newRow("100 x 3") << 100 << 3 << 18 << 16;
}

void TestSpliceSetting::gridsOfMoreThan288ScreensAreRefused()
{
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(int, shownRows);
    QFETCH(int, shownColumns);
    dlg()->show();
    // Tab index 4 is wall 5; its boxes end in 5_1 for rows and 5_2 for columns.
    dlg()->findChild<QTabWidget *>(QStringLiteral("tabWidget"))->setCurrentIndex(4);
    // Starting from 1x1 keeps the first step within the limit. Rows 288 set over an earlier 16
    // columns would already be 4608 and refused before the columns are set to 1.
    box(QStringLiteral("spinPhyicalMonitor5_1"))->setValue(1);
    box(QStringLiteral("spinPhyicalMonitor5_2"))->setValue(1);
    box(QStringLiteral("spinPhyicalMonitor5_1"))->setValue(rows);
    box(QStringLiteral("spinPhyicalMonitor5_2"))->setValue(columns);
    QCOMPARE(box(QStringLiteral("spinPhyicalMonitor5_1"))->value(), shownRows);
    QCOMPARE(box(QStringLiteral("spinPhyicalMonitor5_2"))->value(), shownColumns);
    // The flag arrays are 0-based, so index 4 is wall 5.
    QVERIFY(dlg()->rowColumnChanged[4]);
    const bool refused = rows * columns > 288;
    QCOMPARE(label(QStringLiteral("lblNotice_5"))->text(),
             refused ? QStringLiteral("Physics Screen counts cannot greater than 288！") : QString());
    if (!refused)
        return;
    // The notice must still be shown after one second and must clear within the following three.
    QTest::qWait(1000);
    QVERIFY(!label(QStringLiteral("lblNotice_5"))->text().isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(label(QStringLiteral("lblNotice_5"))->text().isEmpty(), 3000);
}

void TestSpliceSetting::openingShowsTheStoredWalls()
{
    dlg()->show();
    // These edits are abandoned by hiding without OK. The next opening must show the stored values
    // instead.
    box(QStringLiteral("spinPhyicalMonitor1_1"))->setValue(1);
    box(QStringLiteral("spinPhyicalMonitor1_2"))->setValue(288);
    box(QStringLiteral("spinBoxMargin_5"))->setValue(9);
    dlg()->hide();

    // The records are changed directly, as if new values had been stored. Index 0 is wall 1 and
    // index 4 is wall 5.
    dlg()->rows[0] = 288;
    dlg()->columns[0] = 1;
    dlg()->margins[4] = 3;
    g_pAppStatus->currentWall = 4;
    dlg()->show();
    QCOMPARE(box(QStringLiteral("spinPhyicalMonitor1_1"))->value(), 288);
    QCOMPARE(box(QStringLiteral("spinPhyicalMonitor1_2"))->value(), 1);
    QCOMPARE(box(QStringLiteral("spinBoxMargin_5"))->value(), 3);
    QCOMPARE(label(QStringLiteral("lblNotice"))->text(), QString());
    QCOMPARE(dlg()->rowColumnChanged, QList<bool>({false, false, false, false, false}));
    QCOMPARE(dlg()->marginChanged, QList<bool>({false, false, false, false, false}));
    auto *tabs = dlg()->findChild<QTabWidget *>(QStringLiteral("tabWidget"));
    // Opening selects the tab of the current wall: wall 4 is tab 3.
    QCOMPARE(tabs->currentIndex(), 3);
    QCOMPARE(tabs->tabText(3), m_fixture->widget().getScreenWallName(4));
    dlg()->hide();
    // Back to the fixture's walls: wall 1 at 4x4 and wall 5 with margin 0.
    dlg()->rows[0] = 4;
    dlg()->columns[0] = 4;
    dlg()->margins[4] = 0;
}

void TestSpliceSetting::okAppliesOnlyTheChangedWalls()
{
    // Cleared so that wallsModified can only have been set by this OK.
    g_pProjectModified->clear();
    dlg()->show();
    // Wall 2 goes from 3x3 to 3x4. Only that wall's commands are expected, followed by a request
    // for the mapping.
    box(QStringLiteral("spinPhyicalMonitor2_2"))->setValue(4);
    QTest::mouseClick(dlg()->findChild<QPushButton *>(QStringLiteral("btnOK")), Qt::LeftButton);
    QVERIFY(!dlg()->isVisible());
    QCOMPARE(commands(m_fixture->takeReceived(300)),
             QStringList({"<#VIR2,3,4>", "<#TitleRight2,4>", "<^MAP>"}));
    QCOMPARE(dlg()->columns[1], 4);
    QCOMPARE(m_fixture->mapping()->columns(1), 4);
    QCOMPARE(wallRows(), QStringLiteral("1|4|4|0\n2|3|4|0\n3|2|2|0\n4|2|2|0\n5|1|1|0"));
    // Wall 2 growing by 3 screens (9 to 12) takes the table from the fixture's 34 rows to 37.
    QCOMPARE(sqlite3Text(g_strProjectFile, QStringLiteral("SELECT COUNT(*) FROM CScreenDirectConnection")),
             QStringLiteral("37"));
    QVERIFY(g_pProjectModified->wallsModified);

    // Only a margin: its command, the wall rebuilt, the mapping asked again.
    dlg()->show();
    // A margin-only change still resends that wall's grid and title commands before its MARGIN
    // command.
    box(QStringLiteral("spinBoxMargin_3"))->setValue(6);
    QTest::mouseClick(dlg()->findChild<QPushButton *>(QStringLiteral("btnOK")), Qt::LeftButton);
    QCOMPARE(commands(m_fixture->takeReceived(300)),
             QStringList({"<#VIR3,2,2>", "<#TitleRight3,2>", "<#MARGIN3,6>", "<^MAP>"}));
    QCOMPARE(wallRows(), QStringLiteral("1|4|4|0\n2|3|4|0\n3|2|2|6\n4|2|2|0\n5|1|1|0"));

    // Nothing changed: nothing sent, the power grid rows written again.
    QVERIFY(sqlite3(g_strProjectFile, QStringLiteral("DELETE FROM CScreenDirectConnection")).ok);
    dlg()->show();
    QTest::mouseClick(dlg()->findChild<QPushButton *>(QStringLiteral("btnOK")), Qt::LeftButton);
    QCOMPARE(commands(m_fixture->takeReceived(300)), QStringList());
    QCOMPARE(sqlite3Text(g_strProjectFile, QStringLiteral("SELECT COUNT(*) FROM CScreenDirectConnection")),
             QStringLiteral("37"));

    // The walls of the fixture again.
    dlg()->show();
    // Restoring wall 2 to 3 columns brings the table back to 34 rows.
    box(QStringLiteral("spinPhyicalMonitor2_2"))->setValue(3);
    box(QStringLiteral("spinBoxMargin_3"))->setValue(0);
    QTest::mouseClick(dlg()->findChild<QPushButton *>(QStringLiteral("btnOK")), Qt::LeftButton);
    QCOMPARE(sqlite3Text(g_strProjectFile, QStringLiteral("SELECT COUNT(*) FROM CScreenDirectConnection")),
             QStringLiteral("34"));
}

void TestSpliceSetting::okOfAUserBelowLevel2ChangesNothing()
{
    // Guest is below level 2, so this OK must close the dialog and leave the commands, the
    // database and the records untouched.
    m_fixture->window().login(QStringLiteral("Guest"));
    const QString before = wallRows();
    dlg()->show();
    box(QStringLiteral("spinPhyicalMonitor1_1"))->setValue(2);
    box(QStringLiteral("spinBoxMargin_1"))->setValue(5);
    QTest::mouseClick(dlg()->findChild<QPushButton *>(QStringLiteral("btnOK")), Qt::LeftButton);
    QVERIFY(!dlg()->isVisible());
    QCOMPARE(commands(m_fixture->takeReceived(300)), QStringList());
    QCOMPARE(wallRows(), before);
    QCOMPARE(dlg()->rows[0], 4);
    QCOMPARE(dlg()->margins[0], 0);
}

void TestSpliceSetting::previewCardResolutionIsSetBySettingUsers_data()
{
    QTest::addColumn<QString>("userType");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("sent");
    QTest::addColumn<QString>("notice");
    // The same refusal is expected for the plain User type and for an unknown type.
    const QString refused = QStringLiteral("The normal user cannot set, please use advance user account login!");
    QTest::newRow("User-type user") << "User" << "rdo600" << QString() << refused;
    QTest::newRow("unknown type") << "Guest" << "rdo600" << QString() << refused;
    QTest::newRow("advanced user, 800*600") << "Advanced User" << "rdo600" << "<^HSResolution800*600>"
                                            << "Set succeed!";
    QTest::newRow("administrator, 352*288") << "Administrators" << "rdo288" << "<^HSResolution352*288>"
                                            << "Set succeed!";
    QTest::newRow("administrator, 1280*720") << "Administrators" << "rdo720" << "<^HSResolution1280*720>"
                                             << "Set succeed!";
}

void TestSpliceSetting::previewCardResolutionIsSetBySettingUsers()
{
    QFETCH(QString, userType);
    QFETCH(QString, button);
    QFETCH(QString, sent);
    QFETCH(QString, notice);
    m_fixture->window().login(userType);
    dlg()->show();
    // This toggle opens the advanced area. The click at the end closes it again, so the next row
    // starts with it closed.
    QTest::mouseClick(dlg()->findChild<QPushButton *>(QStringLiteral("btnAdvancedSetting")), Qt::LeftButton);
    dlg()->findChild<QRadioButton *>(button)->setChecked(true);
    auto *ok = dlg()->findChild<QPushButton *>(QStringLiteral("btnAdvancedOK"));
    QTest::mouseClick(ok, Qt::LeftButton);
    QCOMPARE(label(QStringLiteral("lblAdvanecdNotice"))->text(), notice);
    // OK is disabled right after the click, whatever the outcome. It must come back within three
    // seconds, with the notice cleared.
    QVERIFY(!ok->isEnabled());
    QCOMPARE(commands(m_fixture->takeReceived()), sent.isEmpty() ? QStringList() : QStringList(sent));
    QTRY_VERIFY_WITH_TIMEOUT(ok->isEnabled(), 3000);
    QCOMPARE(label(QStringLiteral("lblAdvanecdNotice"))->text(), QString());
    QTest::mouseClick(dlg()->findChild<QPushButton *>(QStringLiteral("btnAdvancedSetting")), Qt::LeftButton);
}

void TestSpliceSetting::previewCardReplyChecksItsResolution_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("checked");
    // The resolution is found in the reply with or without the brackets. When both 1280*720 and
    // 640*480 appear, the 1280*720 button is checked.
    QTest::newRow("640*480") << "<HSResolution640*480>" << "rdo480";
    QTest::newRow("800*600") << "800*600" << "rdo600";
    QTest::newRow("352*288") << "<HSResolution352*288>" << "rdo288";
    QTest::newRow("1280*720 first") << "1280*720 640*480" << "rdo720";
    QTest::newRow("none: unchanged") << "1920*1080" << "rdo600";
}

void TestSpliceSetting::previewCardReplyChecksItsResolution()
{
    QFETCH(QString, reply);
    QFETCH(QString, checked);
    // rdo600 is set beforehand so that a reply matching no button can be seen to leave the choice
    // as it was.
    dlg()->findChild<QRadioButton *>(QStringLiteral("rdo600"))->setChecked(true);
    dlg()->setPreviewCardResolution(reply);
    QVERIFY(dlg()->findChild<QRadioButton *>(checked)->isChecked());
    QCOMPARE(commands(m_fixture->takeReceived()), QStringList());
}

void TestSpliceSetting::marginReplyIsShownAtTheNextOpening()
{
    // Emitted from another thread, so the record updates later in the GUI thread and QTRY waits
    // for it. Wall 2 is index 1.
    std::thread analysis([] { emit CCodecNotifier::instance()->si_setScreenMarginPix(2, 12); });
    analysis.join();
    QTRY_COMPARE(dlg()->margins[1], 12);
    dlg()->show();
    QCOMPARE(box(QStringLiteral("spinBoxMargin_2"))->value(), 12);
    // A margin reply updates the opening's value without counting as a change.
    QCOMPARE(dlg()->marginChanged, QList<bool>({false, false, false, false, false}));
    dlg()->hide();
    // Emitted directly on the GUI thread, so wall 2's margin is back to 0 at once.
    emit dlg()->si_setScreenMarginPix(2, 0);
    QCOMPARE(dlg()->margins[1], 0);
}

void TestSpliceSetting::recordTakesOnlyFiveWalls()
{
    const std::array<int, 5> rows = dlg()->rows;
    const std::array<int, 5> margins = dlg()->margins;
    // si_setRowColumn takes a 0-based index from 0 to 4 and rejects zero rows.
    // si_setScreenMarginPix takes wall 1 to 5. Wall 5 (index 5), index -1, zero rows, and walls 6
    // and 0 are all ignored.
    emit dlg()->si_setRowColumn(5, 3, 3);
    emit dlg()->si_setRowColumn(-1, 3, 3);
    emit dlg()->si_setRowColumn(0, 0, 3);
    emit dlg()->si_setScreenMarginPix(6, 9);
    emit dlg()->si_setScreenMarginPix(0, 9);
    QCOMPARE(dlg()->rows, rows);
    QCOMPARE(dlg()->margins, margins);
    emit dlg()->si_setRowColumn(4, 2, 3);
    QCOMPARE(dlg()->rows[4], 2);
    QCOMPARE(dlg()->columns[4], 3);
    emit dlg()->si_setScreenMarginPix(5, 9);
    QCOMPARE(dlg()->margins[4], 9);
    // Back to the fixture's wall 5: 1x1 with margin 0.
    dlg()->rows[4] = 1;
    dlg()->columns[4] = 1;
    dlg()->margins[4] = 0;
}

void TestSpliceSetting::applyChoosesTheWindowIdNumbering()
{
    dlg()->show();
    QTest::mouseClick(dlg()->findChild<QPushButton *>(QStringLiteral("btnAdvancedSetting")), Qt::LeftButton);
    // With all-auto-increment applied, walls share one numbering. Wall 1 takes ID 1 and wall 2
    // then takes 2. Both IDs are released so that later takes start again.
    dlg()->findChild<QRadioButton *>(QStringLiteral("radioBtnAllAutoIncrement"))->setChecked(true);
    QTest::mouseClick(dlg()->findChild<QPushButton *>(QStringLiteral("btnApply")), Qt::LeftButton);
    QVERIFY(!g_bSingleAutoIncrement);
    CItemOpenWindowMgr *wall1 = g_pItemOpenWindowTotalMgr->getMgr(1);
    CItemOpenWindowMgr *wall2 = g_pItemOpenWindowTotalMgr->getMgr(2);
    QVERIFY(wall1 && wall2);
    const int first = wall1->takeWindowId();
    QCOMPARE(first, 1);
    QCOMPARE(wall2->takeWindowId(), 2);
    wall1->releaseWindowId(1);
    wall2->releaseWindowId(2);

    // The single mode is restored and the advanced area closed, leaving the shared dialog as the
    // other tests expect.
    dlg()->findChild<QRadioButton *>(QStringLiteral("radioBtnSingleAutoIncrement"))->setChecked(true);
    QTest::mouseClick(dlg()->findChild<QPushButton *>(QStringLiteral("btnApply")), Qt::LeftButton);
    QVERIFY(g_bSingleAutoIncrement);
    QTest::mouseClick(dlg()->findChild<QPushButton *>(QStringLiteral("btnAdvancedSetting")), Qt::LeftButton);
}

void TestSpliceSetting::advancedAreaOpensAndCloses()
{
    dlg()->show();
    auto *toggle = dlg()->findChild<QPushButton *>(QStringLiteral("btnAdvancedSetting"));
    auto *windowIds = dlg()->findChild<QGroupBox *>(QStringLiteral("groupWindowID"));
    // Collapsed, the dialog is 261 high with the window-ID group hidden. Expanded, it is 500 high,
    // and the button text changes to show which way the next click goes.
    QCOMPARE(dlg()->height(), 261);
    QVERIFY(!windowIds->isVisible());
    QTest::mouseClick(toggle, Qt::LeftButton);
    QCOMPARE(dlg()->height(), 500);
    QVERIFY(windowIds->isVisible());
    QCOMPARE(toggle->text(), QStringLiteral("<<Advanced Setting"));
    QTest::mouseClick(toggle, Qt::LeftButton);
    QCOMPARE(dlg()->height(), 261);
    QCOMPARE(toggle->text(), QStringLiteral("Advanced Setting>>"));
}

// Supplies main(); the .moc include is needed for the Q_OBJECT class declared in this .cpp file.
QTEST_MAIN(TestSpliceSetting)
#include "tst_splicesetting.moc"
