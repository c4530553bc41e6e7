// Splice plans recalled onto wall 1 and heard by a device on this machine:
// the grid command, the 200 ms wait, one OPEN per window 100 ms apart, plans
// changed or recalled again during the waits, names without plan, plans of
// another wall; emptying a wall, re-linking live video and the export.

#include "helper_wall.h"

#include "app/cappstatus.h"
#include "app/cplanjoint.h"
#include "app/cplanjointmgr.h"
#include "app/cplanmgr.h"
#include "app/globals.h"
#include "mainwindow/widget.h"
#include "plans/ctreewidgetjointplan.h"
#include "preview/playcontroller.h"
#include "protocol/ccodecnotifier.h"
#include "wall/carrangeview.h"
#include "wall/citemopenwindow.h"
#include "wall/citemopenwindowmgr.h"
#include "wall/copenwindowchild.h"
#include "wall/copenwindowchildmgr.h"
#include "wall/csceneopenwindow.h"
#include "wall/wallneighbours.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// The window commands the device received, in order.
QStringList commandTexts(const DevicePeer &peer)
{
    // The window commands of everything the peer has received so far, as text without the <#…>
    // framing of the raw bytes; the expected lists below are written that way, for example
    // VIR1,4,4.
    return windowCommands(peer.received());
}

} // namespace

// Each case gets a fresh wall fixture with wall 1 on show and its own empty plan manager for wall
// 1. Plans are recalled through the view, either by name (as a poll does) or from the tree's
// selection.
class TestJointPlanRecall : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void recallSendsGridThenWindows();
    void recallWithAnotherGridStartsAtLimitFour();
    void refusedPlanWindowSendsNothing_data();
    void refusedPlanWindowSendsNothing();
    void planDeletedDuringWaitsIsNotRead();
    void secondRecallOfTheWallIsIgnored();
    void unknownNameChangesNothing();
    void planOfAnotherWall();
    void removeWallWindows();
    void rebindWindowVideo_data();
    void rebindWindowVideo();
    void exportAppendsPlans();

private:
    // A plan of wall `wall` in wall 1's plans, 4 × 4 screens of 1280 × 720.
    CPlanJoint *addPlan(const QString &name, const QList<QRectF> &rects, int wall = 1,
                        bool withManager = true);
    void selectPlan(const QString &name);
    CArrangeView *view() const { return m_wall->widget->getJointView(); }
    CTreeWidgetJointPlan *tree() const { return m_wall->widget->getJointPlanTree(); }

    // Made again in init for each case and reset last in cleanup, after the plan manager has been
    // taken out of the global map.
    std::unique_ptr<WallFixture> m_wall;
    // The test owns it, and it also sits in the global plan manager's map for wall 1 between init
    // and cleanup.
    CPlanJointMgr *m_plans = nullptr;
};

void TestJointPlanRecall::init()
{
    m_wall = std::make_unique<WallFixture>();
    // If the fixture could not be set up, init stops here and m_plans is never made.
    QVERIFY(m_wall->ok);
    // The global plan manager is made once and kept for later cases; only its wall-1 entry is
    // swapped for each case.
    if (!g_pPlanMgr)
        g_pPlanMgr = new CPlanMgr;
    m_plans = new CPlanJointMgr;
    // value returns null when wall 1 has no entry, and deleting null does nothing; otherwise the
    // old manager is freed before the insert replaces it.
    delete g_pPlanMgr->jointPlanMgrByWall.value(1);
    g_pPlanMgr->jointPlanMgrByWall.insert(1, m_plans);
}

void TestJointPlanRecall::cleanup()
{
    // The entry leaves the global map before the delete, so the map never holds a freed manager.
    g_pPlanMgr->jointPlanMgrByWall.remove(1);
    delete m_plans;
    m_plans = nullptr;
    m_wall.reset();
}

// Each field set here is read back by the recall tests: zoom 333 and margin 5 reach the scene, and
// window n gets ID n, input 10 + n and layer n. The second to fourth numbers of each OPEN line
// come from these, for example OPEN1,2,12,2 for the second rect.
CPlanJoint *TestJointPlanRecall::addPlan(const QString &name, const QList<QRectF> &rects, int wall,
                                         bool withManager)
{
    auto *plan = new CPlanJoint;
    plan->wall = wall;
    plan->rows = 4;
    plan->columns = 4;
    plan->zoom = 333;
    plan->margin = 5;
    plan->resolutionWidth = 1280;
    plan->resolutionHeight = 720;
    // Without a manager the plan holds no window list at all, and recalling or exporting it gives
    // only the VIR grid line.
    if (withManager) {
        auto *mgr = new CItemOpenWindowMgr;
        int n = 0;
        for (const QRectF &rect : rects) {
            auto *window = new CItemOpenWindow;
            window->setWindowRect(rect);
            window->m_nWindowId = ++n;
            window->m_nInputPort = 10 + n;
            window->m_nLayer = n;
            mgr->m_listWindow.append(window);
        }
        plan->windows = mgr;
    }
    // The name goes into both the plan map and the ordered name list. The tree is then rebuilt, so
    // findItems and selectPlan see the new entry.
    m_plans->setPlan(name, plan);
    m_plans->names << name;
    tree()->rebuildItems();
    return plan;
}

void TestJointPlanRecall::selectPlan(const QString &name)
{
    const QList<QTreeWidgetItem *> items = tree()->findItems(name, Qt::MatchExactly);
    // A QVERIFY in a helper returns only from the helper: a missing name fails the case but does
    // not stop the caller.
    QVERIFY(!items.isEmpty());
    tree()->setCurrentItem(items.first());
}

void TestJointPlanRecall::recallSendsGridThenWindows()
{
    // Scene units become device pixels times 4 here: 400 -> 1600, 700 -> 2800, 150 -> 600. The
    // fractional first window reaches the device as 40 and 200, not the 43 and 202 that the export
    // writes for the same 10.75 and 50.6.
    addPlan("three", {QRectF(10.75, 20, 50.6, 30), QRectF(400, 0, 100, 100),
                      QRectF(700, 200, 200, 150)});
    // A screen's limit stays with a plan of the wall's own grid.
    COpenWindowChildMgr::getInstance()->getChild(1, 16)->m_nLayerLimit = 1;
    // The commands' own instants: the builder echoes each one as it is sent
    // (an arrival at the peer may be late while the event loop paints).
    QElapsedTimer clock;
    clock.start();
    QList<qint64> sentAt;
    // A direct connection records the instant inside the emit itself. The lambda holds clock and
    // sentAt by reference, so it is disconnected before they go out of scope.
    const QMetaObject::Connection echo = connect(
        CCodecNotifier::instance(), &CCodecNotifier::si_setMonitorSendCommand, this,
        [&](const QString &) { sentAt << clock.elapsed(); }, Qt::DirectConnection);
    // The call returns only after the last OPEN has gone out: all four instants are present right
    // after it. So its waits run inside it, and timers set before the call fire during the recall.
    view()->recallJointPlan("three");
    disconnect(echo);
    // Gives commands that arrive late time to reach the peer before they are compared.
    m_wall->device->receivedAfter(150);
    QCOMPARE(commandTexts(m_wall->device->peer),
             (QStringList{"VIR1,4,4", "OPEN1,1,11,1,40,80,200,120", "OPEN1,2,12,2,1600,0,400,400",
                          "OPEN1,3,13,3,2800,800,800,600"}));
    QCOMPARE(sentAt.size(), 4);
    // Gaps are checked, not instants. VIR to the first OPEN must be at least 200 ms, each later
    // OPEN at least 100 ms after the one before, and no gap 3 s or more. Instants 0, 205, 310 and
    // 412 give gaps of 205, 105 and 102, which pass.
    for (int i = 1; i < sentAt.size(); ++i) {
        const qint64 gap = sentAt.at(i) - sentAt.at(i - 1);
        const qint64 wait = i == 1 ? 200 : 100;
        QVERIFY2(gap >= wait && gap < 3000, qPrintable(QStringLiteral("command %1 after %2 ms").arg(i).arg(gap)));
    }
    // The wall shows the plan: its windows, its zoom and margin.
    QCOMPARE(m_wall->windows().size(), 3);
    // The scene keeps the fractions unconverted; only the commands are in device pixels.
    QCOMPARE(m_wall->windows().first()->windowRect(), QRectF(10.75, 20, 50.6, 30));
    QCOMPARE(m_wall->scene->m_nZoom, 333);
    QCOMPARE(m_wall->scene->m_nMarginPix, 5);
    // The limit set before the recall survives because the plan's 4 × 4 grid is the wall's own.
    QCOMPARE(COpenWindowChildMgr::getInstance()->getChild(1, 16)->m_nLayerLimit, 1);
    // The tree marks the plan being shown.
    const QTreeWidgetItem *item = tree()->findItems("three", Qt::MatchExactly).first();
    // The plan on show is marked by this colour and by bold; unknownNameChangesNothing checks the
    // unmarked case.
    QCOMPARE(item->foreground(0).color(), QColor(5, 91, 235));
    QVERIFY(item->font(0).bold());
}

void TestJointPlanRecall::recallWithAnotherGridStartsAtLimitFour()
{
    CPlanJoint *plan = addPlan("two by two", {QRectF(0, 0, 100, 100)});
    // The manager keeps the plan pointer, so changing it after addPlan changes what the recall
    // reads: VIR1,2,2.
    plan->rows = 2;
    plan->columns = 2;
    // Screen 1's limit is set to 1 to show it is not kept. The new grid rebuilds the screens (4 of
    // them), and screen 1 starts at limit 4.
    COpenWindowChildMgr::getInstance()->getChild(1, 1)->m_nLayerLimit = 1;
    view()->recallJointPlan("two by two");
    QCOMPARE(commandTexts(m_wall->device->peer),
             (QStringList{"VIR1,2,2", "OPEN1,1,11,1,0,0,400,400"}));
    QCOMPARE(m_wall->scene->m_nRow, 2);
    QCOMPARE(COpenWindowChildMgr::getInstance()->childList(1)->size(), 4);
    QCOMPARE(COpenWindowChildMgr::getInstance()->getChild(1, 1)->m_nLayerLimit, 4);
}

void TestJointPlanRecall::refusedPlanWindowSendsNothing_data()
{
    QTest::addColumn<int>("windowId");   // of the second of three windows
    QTest::addColumn<int>("layer");
    // Each row spoils only the second window: large or zero values of its ID or its layer, or a
    // layer the first window already holds.
    QTest::newRow("layer 300") << 2 << 300;
    QTest::newRow("layer 0") << 2 << 0;
    QTest::newRow("window ID 289") << 289 << 2;
    QTest::newRow("window ID 0") << 0 << 2;
    QTest::newRow("layer of the first window") << 2 << 1;
}

// A plan window the wall cannot show is left out: no OPEN, no count on its
// screen, and the recall goes on with the next window.
void TestJointPlanRecall::refusedPlanWindowSendsNothing()
{
    QFETCH(int, windowId);
    QFETCH(int, layer);
    CPlanJoint *plan = addPlan("refused", {QRectF(0, 0, 100, 100), QRectF(320, 0, 100, 100),
                                           QRectF(640, 0, 100, 100)});
    // The cast confirms the plan holds a window manager before its list is edited in place.
    auto *windows = qobject_cast<CItemOpenWindowMgr *>(plan->windows);
    QVERIFY(windows);
    windows->m_listWindow.at(1)->m_nWindowId = windowId;
    windows->m_listWindow.at(1)->m_nLayer = layer;
    view()->recallJointPlan("refused");
    m_wall->device->receivedAfter(150);
    QCOMPARE(commandTexts(m_wall->device->peer),
             (QStringList{"VIR1,4,4", "OPEN1,1,11,1,0,0,400,400", "OPEN1,3,13,3,2560,0,400,400"}));
    // The third window keeps its own ID, input and layer (3, 13, 3) and goes to 640 × 4 = 2560.
    // Screen 2, where the refused window at 320 × 4 = 1280 would have gone, counts nothing.
    QCOMPARE(m_wall->windows().size(), 2);
    QCOMPARE(m_wall->scene->items().size(), 2);
    QCOMPARE(m_wall->countOn(1), 1);
    QCOMPARE(m_wall->countOn(2), 0);
    QCOMPARE(m_wall->countOn(3), 1);
}

void TestJointPlanRecall::planDeletedDuringWaitsIsNotRead()
{
    addPlan("going", {QRectF(0, 0, 100, 100), QRectF(320, 0, 100, 100), QRectF(640, 0, 100, 100)});
    // Fires 50 ms in, inside the 200 ms wait after VIR, so the plan is deleted before any OPEN is
    // sent. All three OPENs still go out: the recall works from the windows it read before
    // waiting.
    QTimer::singleShot(50, [this] { m_plans->deletePlan("going"); });
    view()->recallJointPlan("going");
    QCOMPARE(commandTexts(m_wall->device->peer),
             (QStringList{"VIR1,4,4", "OPEN1,1,11,1,0,0,400,400", "OPEN1,2,12,2,1280,0,400,400",
                          "OPEN1,3,13,3,2560,0,400,400"}));
}

void TestJointPlanRecall::secondRecallOfTheWallIsIgnored()
{
    addPlan("first", {QRectF(0, 0, 100, 100), QRectF(320, 0, 100, 100)});
    addPlan("second", {QRectF(640, 180, 100, 100)});
    // A poll tick in the middle of the recall.
    QTimer::singleShot(250, [this] { view()->recallJointPlan("second"); });
    view()->recallJointPlan("first");
    // 300 ms more covers any OPEN that the ignored recall could have sent.
    m_wall->device->receivedAfter(300);
    QCOMPARE(commandTexts(m_wall->device->peer),
             (QStringList{"VIR1,4,4", "OPEN1,1,11,1,0,0,400,400", "OPEN1,2,12,2,1280,0,400,400"}));
    QCOMPARE(m_wall->windows().size(), 2);
    // Once the recall has ended the wall takes the next one.
    view()->recallJointPlan("second");
    // mid(3) skips the first recall's three commands. The new recall sends the grid again and its
    // one window at 640 × 4 = 2560, 180 × 4 = 720.
    QCOMPARE(commandTexts(m_wall->device->peer).mid(3),
             (QStringList{"VIR1,4,4", "OPEN1,1,11,1,2560,720,400,400"}));
}

void TestJointPlanRecall::unknownNameChangesNothing()
{
    addPlan("known", {QRectF(0, 0, 100, 100)});
    // An open window and a raised screen limit give the wall state that the unknown name must
    // leave untouched.
    QVERIFY(openWindow(m_wall->mgr, m_wall->scene, 1, QRectF(50, 50, 100, 100)));
    COpenWindowChildMgr::getInstance()->getChild(1, 1)->m_nLayerLimit = 2;
    view()->recallJointPlan("unknown");
    // Nothing at all is sent within 300 ms, not even the grid line.
    QCOMPARE(m_wall->device->receivedAfter(300), QByteArray());
    QCOMPARE(m_wall->windows().size(), 1);
    QCOMPARE(m_wall->countOn(1), 1);
    QCOMPARE(COpenWindowChildMgr::getInstance()->getChild(1, 1)->m_nLayerLimit, 2);
    QCOMPARE(tree()->findItems("known", Qt::MatchExactly).first()->font(0).bold(), false);
}

void TestJointPlanRecall::planOfAnotherWall()
{
    // Wall 3 makes this a plan of another wall while wall 1 is on show.
    addPlan("of wall 3", {QRectF(0, 0, 100, 100)}, 3);
    selectPlan("of wall 3");
    // Recalling from the tree selection sends nothing for a plan of another wall.
    view()->recallSelectedJointPlan();
    QCOMPARE(m_wall->device->receivedAfter(300), QByteArray());
    // The poll applies it to the wall on show.
    view()->recallJointPlan("of wall 3");
    QCOMPARE(commandTexts(m_wall->device->peer),
             (QStringList{"VIR1,4,4", "OPEN1,1,11,1,0,0,400,400"}));
    // A plan of the wall is recalled from the tree.
    m_wall->device->peer.clearReceived();
    // No rects and no manager: a plan with only a grid.
    addPlan("own", {}, 1, false);
    selectPlan("own");
    view()->recallSelectedJointPlan();
    // Only the grid line goes out, and the window left by the earlier recall is gone: a grid-only
    // plan empties the wall.
    QCOMPARE(commandTexts(m_wall->device->peer), QStringList{"VIR1,4,4"});
    QVERIFY(m_wall->windows().isEmpty());
}

void TestJointPlanRecall::removeWallWindows()
{
    QVERIFY(openWindow(m_wall->mgr, m_wall->scene, 1, QRectF(0, 0, 100, 100)));
    // Wall numbers 6 and 0 remove nothing; the window on wall 1 is still there.
    view()->removeWallWindows(6);
    view()->removeWallWindows(0);
    QCOMPARE(m_wall->windows().size(), 1);
    view()->removeWallWindows(1);
    QVERIFY(m_wall->windows().isEmpty());
    // Wall 1 keeps its 16 screens and its count on screen 1 drops to 0, and no command is sent:
    // only the local wall model is cleared.
    QCOMPARE(COpenWindowChildMgr::getInstance()->childList(1)->size(), 16);
    QCOMPARE(m_wall->countOn(1), 0);
    QCOMPARE(m_wall->device->receivedAfter(100), QByteArray());
}

void TestJointPlanRecall::rebindWindowVideo_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<bool>("fiveLinked");
    QTest::addColumn<bool>("sevenLinked");
    QTest::newRow("(5, 0): input 5 only") << 5 << 0 << true << false;
    QTest::newRow("(0, 5): nothing") << 0 << 5 << false << false;
    QTest::newRow("(5, -1): nothing") << 5 << -1 << false << false;
    QTest::newRow("(5, 7): both") << 5 << 7 << true << true;
}

void TestJointPlanRecall::rebindWindowVideo()
{
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(bool, fiveLinked);
    QFETCH(bool, sevenLinked);
    PlayController five;
    PlayController seven;
    CItemOpenWindow *showingFive = openWindow(m_wall->mgr, m_wall->scene, 1, QRectF(0, 0, 100, 100));
    CItemOpenWindow *showingSeven = openWindow(m_wall->mgr, m_wall->scene, 1, QRectF(320, 0, 100, 100));
    QVERIFY(showingFive && showingSeven);
    showingFive->m_nInputPort = 5;
    showingSeven->m_nInputPort = 7;
    // The preview tiles come from this lambda: input 5 plays on five and input 7 on seven. It
    // holds references to both locals, so it is cleared at the end before they are destroyed.
    WallNeighbours::setPreviewTileSource([&] {
        return QList<WallNeighbours::PreviewTile>{{5, &five}, {7, &seven}};
    });
    view()->rebindWindowVideo(a, b);
    // Compares the window's controller pointer with the local controller, or with null when no
    // link is expected.
    QCOMPARE(showingFive->m_pPlayController.data(), fiveLinked ? &five : nullptr);
    QCOMPARE(showingSeven->m_pPlayController.data(), sevenLinked ? &seven : nullptr);
    WallNeighbours::setPreviewTileSource(nullptr);
    // Empties wall 1, so the windows linked to the local controllers are removed before those
    // controllers are destroyed.
    m_wall->mgr->removeAllWindows(1);
}

void TestJointPlanRecall::exportAppendsPlans()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("JointPlanOrder.txt"));
    // With nothing selected the export fails and no file is created.
    QVERIFY(!view()->exportJointPlanCommands(path));   // no plan selected
    QVERIFY(!QFile::exists(path));
    addPlan("windows", {QRectF(10.75, 0, 50.6, 30)});
    addPlan("grid only", {}, 1, false);
    selectPlan("windows");
    // The second export is appended after the first, not written over it.
    QVERIFY(view()->exportJointPlanCommands(path));
    selectPlan("grid only");
    QVERIFY(view()->exportJointPlanCommands(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The export multiplies by 4 and then truncates: 10.75 -> 43, 50.6 -> 202.4 -> 202, 30 -> 120.
    // Each line ends in CR LF, and the grid-only plan adds just its VIR line.
    QCOMPARE(file.readAll(),
             QByteArray("<#VIR1,4,4>\r\n<#OPEN1,1,11,1,43,0,202,120>\r\n<#VIR1,4,4>\r\n"));
    // Exporting only writes the file; the device receives nothing.
    QCOMPARE(m_wall->device->receivedAfter(50), QByteArray());
}

QTEST_MAIN(TestJointPlanRecall)
#include "tst_jointplanrecall.moc"
