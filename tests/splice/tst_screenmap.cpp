// The screen mapping: the dialog's size by the largest wall, mapping by drop
// and double click (refused to users who may not set it), Reset of one wall,
// what a close writes into the project and what start-up and project open
// read back, the device's screen-map replies (queued from the reply thread)
// and their layer limits, and the output list's order and context menu.

#include "helper_splice.h"

#include "app/cappstatus.h"
#include "app/cdatamatrixoutput.h"
#include "app/cusableportmgr.h"
#include "app/globals.h"
#include "link/clinknotifier.h"
#include "mainwindow/widget.h"
#include "protocol/ccodecnotifier.h"
#include "splice/cdlgscreengroupsetting.h"
#include "splice/ctablewidgetscreengroup.h"
#include "splice/ctreewidgetscreengroupoutputsignal.h"
#include "wall/copenwindowchild.h"
#include "wall/copenwindowchildmgr.h"

#include "modalanswerer.h"
#include "sqlite3tool.h"

#include <QAbstractButton>
#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTabWidget>
#include <QtTest>

#include <functional>
#include <thread>

namespace {

// The commands in the bytes the device received: "<...>" and "$...!".
QStringList commands(const QString &text)
{
    QStringList found;
    // Matches either form with no nested delimiter, so "<#MAP2,6,7>$5PJVGAOut!" yields two
    // entries. Text outside both forms is dropped. The expression is static, so it is built only
    // once.
    static const QRegularExpression command(QStringLiteral("<[^<>]*>|\\$[^$!]*!"));
    auto it = command.globalMatch(text);
    while (it.hasNext())
        found << it.next().captured(0);
    return found;
}

// Payload layout: a qint32 port followed by the item text, in the list's own MIME format.
// topItemStartsNoDrag reads the list's drag data back in this same order. The caller owns the
// returned object; dropOnCell deletes it.
QMimeData *portDrag(int port, const QString &text)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << qint32(port) << text;
    auto *data = new QMimeData;
    data->setData(QLatin1String(CTreeWidgetScreenGroupOutputSignal::kMimeFormat), bytes);
    return data;
}

// Drops data on the cell (row, column) of the table; true when the table
// accepted the drop as a move.
bool dropOnCell(CTableWidgetScreenGroup *table, int row, int column, QMimeData *data)
{
    // The point is the cell's centre in viewport coordinates, which is where the events below are
    // sent.
    const QPoint at = table->visualItemRect(table->item(row, column)).center();
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    // A drop follows the drag's entering and moving, as the window system sends them.
    QDragEnterEvent enter(at, actions, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(table->viewport(), &enter);
    QDragMoveEvent move(at, actions, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(table->viewport(), &move);
    QDropEvent drop(at, actions, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(table->viewport(), &drop);
    // Each event only points at data, so it is deleted only after all three were sent. Callers
    // must not touch it afterwards.
    delete data;
    // A refused drop, for example by a user who may not set the mapping, returns false. So does a
    // drop accepted with any action other than a move.
    return drop.isAccepted() && drop.dropAction() == Qt::MoveAction;
}

// What the list does once the table accepted the drag of port as a move.
void dragged(CTreeWidgetScreenGroupOutputSignal *tree, int port)
{
    // Relies on listedPorts() listing the ports in the same order as the top item's children. The
    // port must still be listed.
    QTreeWidgetItem *top = tree->topItem();
    delete top->takeChild(tree->listedPorts().indexOf(port));
}

int layerLimit(int wall, int cell)
{
    // A missing screen yields -1. No test expects -1, so a missing screen fails the comparison
    // instead of passing silently.
    const COpenWindowChild *screen = COpenWindowChildMgr::getInstance()->getChild(wall, cell);
    return screen ? screen->m_nLayerLimit : -1;
}

// Opens w's context menu at at; while it runs, handle sees it (and chooses).
bool runContextMenu(QWidget *w, QPoint at, const std::function<void(QMenu *)> &handle)
{
    // The timer can fire during sendEvent below only if the widget shows its menu in a nested
    // event loop, as QMenu::exec does. seen stays false when no popup appears, which is how tests
    // detect "no menu".
    bool seen = false;
    QTimer poll;
    poll.setInterval(10);
    // 200 ticks of 10 ms: polling gives up after about two seconds, so a missing menu cannot hang
    // the run.
    int remaining = 200;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu) {
            if (--remaining <= 0)
                poll.stop();
            return;
        }
        poll.stop();
        seen = true;
        handle(menu);
        // handle may already have closed the menu by triggering an action. Otherwise it is closed
        // here so the nested loop returns.
        if (menu->isVisible())
            menu->close();
    });
    poll.start();
    QWidget *target = w;
    // Scroll areas take context-menu events on their viewport, and at is given in viewport
    // coordinates, as the at helpers in the tests build it.
    if (auto *area = qobject_cast<QAbstractScrollArea *>(w))
        target = area->viewport();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
    QApplication::sendEvent(target, &event);
    // Stops polling when the event returned without any popup, so the timer does not outlive this
    // call.
    poll.stop();
    return seen;
}

// Returns the first action whose text matches exactly, or null. Callers dereference the result
// directly, so a missing entry crashes the test rather than failing it.
QAction *actionNamed(QMenu *menu, const QString &text)
{
    const auto actions = menu->actions();
    for (QAction *a : actions) {
        if (a->text() == text)
            return a;
    }
    return nullptr;
}

} // namespace

// Walls and screens are 1-based in the dialog's API and in the device commands. The project table
// stores 0-based wall and index. Example: cell (1, 2) of the 3 x 3 wall 2 is screen 1*3+2+1 = 6,
// sent as "<#MAP2,6,...>" and stored as "1|5|...".
class TestScreenMap : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void dialogFitsTheLargestWall_data();
    void dialogFitsTheLargestWall();
    void dropMapsAPortAndReturnsThePrevious();
    void dropsAreRefusedToUsersWhoMayNotSet_data();
    void dropsAreRefusedToUsersWhoMayNotSet();
    void doubleClicksMapAndUnmap();
    void resetUnmapsOnlyTheSelectedWall();
    void everyCloseStoresEveryScreen_data();
    void everyCloseStoresEveryScreen();
    void repliesArriveQueuedAndSetLayerLimits();
    void repliesOutOfRangeAreIgnored_data();
    void repliesOutOfRangeAreIgnored();
    void replyOfOutputZeroEmptiesTheScreen();
    void connectAndRefreshForgetTheMapping();
    void smallerGridFreesTheDroppedScreens();
    void freedPortsGoBackInPortOrder_data();
    void freedPortsGoBackInPortOrder();
    void topItemStartsNoDrag();
    void outputListMenuSwitchesCardAndAudio();
    void tableMenuSwitchesAudio();
    // Last: they open another project and start the window again.
    void projectOpenReadsTheOpenedMapping();
    void aPortWithoutRecordIsKept();

private:
    // The one window of the run, made ready for a test: the user logged in,
    // no port registered, the mapping dialog's walls (default 4 x 4, 3 x 3,
    // 2 x 2, 2 x 2, 1 x 1) and, when storedRows is given ("(wall, index,
    // output), ..."), the mapping read from those project rows.
    bool prepare(const QString &userType = QStringLiteral("Administrators"),
                 const QList<QList<int>> &walls = QList<QList<int>>(), const QString &storedRows = QString());
    static QString storedMapping();
    // One window serves every test in order, so each test relies on prepare() to undo what earlier
    // ones changed. The last two tests replace the project and rebuild the window.
    std::unique_ptr<SpliceWindowFixture> m_fixture;
};

void TestScreenMap::initTestCase()
{
    // When construction fails, ok is false and every later prepare() returns false.
    m_fixture = std::make_unique<SpliceWindowFixture>();
    QVERIFY(m_fixture->ok);
}

void TestScreenMap::cleanupTestCase()
{
    m_fixture.reset();
}

bool TestScreenMap::prepare(const QString &userType, const QList<QList<int>> &walls, const QString &storedRows)
{
    if (!m_fixture || !m_fixture->ok)
        return false;
    CDlgScreenGroupSetting *dlg = m_fixture->mapping();
    // Each test starts with the dialog hidden and shows it itself.
    dlg->hide();
    g_pUsablePortMgr->clear();
    g_pAppStatus->currentWall = 1;
    // Reset here because repliesOutOfRangeAreIgnored lowers it.
    g_pAppStatus->portLimit = 289;
    // The user type decides whether drops, double clicks, Reset and menus act.
    m_fixture->window().login(userType);
    // setRowColumn takes a 0-based wall index, so grids[0] is wall 1. A grid given with fewer than
    // two numbers passes 0 for the missing ones.
    const QList<QList<int>> grids = walls.isEmpty() ? QList<QList<int>>{{4, 4}, {3, 3}, {2, 2}, {2, 2}, {1, 1}} : walls;
    for (int i = 0; i < grids.size(); ++i)
        dlg->setRowColumn(i, grids[i].value(0), grids[i].value(1));
    // Records the grids just set as the previous ones. smallerGridFreesTheDroppedScreens calls
    // this again before shrinking a wall.
    dlg->keepPreviousRowColumn();
    // The wall view's screens take four layers again.
    for (int wall = 1; wall <= 5; ++wall) {
        if (const QList<COpenWindowChild *> *cells = COpenWindowChildMgr::getInstance()->childList(wall)) {
            for (COpenWindowChild *cell : *cells)
                cell->m_nLayerLimit = 4;
        }
    }
    // Clears all stored rows, then inserts the given ones in the same statement.
    QString sql = QStringLiteral("DELETE FROM CScreenGroupSetting;");
    if (!storedRows.isEmpty())
        sql += QStringLiteral("INSERT INTO CScreenGroupSetting (SGS_ScreenID, SGS_Index, SGS_OutputNumber) VALUES %1;")
                   .arg(storedRows);
    if (!sqlite3(g_strProjectFile, sql).ok)
        return false;
    // The mapping is read back only when rows were given; otherwise it stays empty.
    dlg->clearOutputNumbers();
    if (!storedRows.isEmpty() && !dlg->loadFromDB())
        return false;
    // Drains what the device received while preparing, so each test compares only its own
    // commands.
    m_fixture->takeReceived(50);
    return true;
}

QString TestScreenMap::storedMapping()
{
    // One "wall|index|output" line per row, 0-based, in wall then index order.
    return sqlite3Text(g_strProjectFile, QStringLiteral("SELECT SGS_ScreenID, SGS_Index, SGS_OutputNumber FROM "
                                                        "CScreenGroupSetting ORDER BY SGS_ScreenID, SGS_Index"));
}

void TestScreenMap::cleanup()
{
    // Hides the dialog after every test, including ones that failed midway.
    if (m_fixture)
        m_fixture->mapping()->hide();
}

void TestScreenMap::dialogFitsTheLargestWall_data()
{
    QTest::addColumn<QList<QList<int>>>("walls");
    QTest::addColumn<QSize>("dialog");
    QTest::addColumn<QSize>("wall1Table");
    // Cells measure 65 x 50: 4 x 4 gives 260 x 200, 2 x 5 gives 325 x 100 and 1 x 16 gives 1040 x
    // 50. Twelve rows stop at 500 px, which is ten rows, and scroll.
    QTest::newRow("4x4 .. 1x1: room of six columns")
        << QList<QList<int>>{{4, 4}, {3, 3}, {2, 2}, {2, 2}, {1, 1}} << QSize(645, 410)
        << QSize(260, 200);
    QTest::newRow("five columns: the form's width")
        << QList<QList<int>>{{2, 5}, {1, 1}, {1, 1}, {1, 1}, {1, 1}} << QSize(580, 410)
        << QSize(325, 100);
    QTest::newRow("sixteen columns") << QList<QList<int>>{{1, 16}, {1, 1}, {1, 1}, {1, 1}, {1, 1}}
                                     << QSize(1295, 410) << QSize(1040, 50);
    QTest::newRow("twelve rows scroll past ten")
        << QList<QList<int>>{{12, 2}, {1, 1}, {1, 1}, {1, 1}, {1, 1}} << QSize(645, 660)
        << QSize(147, 500);
}

void TestScreenMap::dialogFitsTheLargestWall()
{
    QFETCH(QList<QList<int>>, walls);
    QFETCH(QSize, dialog);
    QFETCH(QSize, wall1Table);
    QVERIFY(prepare(QStringLiteral("Administrators"), walls));
    // Wall names that fit the form's tabs: the room is the walls' alone.
    QStringList names;
    for (int wall = 1; wall <= 5; ++wall) {
        QAbstractButton *button = m_fixture->window().button(QStringLiteral("screenWall%1Button").arg(wall));
        names << button->text();
        button->setText(QStringLiteral("W%1").arg(wall));
    }
    // The guard puts the wall names back even when a QCOMPARE below returns early.
    const auto restoreNames = qScopeGuard([&] {
        for (int wall = 1; wall <= 5; ++wall)
            m_fixture->window().button(QStringLiteral("screenWall%1Button").arg(wall))->setText(names.at(wall - 1));
    });
    CDlgScreenGroupSetting *dlg = m_fixture->mapping();
    dlg->setModal(true);
    dlg->show();
    QCOMPARE(dlg->size(), dialog);
    QCOMPARE(dlg->table(1)->size(), wall1Table);
    // Child placement is checked only for the default grids.
    if (QTest::currentDataTag() != QLatin1String("4x4 .. 1x1: room of six columns"))
        return;
    QCOMPARE(dlg->findChild<QLabel *>(QStringLiteral("label"))->pos(), QPoint(21, 1));
    auto *tree = dlg->findChild<QWidget *>(QStringLiteral("treeWidget"));
    QCOMPARE(tree->pos(), QPoint(26, 55));
    QCOMPARE(tree->height(), 321);
    QCOMPARE(dlg->findChild<QTabWidget *>(QStringLiteral("tabWidget"))->size(), QSize(415, 290));
    QCOMPARE(dlg->findChild<QWidget *>(QStringLiteral("btnCloseDialog"))->pos(), QPoint(603, 0));
    QCOMPARE(dlg->findChild<QWidget *>(QStringLiteral("btnReset"))->pos(), QPoint(445, 360));
    QCOMPARE(dlg->findChild<QWidget *>(QStringLiteral("btnOK"))->pos(), QPoint(455, 360));
    QCOMPARE(dlg->findChild<QWidget *>(QStringLiteral("btnCancel"))->pos(), QPoint(535, 360));
    QVERIFY(dlg->findChild<QWidget *>(QStringLiteral("btnOK"))->isHidden());
    QCOMPARE(dlg->findChild<QPushButton *>(QStringLiteral("btnCancel"))->text(), QStringLiteral("Close"));
}

void TestScreenMap::dropMapsAPortAndReturnsThePrevious()
{
    QVERIFY(prepare(QStringLiteral("Advanced User")));
    SpliceWindowFixture::addOutputPort(7, 6);    // DVI
    SpliceWindowFixture::addOutputPort(9, 5);    // HDMI
    SpliceWindowFixture::addOutputPort(12, 6);
    CDlgScreenGroupSetting *dlg = m_fixture->mapping();
    dlg->show();
    CTableWidgetScreenGroup *wall2 = dlg->table(2);
    QCOMPARE(dlg->outputTree()->listedPorts(), QList<int>({7, 9, 12}));

    // Cell (1, 2) of the 3 x 3 wall 2 is screen 6, hence "<#MAP2,6,7>".
    QVERIFY(dropOnCell(wall2, 1, 2, portDrag(7, QStringLiteral("7-DVI"))));
    QCOMPARE(wall2->item(1, 2)->text(), QStringLiteral("7-DVI"));
    QCOMPARE(dlg->outputNumber(2, 6), 7);
    QVERIFY(dlg->isOutputUsed(7));
    QCOMPARE(commands(m_fixture->takeReceived()), QStringList({"<#MAP2,6,7>"}));
    // The real drag removes the dragged item after the accepted move.
    dragged(dlg->outputTree(), 7);

    // Dropping onto a mapped screen replaces its port. Port 7 is freed and returns to the list in
    // port order, before 12.
    QVERIFY(dropOnCell(wall2, 1, 2, portDrag(9, QStringLiteral("9-HDMI"))));
    dragged(dlg->outputTree(), 9);
    QCOMPARE(wall2->item(1, 2)->text(), QStringLiteral("9-HDMI"));
    QCOMPARE(dlg->outputNumber(2, 6), 9);
    QVERIFY(!dlg->isOutputUsed(7));
    QCOMPARE(dlg->outputTree()->listedPorts(), QList<int>({7, 12}));
    QCOMPARE(commands(m_fixture->takeReceived()), QStringList({"<#MAP2,6,9>"}));
}

void TestScreenMap::dropsAreRefusedToUsersWhoMayNotSet_data()
{
    QTest::addColumn<QString>("userType");
    QTest::newRow("a User-type user") << "User";
    QTest::newRow("an unknown type (level 0)") << "Guest";
}

void TestScreenMap::dropsAreRefusedToUsersWhoMayNotSet()
{
    QFETCH(QString, userType);
    QVERIFY(prepare(userType));
    SpliceWindowFixture::addOutputPort(7, 6);
    CDlgScreenGroupSetting *dlg = m_fixture->mapping();
    dlg->show();
    QVERIFY(dlg->findChild<QLabel *>(QStringLiteral("label"))->text().contains(QStringLiteral("The normal user cannot set")));
    // The refused drop leaves the screen empty and sends nothing.
    QVERIFY(!dropOnCell(dlg->table(2), 1, 2, portDrag(7, QStringLiteral("7-DVI"))));
    QVERIFY(dlg->table(2)->item(1, 2)->text().isEmpty());
    QCOMPARE(dlg->outputNumber(2, 6), 0);
    QVERIFY(!dlg->isOutputUsed(7));
    // Neither the list's double click nor Reset acts for them.
    dlg->table(2)->setCurrentCell(0, 0);
    // Double-clicks the list's first port while a cell is current; for these users it still maps
    // nothing.
    emit dlg->outputTree()->itemDoubleClicked(dlg->outputTree()->topItem()->child(0), 0);
    QVERIFY(dlg->table(2)->item(0, 0)->text().isEmpty());
    QTest::mouseClick(dlg->findChild<QPushButton *>(QStringLiteral("btnReset")), Qt::LeftButton);
    QCOMPARE(commands(m_fixture->takeReceived()), QStringList());
}

void TestScreenMap::doubleClicksMapAndUnmap()
{
    QVERIFY(prepare());
    SpliceWindowFixture::addOutputPort(3, 59);   // M-DVI-PJ: one layer
    SpliceWindowFixture::addOutputPort(8, 6);
    CDlgScreenGroupSetting *dlg = m_fixture->mapping();
    dlg->show();
    QTabWidget *tabs = dlg->findChild<QTabWidget *>(QStringLiteral("tabWidget"));
    tabs->setCurrentIndex(0);
    CTableWidgetScreenGroup *wall1 = dlg->table(1);

    // No cell selected: the port stays.
    wall1->clearSelection();
    // Double-clicking a port maps it only to the selected cell. With no cell selected, the port
    // stays in the list and nothing is sent.
    emit dlg->outputTree()->itemDoubleClicked(dlg->outputTree()->topItem()->child(0), 0);
    QCOMPARE(dlg->outputTree()->listedPorts(), QList<int>({3, 8}));
    QCOMPARE(commands(m_fixture->takeReceived()), QStringList());

    // Row 1, column 1 of a 4-column grid: 1*4+1+1 = screen 6.
    wall1->setCurrentCell(1, 1);   // screen 6 of the 4 x 4 wall
    emit dlg->outputTree()->itemDoubleClicked(dlg->outputTree()->topItem()->child(0), 0);
    QCOMPARE(wall1->item(1, 1)->text(), QStringLiteral("3-DVI"));
    QCOMPARE(dlg->outputTree()->listedPorts(), QList<int>({8}));
    QCOMPARE(dlg->outputNumber(1, 6), 3);
    // Port 3's card has one layer, so the screen's limit drops from 4 to 1.
    QCOMPARE(layerLimit(1, 6), 1);
    QCOMPARE(commands(m_fixture->takeReceived()), QStringList({"<#MAP1,6,3>"}));

    // Unmapping by double click keeps the screen's limit.
    emit wall1->itemDoubleClicked(wall1->item(1, 1));
    QVERIFY(wall1->item(1, 1)->text().isEmpty());
    QCOMPARE(dlg->outputTree()->listedPorts(), QList<int>({3, 8}));
    QCOMPARE(dlg->outputNumber(1, 6), 0);
    QVERIFY(!dlg->isOutputUsed(3));
    // Unlike Reset, which restores 4, the limit stays 1 after this unmap.
    QCOMPARE(layerLimit(1, 6), 1);
    QCOMPARE(commands(m_fixture->takeReceived()), QStringList({"<#MAP1,6,0>"}));
}

void TestScreenMap::resetUnmapsOnlyTheSelectedWall()
{
    QVERIFY(prepare());
    for (int port : {2, 4, 6})
        SpliceWindowFixture::addOutputPort(port, 59);
    CDlgScreenGroupSetting *dlg = m_fixture->mapping();
    dlg->show();
    // The 2 x 2 wall 3: cell (0, 1) is screen 2 and cell (1, 1) is screen 4.
    QVERIFY(dropOnCell(dlg->table(3), 0, 1, portDrag(4, QStringLiteral("4-DVI"))));
    QVERIFY(dropOnCell(dlg->table(3), 1, 1, portDrag(6, QStringLiteral("6-DVI"))));
    QVERIFY(dropOnCell(dlg->table(1), 0, 0, portDrag(2, QStringLiteral("2-DVI"))));
    // Empties the list, so the ports that Reset returns are all that is listed afterwards.
    dlg->outputTree()->setPorts({});
    QCOMPARE(layerLimit(3, 2), 1);
    m_fixture->takeReceived();

    // Tab index 2 is wall 3, the wall Reset acts on.
    dlg->findChild<QTabWidget *>(QStringLiteral("tabWidget"))->setCurrentIndex(2);
    QTest::mouseClick(dlg->findChild<QPushButton *>(QStringLiteral("btnReset")), Qt::LeftButton);
    QCOMPARE(commands(m_fixture->takeReceived()),
             QStringList({"<#MAP3,1,0>", "<#MAP3,2,0>", "<#MAP3,3,0>", "<#MAP3,4,0>"}));
    QCOMPARE(dlg->outputTree()->listedPorts(), QList<int>({4, 6}));
    QCOMPARE(dlg->outputNumber(3, 2), 0);
    QCOMPARE(dlg->outputNumber(3, 4), 0);
    QCOMPARE(layerLimit(3, 2), 4);
    QVERIFY(!dlg->isOutputUsed(4));
    // The other walls keep theirs.
    QCOMPARE(dlg->outputNumber(1, 1), 2);
    QVERIFY(dlg->isOutputUsed(2));
    QCOMPARE(dlg->table(1)->item(0, 0)->text(), QStringLiteral("2-DVI"));
}

void TestScreenMap::everyCloseStoresEveryScreen_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Close") << "btnCancel";
    QTest::newRow("the title's close button") << "btnCloseDialog";
    QTest::newRow("Escape") << "escape";
}

void TestScreenMap::everyCloseStoresEveryScreen()
{
    QFETCH(QString, how);
    // A row the walls no longer have goes.
    QVERIFY(prepare(QStringLiteral("Administrators"), {{1, 1}, {2, 3}, {1, 2}, {1, 1}, {1, 1}},
                    QStringLiteral("(4, 7, 99)")));
    SpliceWindowFixture::addOutputPort(15, 5);
    CDlgScreenGroupSetting *dlg = m_fixture->mapping();
    dlg->show();
    // Wall 2 is 2 x 3: cell (1, 1) is stored index 1*3+1 = 4, hence "1|4|15".
    QVERIFY(dropOnCell(dlg->table(2), 1, 1, portDrag(15, QStringLiteral("15-HDMI"))));
    m_fixture->takeReceived();

    if (how == QLatin1String("escape"))
        QTest::keyClick(dlg, Qt::Key_Escape);
    else
        QTest::mouseClick(dlg->findChild<QPushButton *>(how), Qt::LeftButton);
    QVERIFY(!dlg->isVisible());
    QCOMPARE(storedMapping(),
             QStringLiteral("0|0|0\n1|0|0\n1|1|0\n1|2|0\n1|3|0\n1|4|15\n1|5|0\n2|0|0\n2|1|0\n3|0|0\n4|0|0"));
    QCOMPARE(commands(m_fixture->takeReceived()),
             QStringList({"<#TitleStatus1>", "<#TitleStatus2>", "<#TitleStatus3>", "<#TitleStatus4>",
                          "<#TitleStatus5>"}));
}

void TestScreenMap::repliesArriveQueuedAndSetLayerLimits()
{
    QVERIFY(prepare());
    SpliceWindowFixture::addOutputPort(5, 59);   // one layer
    SpliceWindowFixture::addOutputPort(6, 6);    // an ordinary DVI card: no layers
    CDlgScreenGroupSetting *dlg = m_fixture->mapping();
    // Emitting from another thread makes the connection queued. The slot runs only once the test's
    // event loop turns, which the QTRY_ macros do while they wait.
    const auto fromReplyThread = [](int wall, int cell, int output) {
        std::thread analysis([=] { emit CCodecNotifier::instance()->si_setOutputNumber(wall, cell, output); });
        analysis.join();
    };
    fromReplyThread(2, 3, 5);
    QCOMPARE(dlg->outputNumber(2, 3), 0);   // queued: nothing yet
    QTRY_COMPARE(dlg->outputNumber(2, 3), 5);
    QCOMPARE(layerLimit(2, 3), 1);
    fromReplyThread(1, 1, 6);
    QTRY_COMPARE(dlg->outputNumber(1, 1), 6);
    QCOMPARE(layerLimit(1, 1), 0);

    // Ports mapped elsewhere: only the addressed screen's limit follows.
    fromReplyThread(2, 4, 6);
    fromReplyThread(1, 2, 5);
    QTRY_COMPARE(layerLimit(1, 2), 1);
    QCOMPARE(layerLimit(2, 4), 0);
    QCOMPARE(dlg->outputNumber(2, 4), 0);
    QCOMPARE(dlg->outputNumber(1, 2), 0);
    QCOMPARE(dlg->outputNumber(2, 3), 5);
    QCOMPARE(dlg->outputNumber(1, 1), 6);
    dlg->show();
    QCOMPARE(dlg->table(2)->item(0, 2)->text(), QStringLiteral("5-DVI"));
    QCOMPARE(dlg->table(1)->item(0, 0)->text(), QStringLiteral("6-DVI"));
    // Applying the device's replies sends nothing back to it.
    QCOMPARE(commands(m_fixture->takeReceived()), QStringList());
}

void TestScreenMap::repliesOutOfRangeAreIgnored_data()
{
    QTest::addColumn<int>("wall");
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("output");
    QTest::addColumn<int>("portLimit");
    QTest::newRow("wall 0") << 0 << 1 << 5 << 289;
    QTest::newRow("wall 6") << 6 << 1 << 5 << 289;
    QTest::newRow("screen 0") << 2 << 0 << 5 << 289;
    QTest::newRow("screen beyond the 3 x 3 grid") << 2 << 10 << 5 << 289;
    QTest::newRow("negative port") << 2 << 1 << -1 << 289;
    QTest::newRow("port above the device's count") << 2 << 1 << 40 << 33;
    QTest::newRow("port above 288") << 2 << 1 << 289 << 1000;
}

void TestScreenMap::repliesOutOfRangeAreIgnored()
{
    QFETCH(int, wall);
    QFETCH(int, cell);
    QFETCH(int, output);
    QFETCH(int, portLimit);
    QVERIFY(prepare());
    g_pAppStatus->portLimit = portLimit;
    SpliceWindowFixture::addOutputPort(5, 59);
    CDlgScreenGroupSetting *dlg = m_fixture->mapping();
    // The signal is emitted on this thread, so the reply is handled before emit returns.
    emit dlg->si_setOutputNumber(wall, cell, output);
    // A rejected reply leaves the layer limits untouched as well.
    QCOMPARE(layerLimit(2, 1), 4);
    // Scans every wall and screen numbers 0 to 288, so a reply stored anywhere would be found.
    for (int w = 1; w <= 5; ++w) {
        for (int c = 0; c <= 288; ++c)
            QCOMPARE(dlg->outputNumber(w, c), 0);
    }
    QVERIFY(!dlg->isOutputUsed(output));
    // Restored here as well as in prepare() for the tests that follow.
    g_pAppStatus->portLimit = 289;
}

void TestScreenMap::replyOfOutputZeroEmptiesTheScreen()
{
    QVERIFY(prepare());
    CDlgScreenGroupSetting *dlg = m_fixture->mapping();
    emit dlg->si_setOutputNumber(1, 1, 7);
    // A 0 for a screen that is already empty changes nothing.
    emit dlg->si_setOutputNumber(1, 2, 0);
    emit dlg->si_setOutputNumber(1, 1, 0);   // a second 0 empties as well
    QCOMPARE(dlg->outputNumber(1, 1), 0);
    QVERIFY(!dlg->isOutputUsed(7));
    // Port 7 was released when its screen was emptied, so it can be mapped to another screen.
    emit dlg->si_setOutputNumber(1, 3, 7);   // the freed port maps again
    QCOMPARE(dlg->outputNumber(1, 3), 7);
}

void TestScreenMap::connectAndRefreshForgetTheMapping()
{
    QVERIFY(prepare());
    CDlgScreenGroupSetting *dlg = m_fixture->mapping();
    emit dlg->si_setOutputNumber(3, 2, 11);
    QVERIFY(dlg->isOutputUsed(11));
    // A link notification, not a dialog call, clears the whole mapping.
    emit CLinkNotifier::instance()->si_clearOutputNumbers();
    QCOMPARE(dlg->outputNumber(3, 2), 0);
    QVERIFY(!dlg->isOutputUsed(11));
}

void TestScreenMap::smallerGridFreesTheDroppedScreens()
{
    QVERIFY(prepare());
    CDlgScreenGroupSetting *dlg = m_fixture->mapping();
    for (int cell = 1; cell <= 9; ++cell)
        emit dlg->si_setOutputNumber(2, cell, 20 + cell);
    m_fixture->takeReceived();
    dlg->keepPreviousRowColumn();
    // Index 1 is wall 2, shrunk from 3 x 3 to 2 x 2. After Reset, screens 1 to 4 keep their ports;
    // 5 to 9 are emptied and their ports freed, without any command sent.
    dlg->setRowColumn(1, 2, 2);
    emit dlg->si_BtnReset_Clicked();
    for (int cell = 1; cell <= 9; ++cell) {
        QCOMPARE(dlg->outputNumber(2, cell), cell <= 4 ? 20 + cell : 0);
        QCOMPARE(dlg->isOutputUsed(20 + cell), cell <= 4);
    }
    QCOMPARE(commands(m_fixture->takeReceived()), QStringList());

    // A grid of more than 288 screens or another wall index is not taken.
    emit dlg->si_setRowColumn(1, 17, 17);
    emit dlg->si_setRowColumn(5, 3, 3);
    emit dlg->si_setRowColumn(-1, 3, 3);
    QCOMPARE(dlg->rows(1), 2);
    QCOMPARE(dlg->columns(1), 2);
    emit dlg->si_setRowColumn(1, 18, 16);
    QCOMPARE(dlg->rows(1), 18);
}

void TestScreenMap::freedPortsGoBackInPortOrder_data()
{
    QTest::addColumn<QList<int>>("listed");
    QTest::addColumn<int>("freed");
    QTest::addColumn<QList<int>>("after");
    QTest::newRow("between") << QList<int>{4, 9} << 6 << QList<int>{4, 6, 9};
    QTest::newRow("first") << QList<int>{4, 9} << 1 << QList<int>{1, 4, 9};
    QTest::newRow("last") << QList<int>{3, 8, 12} << 15 << QList<int>{3, 8, 12, 15};
    QTest::newRow("before the only one") << QList<int>{12} << 5 << QList<int>{5, 12};
    QTest::newRow("into an empty list") << QList<int>{} << 5 << QList<int>{5};
    QTest::newRow("port 0 is no port") << QList<int>{4} << 0 << QList<int>{4};
}

void TestScreenMap::freedPortsGoBackInPortOrder()
{
    QFETCH(QList<int>, listed);
    QFETCH(int, freed);
    QFETCH(QList<int>, after);
    // A standalone list, with no dialog or prepared window behind it.
    CTreeWidgetScreenGroupOutputSignal tree;
    tree.setPorts(listed);
    emit tree.si_AddOutputNumberItem(freed);
    QCOMPARE(tree.listedPorts(), after);
    if (freed > 0)
        QCOMPARE(tree.topItem()->child(after.indexOf(freed))->text(0), QStringLiteral("%1-Unknow").arg(freed));
}

void TestScreenMap::topItemStartsNoDrag()
{
    CTreeWidgetScreenGroupOutputSignal tree;
    tree.setPorts({3});
    const QModelIndex top = tree.model()->index(0, 0);
    // Dragging the top item yields no data.
    QCOMPARE(tree.model()->mimeData({top}), nullptr);
    std::unique_ptr<QMimeData> data(tree.model()->mimeData({tree.model()->index(0, 0, top)}));
    QVERIFY(data);
    QDataStream stream(data->data(QLatin1String(CTreeWidgetScreenGroupOutputSignal::kMimeFormat)));
    qint32 port = 0;
    QString text;
    stream >> port >> text;
    QCOMPARE(port, 3);
    QCOMPARE(text, QStringLiteral("3-Unknow"));
}

void TestScreenMap::outputListMenuSwitchesCardAndAudio()
{
    QVERIFY(prepare());
    // As the ticks below show, the third argument 1 ticks Audio On, 2 ticks Audio Off and 0 gives
    // no audio entries.
    SpliceWindowFixture::addOutputPort(4, 6, 1);
    SpliceWindowFixture::addOutputPort(5, 59, 0);
    CDlgScreenGroupSetting *dlg = m_fixture->mapping();
    dlg->show();
    CTreeWidgetScreenGroupOutputSignal *tree = dlg->outputTree();
    const auto at = [tree](int row) { return tree->visualItemRect(tree->topItem()->child(row)).center(); };

    QStringList entries;
    QVERIFY(runContextMenu(tree, at(1), [&entries](QMenu *menu) {
        for (QAction *a : menu->actions())
            entries << a->text();
        QMenu *types = actionNamed(menu, QStringLiteral("SwitchCardType"))->menu();
        QStringList typeTexts;
        for (QAction *a : types->actions())
            typeTexts << a->text();
        QCOMPARE(typeTexts, QStringList({"HDMI", "DVI", "VGA", "YUV", "CVYC", "AllCV"}));
        actionNamed(types, QStringLiteral("VGA"))->trigger();
    }));
    // Port 5's card (59) offers only the card-type submenu.
    QCOMPARE(entries, QStringList({"SwitchCardType"}));
    QCOMPARE(commands(m_fixture->takeReceived()), QStringList({"$5PJVGAOut!"}));

    QList<bool> ticks;
    QVERIFY(runContextMenu(tree, at(0), [&](QMenu *menu) {
        // Port 4's card (6) offers audio entries but no card-type switch.
        QVERIFY(!actionNamed(menu, QStringLiteral("SwitchCardType")));
        ticks << actionNamed(menu, QStringLiteral("Audio On"))->isChecked()
              << actionNamed(menu, QStringLiteral("Audio Off"))->isChecked();
        actionNamed(menu, QStringLiteral("Audio Off"))->trigger();
    }));
    QCOMPARE(ticks, QList<bool>({true, false}));
    QCOMPARE(commands(m_fixture->takeReceived()), QStringList({"$4AudioOff!"}));
    ticks.clear();
    QVERIFY(runContextMenu(tree, at(0), [&](QMenu *menu) {
        ticks << actionNamed(menu, QStringLiteral("Audio On"))->isChecked()
              << actionNamed(menu, QStringLiteral("Audio Off"))->isChecked();
    }));
    // After Audio Off, the list itself updates the port's record, so the menu now ticks Audio Off.
    QCOMPARE(ticks, QList<bool>({false, true}));

    // A user who may not set the mapping gets no menu and sends nothing.
    m_fixture->window().login(QStringLiteral("User"));
    QVERIFY(!runContextMenu(tree, at(1), [](QMenu *) {}));
    tree->setCurrentItem(tree->topItem()->child(1));
    // Calling the slots directly shows that they check the user themselves, not only that the menu
    // is withheld.
    tree->sl_switchToDVI();
    tree->sl_audioOn();
    QCOMPARE(commands(m_fixture->takeReceived()), QStringList());
}

void TestScreenMap::tableMenuSwitchesAudio()
{
    QVERIFY(prepare());
    SpliceWindowFixture::addOutputPort(12, 6, 2);
    SpliceWindowFixture::addOutputPort(13, 6, 0);
    CDlgScreenGroupSetting *dlg = m_fixture->mapping();
    dlg->show();
    CTableWidgetScreenGroup *wall1 = dlg->table(1);
    QVERIFY(dropOnCell(wall1, 0, 0, portDrag(12, QStringLiteral("12-DVI"))));
    QVERIFY(dropOnCell(wall1, 0, 1, portDrag(13, QStringLiteral("13-DVI"))));
    m_fixture->takeReceived();
    const auto at = [wall1](int row, int column) { return wall1->visualItemRect(wall1->item(row, column)).center(); };

    QList<bool> ticks;
    QVERIFY(runContextMenu(wall1, at(0, 0), [&](QMenu *menu) {
        ticks << actionNamed(menu, QStringLiteral("Audio On"))->isChecked()
              << actionNamed(menu, QStringLiteral("Audio Off"))->isChecked();
        actionNamed(menu, QStringLiteral("Audio On"))->trigger();
    }));
    QCOMPARE(ticks, QList<bool>({false, true}));
    QCOMPARE(commands(m_fixture->takeReceived()), QStringList({"$12AudioOn!"}));
    // The table leaves the record to the device's audio reply.
    QCOMPARE(g_pUsablePortMgr->getOutputPort(12)->audioState, 2);
    // No audio control, an empty screen: no menu.
    QVERIFY(!runContextMenu(wall1, at(0, 1), [](QMenu *) {}));
    // Port 13 was set up with audio state 0, and cell (1, 1) holds no port.
    QVERIFY(!runContextMenu(wall1, at(1, 1), [](QMenu *) {}));
}

void TestScreenMap::projectOpenReadsTheOpenedMapping()
{
    // Stored row (0, 0, 5) maps port 5 to wall 1, screen 1.
    QVERIFY(prepare(QStringLiteral("Administrators"), {}, QStringLiteral("(0, 0, 5)")));
    CDlgScreenGroupSetting *dlg = m_fixture->mapping();
    QCOMPARE(dlg->outputNumber(1, 1), 5);

    const QString other = QFileInfo(g_strProjectFile).absolutePath() + QStringLiteral("/other.QXW");
    QVERIFY(QFile::copy(g_strProjectFile, other));
    QVERIFY(sqlite3(other, QStringLiteral("DELETE FROM CScreenGroupSetting; INSERT INTO CScreenGroupSetting "
                                          "(SGS_ScreenID, SGS_Index, SGS_OutputNumber) VALUES (0, 1, 8);"))
                .ok);
    // Opening the project replaces the whole mapping with the opened file's rows: (0, 1, 8)
    // becomes wall 1, screen 2.
    QVERIFY(m_fixture->widget().openProjectFile(other));
    QCOMPARE(dlg->outputNumber(1, 1), 0);
    QCOMPARE(dlg->outputNumber(1, 2), 8);
    QVERIFY(!dlg->isOutputUsed(5));
    QVERIFY(dlg->isOutputUsed(8));
    dlg->show();
    // Closing writes into the opened file, not the first project, so its first two rows are index
    // 0 empty and index 1 with 8.
    dlg->close();
    QCOMPARE(sqlite3Text(other, QStringLiteral("SELECT SGS_Index, SGS_OutputNumber FROM CScreenGroupSetting "
                                               "ORDER BY SGS_ScreenID, SGS_Index LIMIT 2")),
             QStringLiteral("0|0\n1|8"));
}

void TestScreenMap::aPortWithoutRecordIsKept()
{
    const QString rows = QStringLiteral("(0, 0, 14), (0, 1, 0), (0, 2, 20), (0, 3, 21), (1, 0, 22)");
    const QList<QList<int>> walls{{2, 2}, {1, 1}, {1, 1}, {1, 1}, {1, 1}};
    // Writes the walls into the project first, so the rebuilt window below reads the same 2 x 2
    // wall.
    QVERIFY(sqlite3(g_strProjectFile, SpliceWindowFixture::wallsSql(walls)).ok);
    QVERIFY(prepare(QStringLiteral("Administrators"), walls, rows));
    SpliceWindowFixture::addOutputPort(21, 6);
    CDlgScreenGroupSetting *dlg = m_fixture->mapping();
    dlg->show();
    QCOMPARE(dlg->table(1)->item(0, 0)->text(), QStringLiteral("14-Unknow"));
    QCOMPARE(dlg->table(1)->item(1, 0)->text(), QStringLiteral("20-Unknow"));
    QCOMPARE(dlg->table(1)->item(1, 1)->text(), QStringLiteral("21-DVI"));
    QCOMPARE(dlg->table(2)->item(0, 0)->text(), QStringLiteral("22-Unknow"));
    // Port 21 is registered but mapped, and the others have no record, so no port is listed.
    QCOMPARE(dlg->outputTree()->listedPorts(), QList<int>());
    dlg->close();
    // Ports without a record are stored as they were, not dropped.
    const QString stored = QStringLiteral("0|0|14\n0|1|0\n0|2|20\n0|3|21\n1|0|22\n2|0|0\n3|0|0\n4|0|0");
    QCOMPARE(storedMapping(), stored);

    // The next start, after the device's scan reported port 14 on a DVI card.
    m_fixture->rebuild();
    m_fixture->window().login(QStringLiteral("Administrators"));
    SpliceWindowFixture::addOutputPort(14, 6);
    dlg = m_fixture->mapping();
    QCOMPARE(dlg->outputNumber(1, 1), 14);
    dlg->show();
    QCOMPARE(dlg->table(1)->item(0, 0)->text(), QStringLiteral("14-DVI"));
    QVERIFY(!dlg->outputTree()->listedPorts().contains(14));
    dlg->close();
    // The rebuilt window stores the same rows, now that port 14 has a record.
    QCOMPARE(storedMapping(), stored);
}

QTEST_MAIN(TestScreenMap)
#include "tst_screenmap.moc"
