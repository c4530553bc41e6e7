// The device's splice plan slots, against a device on this machine whose
// replies go through the reply-analysis thread: every wall page's tree acts
// on the current wall; Save, Call and Clear of a slot with the current wall's
// windows removed before the recall and the device asked for its windows a
// second later; a slot not saved cannot be called; the device's "<PJStatus"
// reports mark the slots of the wall they name.

#include "helper_planslots.h"

#include "contextmenu.h"

#include "app/cappstatus.h"
#include "app/globals.h"
#include "mainwindow/widget.h"
#include "plans/ctreewidgetjointplandev.h"
#include "wall/carrangeview.h"
#include "wall/citemopenwindowmgr.h"
#include "wall/citemopenwindowtotalmgr.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

namespace {

// The wall the tests make current; every expected command carries it, as in "SavePJ4,9." for row
// 9.
const int kCurrentWall = 4;

// Counts the windows held by the wall's manager, or gives -1 when the wall has no manager, so a
// missing manager is not mistaken for an empty wall.
int windowCount(int wall)
{
    CItemOpenWindowMgr *mgr = g_pItemOpenWindowTotalMgr->getMgr(wall);
    return mgr ? mgr->m_listWindow.size() : -1;
}

} // namespace

class TestDevPlanSlotsJoint : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void saveCallClearOnTheCurrentWall();
    void callQueriesByProtocolVersion_data();
    void callQueriesByProtocolVersion();
    void slotNotSavedCannotBeCalled();
    void deviceReports_data();
    void deviceReports();

private:
    // Each wall page has its own tree, but the wall that a command names comes from the current
    // wall and not from the page, as saveCallClearOnTheCurrentWall shows.
    CTreeWidgetJointPlanDev *tree(int wall) { return m_f->widget().getJointPlanDevTree(wall); }
    // Makes the row current, then opens the context menu at the centre of the row's rectangle and
    // picks the entry. The returned run tells whether the menu showed, which entries it had and
    // which of them were enabled.
    ContextMenuRun menuOnRow(QTreeWidget *t, int row, const QString &entry);
    // Windows reported by the device for the current wall, through the
    // reply-analysis thread; true once the wall shows them.
    bool openWindowsOnCurrentWall();

    std::unique_ptr<PlanSlotsFixture> m_f;
};

void TestDevPlanSlotsJoint::initTestCase()
{
    // One fixture serves the whole run, so the device link and the main widget are built once and
    // shared by every case.
    m_f = std::make_unique<PlanSlotsFixture>();
}

void TestDevPlanSlotsJoint::init()
{
    // Every case needs the device link to be up, and ensureLinked is checked before each case.
    QVERIFY(m_f->ensureLinked());
    g_pAppStatus->currentWall = kCurrentWall;
    g_pAppStatus->protocolVersion = 0;
    // Clears the saved marks of all kWallCount wall pages, so no case sees slots left behind by an
    // earlier one.
    for (int wall = 1; wall <= Widget::kWallCount; ++wall)
        presetSlots(tree(wall), {});
    m_f->widget().getJointView()->removeWallWindows(kCurrentWall);
    // Waits 100 ms for whatever the program sends in answer to this reset and then discards it, so
    // each case compares only its own commands.
    m_f->receivedAfter(100);
    m_f->peer.clearReceived();
}

void TestDevPlanSlotsJoint::cleanup()
{
    // protocolVersion is a global; resetting it here keeps one data row's version from reaching
    // the next case.
    g_pAppStatus->protocolVersion = 0;
}

void TestDevPlanSlotsJoint::cleanupTestCase()
{
    m_f.reset();
}

ContextMenuRun TestDevPlanSlotsJoint::menuOnRow(QTreeWidget *t, int row, const QString &entry)
{
    QTreeWidgetItem *item = t->topLevelItem(row);
    t->setCurrentItem(item);
    return chooseFromContextMenu(t, entry, t->visualItemRect(item).center());
}

bool TestDevPlanSlotsJoint::openWindowsOnCurrentWall()
{
    // Only an empty wall is filled. A count of -1 (no manager) or any leftover windows gives
    // false, which keeps the count of 2 below exact.
    if (windowCount(kCurrentWall) != 0)
        return false;
    // Sends two OPEN4 replies, each meant to add one window to wall 4. They go through the
    // reply-analysis thread, so the loop below polls for up to 5 s in 20 ms pumps.
    m_f->peer.send("<OPEN4,1,5,1,0,0,1280,720>\r\n<OPEN4,2,6,2,1280,0,1280,720>\r\n");
    QElapsedTimer clock;
    clock.start();
    while (windowCount(kCurrentWall) < 2 && clock.elapsed() < 5000)
        DevicePeer::pump(20);
    // Drops whatever the program sent while it handled the replies, so the next receivedAfter
    // checks start empty.
    m_f->peer.clearReceived();
    return windowCount(kCurrentWall) == 2;
}

void TestDevPlanSlotsJoint::saveCallClearOnTheCurrentWall()
{
    // Page 2's tree is used, not wall 4's. Its commands still name wall 4, and its marks change
    // while wall 4's tree stays all '0'.
    CTreeWidgetJointPlanDev *page2 = tree(2);
    QVERIFY(openWindowsOnCurrentWall());

    QVERIFY(menuOnRow(page2, 9, QStringLiteral("Save plan")).chosen);
    QVERIFY(m_f->peer.waitForText("SavePJ4,9."));
    QCOMPARE(m_f->receivedAfter(), QByteArray("SavePJ4,9."));
    // Row 9 becomes 's' in the icons and '1' in the flags; the other eleven rows stay 'n' and '0'.
    QCOMPARE(slotIcons(page2), QStringLiteral("nnnnnnnnnsnn"));
    QCOMPARE(savedFlags(page2), QStringLiteral("000000000100"));
    QCOMPARE(savedFlags(tree(kCurrentWall)), QString(12, QLatin1Char('0')));

    m_f->peer.clearReceived();
    // Read below through gap(), which must fall between 1000 and 3000 for the recall and the
    // query.
    CommandClock clock;
    const ContextMenuRun call = menuOnRow(page2, 9, QStringLiteral("Call plan"));
    QVERIFY(call.chosen);
    // All three entries are enabled once the slot is saved; in slotNotSavedCannotBeCalled, where
    // the slot is not saved, only Save is.
    QCOMPARE(call.enabled, (QList<bool>{true, true, true}));
    // The windows are already gone when the menu returns, before the query is sent.
    QCOMPARE(windowCount(kCurrentWall), 0);
    QVERIFY(m_f->peer.waitForText("<^JOINT>"));
    QCOMPARE(m_f->receivedAfter(), QByteArray("RecallPJ4,9.<^JOINT>"));
    // The query follows the recall by at least 1000 ms and by less than 3000 ms; the failure
    // message prints the measured gap.
    QVERIFY2(clock.gap(QStringLiteral("RecallPJ4,9."), QStringLiteral("<^JOINT>")) >= 1000,
             qPrintable(QString::number(clock.gap(QStringLiteral("RecallPJ4,9."),
                                                  QStringLiteral("<^JOINT>")))));
    QVERIFY(clock.gap(QStringLiteral("RecallPJ4,9."), QStringLiteral("<^JOINT>")) < 3000);

    m_f->peer.clearReceived();
    QVERIFY(menuOnRow(page2, 9, QStringLiteral("Clear plan")).chosen);
    QVERIFY(m_f->peer.waitForText("ClearPJ4,9."));
    QCOMPARE(m_f->receivedAfter(), QByteArray("ClearPJ4,9."));
    // Clear undoes Save: every row is back to 'n' and '0'.
    QCOMPARE(slotIcons(page2), QString(12, QLatin1Char('n')));
    QCOMPARE(savedFlags(page2), QString(12, QLatin1Char('0')));
}

void TestDevPlanSlotsJoint::callQueriesByProtocolVersion_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<bool>("windowsRemoved");
    // The query depends on the version. Version 0 asks for all walls ("<^JOINT>"), version 1 names
    // the current wall ("<^JOINT4>"), and version 2 sends neither the recall nor a query and
    // leaves the windows in place.
    QTest::newRow("version 0: all walls") << 0 << QByteArray("RecallPJ4,5.<^JOINT>") << true;
    QTest::newRow("version 1: the current wall") << 1 << QByteArray("RecallPJ4,5.<^JOINT4>") << true;
    QTest::newRow("version 2: nothing") << 2 << QByteArray() << false;
}

void TestDevPlanSlotsJoint::callQueriesByProtocolVersion()
{
    QFETCH(int, version);
    QFETCH(QByteArray, sent);
    QFETCH(bool, windowsRemoved);
    QVERIFY(m_f->showWallSlots(kCurrentWall));
    m_f->peer.clearReceived();
    QVERIFY(openWindowsOnCurrentWall());
    const int windows = windowCount(kCurrentWall);
    presetSlots(tree(kCurrentWall), {5});
    // The current item is row 0 while row 5 is double-clicked; the expected "RecallPJ4,5." shows
    // that the recall follows the clicked row.
    tree(kCurrentWall)->setCurrentItem(tree(kCurrentWall)->topLevelItem(0));
    g_pAppStatus->protocolVersion = version;

    doubleClickRow(tree(kCurrentWall), 5);

    // The whole text, query included, must have arrived within receivedAfter's 300 ms.
    QCOMPARE(m_f->receivedAfter(300), sent);
    QCOMPARE(windowCount(kCurrentWall), windowsRemoved ? 0 : windows);
}

void TestDevPlanSlotsJoint::slotNotSavedCannotBeCalled()
{
    QVERIFY(m_f->showWallSlots(kCurrentWall));
    m_f->peer.clearReceived();
    QVERIFY(openWindowsOnCurrentWall());
    const int windows = windowCount(kCurrentWall);
    // Both trees mark only row 8 as saved, so row 9, the row used below, is unsaved on each of
    // them.
    presetSlots(tree(2), {8});
    presetSlots(tree(kCurrentWall), {8});
    QSignalSpy doubleClicked(tree(kCurrentWall), &QTreeView::doubleClicked);

    // Call plan is asked for but is disabled and cannot be chosen, so the run reports the menu as
    // seen and nothing as chosen.
    const ContextMenuRun run = menuOnRow(tree(2), 9, QStringLiteral("Call plan"));
    QElapsedTimer clock;
    clock.start();
    doubleClickRow(tree(kCurrentWall), 9);
    // Timed around doubleClickRow alone, so the 900 ms bound below measures only the handling of
    // the double click.
    const qint64 doubleClickMs = clock.elapsed();

    QVERIFY(run.menuSeen && !run.chosen);
    QCOMPARE(run.entries, (QStringList{"Save plan", "Call plan", "Clear plan"}));
    QCOMPARE(run.enabled, (QList<bool>{true, false, false}));
    // Neither the menu nor the double click sends anything within 300 ms, and the wall keeps its
    // windows.
    QCOMPARE(m_f->receivedAfter(300), QByteArray());
    QCOMPARE(windowCount(kCurrentWall), windows);
    QVERIFY2(doubleClickMs < 900, "the double click waited for a recall");
    // The double click itself is still handled as one.
    QCOMPARE(doubleClicked.count(), 1);
}

void TestDevPlanSlotsJoint::deviceReports_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QList<int>>("savedBefore");   // rows of the wall-3 tree
    QTest::addColumn<QString>("savedAfter");
    // Rows are indexed 0 to 11, and a report adds the rows it lists to those already marked. So
    // {0, 5} plus rows 2 and 7 gives flags at 0, 2, 5 and 7.
    QTest::newRow("rows 2 and 7") << QByteArray("<PJStatus3,2,7>") << QList<int>{0, 5}
                                  << "101001010000";
    // 12 is past the last row and is ignored, leaving the preset marks.
    QTest::newRow("no row 12") << QByteArray("<PJStatus3,12>") << QList<int>{0, 5}
                               << "100001000000";
    // An empty entry is skipped without clearing anything: row 0 stays marked and row 4 is added.
    QTest::newRow("empty entry") << QByteArray("<PJStatus3,,4>") << QList<int>{0, 5}
                                 << "100011000000";
    QTest::newRow("empty entry alone") << QByteArray("<PJStatus3,,>") << QList<int>{0}
                                       << "100000000000";
    // An entry that is not a number does not stop the list: "x" is passed over and row 1 is still
    // marked.
    QTest::newRow("not a number") << QByteArray("<PJStatus3,x,1>") << QList<int>{}
                                  << "010000000000";
    // A row that is already marked stays marked, once.
    QTest::newRow("already saved") << QByteArray("<PJStatus3,5>") << QList<int>{5}
                                   << "000001000000";
    // With no rows listed, the marks stay as preset.
    QTest::newRow("wall digit only") << QByteArray("<PJStatus3>") << QList<int>{0, 5}
                                     << "100001000000";
}

void TestDevPlanSlotsJoint::deviceReports()
{
    QFETCH(QByteArray, reply);
    QFETCH(QList<int>, savedBefore);
    QFETCH(QString, savedAfter);
    presetSlots(tree(3), savedBefore);

    // The report under test, then one for wall 1 that shows it was taken.
    m_f->peer.send(reply + "\r\n<PJStatus1,11>\r\n");
    QTRY_COMPARE(savedFlags(tree(1)), QStringLiteral("000000000001"));

    QCOMPARE(savedFlags(tree(3)), savedAfter);
    // The icons follow the flags, '1' showing as 's' and '0' as 'n'. For example, "101001010000"
    // becomes "snsnnsnsnnnn".
    QCOMPARE(slotIcons(tree(3)), QString(savedAfter).replace('1', 's').replace('0', 'n'));
    // Walls 2, 4 and 5 got no report and stay unmarked; wall 1 is left out because the trailing
    // report marks it.
    for (int wall : {2, 4, 5})
        QCOMPARE(savedFlags(tree(wall)), QString(12, QLatin1Char('0')));
}

QTEST_MAIN(TestDevPlanSlotsJoint)
#include "tst_devplanslotsjoint.moc"
