// The matrix-plan tree as the operator uses it: which users get the plan
// operations (menu, keys, recall, dragging), the recall by double click with
// the bytes a loopback device receives, the reordering by drag and drop, the
// plan preview mode switched from the menu, and the colours of a poll.

#include "app/cappstatus.h"
#include "app/configkeys.h"
#include "app/cplanmgr.h"
#include "app/cprojectmodified.h"
#include "app/globals.h"
#include "contextmenu.h"
#include "devicepeer.h"
#include "helper_mainwindow.h"
#include "helper_plans.h"
#include "link/cbasehost.h"
#include "link/ctcpclient.h"
#include "mainwindow/widget.h"
#include "plans/cdlgpoll.h"
#include "plans/ctreewidgetplan.h"
#include "modalanswerer.h"
#include "sqlite3tool.h"

#include <QHostAddress>
#include <QLabel>
#include <QMimeData>
#include <QSignalSpy>
#include <QTreeWidgetItem>
#include <QtTest>

#include <memory>

namespace {

// The drag data of a plan row carries this format; gates checks for it only when a drag is
// allowed.
const QString kPlanMimeType = QStringLiteral("QString/CTreeWidgetPlan-name");
// A plan marked with this colour keeps its mark when markNextPolledPlan moves past it, but
// previewModeFromMenu's switch repaints it like the others.
const QColor kRecalledPlanColor(5, 91, 235);
// The matrix-plan right.
const QString kMatrixPlanRight = QStringLiteral("13");
// A user's inputs and outputs: the plans' ports.
const QString kAllInputs = QStringLiteral("1,2");
// Six outputs, as many as the longest port list any plan here is given, so a recall's switches all
// fall within the user's ports.
const QString kAllOutputs = QStringLiteral("1,2,3,4,5,6");

// The context menu's entries in order; the empty string stands at a position whose enabled state
// gates skips, and previewModeFromMenu finds the preview entry's checked state by its index here.
const QStringList kMenuEntries = {"Rename(F2)", "Save plan", "Delete(D)", "Open signal preSwitch", "",
                                  "Copy(C)", "Paste(P)"};

} // namespace

// Each private slot is a Qt Test case; init builds a fresh window, project and loopback link
// before every case, and cleanup tears them down after it.
class TestPlanTree : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void treeSettings();
    void gates_data();
    void gates();
    void noMenuOnEmptySpace();
    void doubleClickRecalls_data();
    void doubleClickRecalls();
    void reorder_data();
    void reorder();
    void previewModeFromMenu();
    void markNextPolledPlan_data();
    void markNextPolledPlan();
    void keysStepARunningPoll_data();
    void keysStepARunningPoll();
    void editKeys_data();
    void editKeys();
    void projectSaveWritesTheNewOrder();

private:
    // Fetched through the fixture on every call because init replaces the fixture for each case.
    CTreeWidgetPlan *tree() const { return m_fixture->widget().getMatrixPlanTree(); }
    QPoint itemCentre(QTreeWidgetItem *item) const;
    void doubleClick(QTreeWidgetItem *item);
    // What the device received while action ran.
    QByteArray sentBy(const std::function<void()> &action);
    // Drags the current item onto target the way a drag reaches the tree.
    void dropOnto(QTreeWidgetItem *target);
    QString previewLabel() const;

    std::unique_ptr<MainWindowFixture> m_fixture;
    std::unique_ptr<DevicePeer> m_peer;
    std::unique_ptr<CTcpClient> m_client;
};

// Order matters: the window must be shown and exposed before item rectangles and mouse positions
// mean anything, and the client must be connected before the base host is given it.
void TestPlanTree::init()
{
    m_fixture = std::make_unique<MainWindowFixture>();
    // A project of its own: the plan edits the keys reach write to it.
    g_strProjectFile = m_fixture->folder().projectFolder() + QStringLiteral("tree.qxw");
    // Clears the modified flags, so reorder's check of matrixPlansModified starts from false.
    g_pProjectModified->clear();
    m_fixture->widget().show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_fixture->widget()));
    m_peer = std::make_unique<DevicePeer>();
    m_client = std::make_unique<CTcpClient>();
    m_client->socket->connectToHost(QHostAddress::LocalHost, m_peer->port());
    // Both ends must see the connection within 3000 ms, or the case stops here.
    QVERIFY(m_client->socket->waitForConnected(3000) && m_peer->waitForClient());
    g_pBaseHost->setTcpClient(m_client.get());
}

// Reverse of init: the host drops its client before the client is destroyed, and the plans go
// before the fixture that owns the window.
void TestPlanTree::cleanup()
{
    g_pBaseHost->setTcpClient(nullptr);
    m_client.reset();
    m_peer.reset();
    clearMatrixPlans();
    m_fixture.reset();
}

QPoint TestPlanTree::itemCentre(QTreeWidgetItem *item) const
{
    // The centre in viewport coordinates, the frame mouse and drag events are given in.
    return tree()->visualItemRect(item).center();
}

void TestPlanTree::doubleClick(QTreeWidgetItem *item)
{
    // Sent to the viewport, where the item view takes its mouse input.
    QTest::mouseDClick(tree()->viewport(), Qt::LeftButton, {}, itemCentre(item));
}

// Only bytes that arrive during action and the 200 ms pump after it are returned; an action that
// sends nothing yields an empty array.
QByteArray TestPlanTree::sentBy(const std::function<void()> &action)
{
    m_peer->clearReceived();
    action();
    DevicePeer::pump(200);
    return m_peer->received();
}

void TestPlanTree::dropOnto(QTreeWidgetItem *target)
{
    // The drag data comes from the model as a real drag would; a null result ends the helper
    // through QVERIFY.
    const QModelIndex dragged = tree()->currentIndex();
    std::unique_ptr<QMimeData> data(tree()->model()->mimeData({dragged}));
    QVERIFY(data);
    QWidget *viewport = tree()->viewport();
    const QPoint at = itemCentre(target);
    QDragEnterEvent enter(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    QDragMoveEvent move(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    // A move is accepted only over a row other than the dragged one; over itself the drag is left,
    // so the order and the modified flag stay as they were.
    const bool accepted = move.isAccepted();
    QCOMPARE(accepted, target != tree()->currentItem());
    if (!accepted) {
        QDragLeaveEvent leave;
        QApplication::sendEvent(viewport, &leave);
        return;
    }
    QDropEvent drop(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
    // The drag's source must not remove the dragged row afterwards.
    QVERIFY(drop.dropAction() != Qt::MoveAction);
}

QString TestPlanTree::previewLabel() const
{
    // Looked up by object name; the label must exist, as the result is dereferenced.
    return m_fixture->widget().findChild<QLabel *>(QStringLiteral("lblPlanPreviewState"))->text();
}

void TestPlanTree::treeSettings()
{
    QVERIFY(tree()->isHeaderHidden());
    QCOMPARE(tree()->dragDropMode(), QAbstractItemView::InternalMove);
    QCOMPARE(tree()->selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(tree()->iconSize(), QSize(67, 13));
    QVERIFY(tree()->acceptDrops() && tree()->hasAutoScroll());
}

// Guest is refused even holding the right, and Administrators are allowed with no rights at all.
void TestPlanTree::gates_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("rights");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("level 0, right held") << "Guest" << kMatrixPlanRight << false;
    QTest::newRow("User without the right") << "User" << "" << false;
    QTest::newRow("Advanced User without the right") << "Advanced User" << "1,2" << false;
    QTest::newRow("User with the right") << "User" << kMatrixPlanRight << true;
    QTest::newRow("Administrators") << "Administrators" << "" << true;
}

void TestPlanTree::gates()
{
    QFETCH(QString, type);
    QFETCH(QString, rights);
    QFETCH(bool, allowed);
    m_fixture->login(type, rights, kAllInputs, kAllOutputs);
    // A becomes current so Delete removes A, while the menu and the double click go to B.
    addMatrixPlan(QStringLiteral("A"), {1});
    QTreeWidgetItem *b = addMatrixPlan(QStringLiteral("B"), {0, 0, 0, 2, 0, 2});
    tree()->setCurrentItem(tree()->topLevelItem(0));

    // The menu: all six entries, enabled only for the allowed.
    const ContextMenuRun run = chooseFromContextMenu(tree(), QString(), itemCentre(b));
    QVERIFY(run.menuSeen);
    QCOMPARE(run.entries, kMenuEntries);
    // Entries with empty text are skipped; every other entry must be enabled exactly when allowed.
    for (int i = 0; i < run.entries.size(); ++i) {
        if (!run.entries.at(i).isEmpty())
            QCOMPARE(run.enabled.at(i), allowed);
    }
    // A disabled preview entry cannot be ticked.
    g_pAppStatus->planPreviewMode = false;
    // Choosing the entry flips the mode only when it is enabled.
    chooseFromContextMenu(tree(), QStringLiteral("Open signal preSwitch"), itemCentre(b));
    QCOMPARE(g_pAppStatus->planPreviewMode, allowed);
    // Reset so the double click below is not in preview mode, where a recall sends nothing.
    g_pAppStatus->planPreviewMode = false;

    // Delete asks for the deletion only for the allowed, and the current plan goes.
    QSignalSpy deletion(tree(), &CTreeWidgetPlan::si_DelTreeWidgetSeclctItem);
    // The key reaches the tree only with focus.
    tree()->setFocus();
    QTest::keyClick(tree(), Qt::Key_Delete);
    QCOMPARE(deletion.count(), allowed ? 1 : 0);
    // A was current, so only B remains when allowed.
    QCOMPARE(matrixPlanNames(), allowed ? QStringList({"B"}) : QStringList({"A", "B"}));

    // A drag starts only with drag data.
    std::unique_ptr<QMimeData> data(tree()->model()->mimeData({tree()->currentIndex()}));
    QCOMPARE(bool(data), allowed);
    if (data)
        QVERIFY(data->hasFormat(kPlanMimeType));

    // A double click recalls the plan.
    const QByteArray sent = sentBy([&] { doubleClick(b); });
    // The same bytes doubleClickRecalls expects, since Night has the same port list as B.
    QCOMPARE(sent, allowed ? QByteArray("2V4,6.") : QByteArray());
}

void TestPlanTree::noMenuOnEmptySpace()
{
    m_fixture->login(QStringLiteral("Administrators"));
    addMatrixPlan(QStringLiteral("A"));
    // A point 40 px below the only row's bottom-left, confirmed empty before the menu is tried.
    const QPoint below = tree()->visualItemRect(tree()->topLevelItem(0)).bottomLeft() + QPoint(5, 40);
    QVERIFY(!tree()->itemAt(below));
    QVERIFY(!chooseFromContextMenu(tree(), QString(), below).menuSeen);
}

void TestPlanTree::doubleClickRecalls_data()
{
    QTest::addColumn<bool>("previewMode");
    QTest::addColumn<QByteArray>("sent");
    QTest::newRow("switches the device") << false << QByteArray("2V4,6.");
    QTest::newRow("preview mode sends nothing") << true << QByteArray();
}

void TestPlanTree::doubleClickRecalls()
{
    QFETCH(bool, previewMode);
    QFETCH(QByteArray, sent);
    m_fixture->login(QStringLiteral("User"), kMatrixPlanRight, kAllInputs, kAllOutputs);
    g_pAppStatus->planPreviewMode = previewMode;
    // Day is current before the double click, so the last check proves the click itself moved the
    // current item to Night, even in preview mode.
    addMatrixPlan(QStringLiteral("Day"), {1, 1, 1, 1, 1, 1});
    QTreeWidgetItem *night = addMatrixPlan(QStringLiteral("Night"), {0, 0, 0, 2, 0, 2});
    tree()->setCurrentItem(tree()->topLevelItem(0));
    QCOMPARE(sentBy([&] { doubleClick(night); }), sent);
    QCOMPARE(tree()->currentItem(), night);
}

void TestPlanTree::reorder_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("modified");
    // Dropping row 0 onto row 2 takes A out and puts it where C was, giving B, C, A; dropping row
    // 2 onto 0 gives C, A, B.
    QTest::newRow("first onto third") << 0 << 2 << QStringList({"B", "C", "A"}) << true;
    QTest::newRow("third onto first") << 2 << 0 << QStringList({"C", "A", "B"}) << true;
    QTest::newRow("second onto third") << 1 << 2 << QStringList({"A", "C", "B"}) << true;
    QTest::newRow("onto itself") << 1 << 1 << QStringList({"A", "B", "C"}) << false;
}

void TestPlanTree::reorder()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QStringList, names);
    QFETCH(bool, modified);
    // Logged in without inputs or outputs; the reorder needs neither.
    m_fixture->login(QStringLiteral("Advanced User"), kMatrixPlanRight);
    // Each plan's output 1 takes an input of its own: A 1, B 2, C 3.
    const QStringList before = {"A", "B", "C"};
    // Plan i takes input i + 1 on output 1, so planInputAt shows which plan's data sits on each
    // row after the drop.
    for (int i = 0; i < before.size(); ++i)
        addMatrixPlan(before.at(i), {i + 1});
    const QList<QTreeWidgetItem *> items = g_pPlanMgr->planItems;
    // The first row is painted red to show that colours stay with rows, not with names.
    items.at(0)->setForeground(0, QBrush(Qt::red));

    tree()->setCurrentItem(items.at(from));
    dropOnto(items.at(to));

    // Names and port data move; for first onto third, row 0 now holds B with input 2.
    QCOMPARE(matrixPlanNames(), names);
    for (int row = 0; row < names.size(); ++row)
        QCOMPARE(planInputAt(row, 1), before.indexOf(names.at(row)) + 1);
    // The items stay: their order, and their colours, are those of before.
    QCOMPARE(g_pPlanMgr->planItems, items);
    QCOMPARE(tree()->topLevelItemCount(), 3);
    for (int row = 0; row < 3; ++row)
        QCOMPARE(tree()->topLevelItem(row), items.at(row));
    QCOMPARE(items.at(0)->foreground(0).color(), QColor(Qt::red));
    QCOMPARE(g_pProjectModified->matrixPlansModified, modified);
}

void TestPlanTree::previewModeFromMenu()
{
    m_fixture->login(QStringLiteral("Administrators"));
    QTreeWidgetItem *a = addMatrixPlan(QStringLiteral("A"));
    QTreeWidgetItem *b = addMatrixPlan(QStringLiteral("B"));
    b->setForeground(0, QBrush(kRecalledPlanColor));   // the poll showed B last

    // On, then off: each choice flips the mode, and the menu reports the checked state from before
    // the click.
    for (bool on : {true, false}) {
        const ContextMenuRun run = chooseFromContextMenu(tree(), QStringLiteral("Open signal preSwitch"),
                                                         itemCentre(a));
        QVERIFY(run.chosen);
        QCOMPARE(run.checked.at(kMenuEntries.indexOf(QStringLiteral("Open signal preSwitch"))), !on);
        QCOMPARE(g_pAppStatus->planPreviewMode, on);
        // The mode is also written to the configuration.
        QCOMPARE(m_fixture->folder().readConfig(ConfigKey::MatrixPlanMode).toBool(), on);
        // Every plan, B's recalled colour included, turns blue in preview mode and black outside
        // it.
        const QColor colour = on ? QColor(Qt::blue) : QColor(Qt::black);
        QCOMPARE(a->foreground(0).color(), colour);
        QCOMPARE(b->foreground(0).color(), colour);
        QCOMPARE(previewLabel(), on ? QStringLiteral("  preview plan open") : QStringLiteral("  preview plan close"));
    }
}

void TestPlanTree::markNextPolledPlan_data()
{
    QTest::addColumn<bool>("previewMode");
    QTest::addColumn<bool>("previousWasRecalled");
    QTest::addColumn<QColor>("previousAfter");
    // The previous plan falls back to blue in preview mode and to black otherwise, unless it
    // carries the recalled colour.
    QTest::newRow("previous back to black") << false << false << QColor(Qt::black);
    QTest::newRow("previous back to blue") << true << false << QColor(Qt::blue);
    QTest::newRow("the recalled plan keeps its mark") << false << true << kRecalledPlanColor;
}

void TestPlanTree::markNextPolledPlan()
{
    QFETCH(bool, previewMode);
    QFETCH(bool, previousWasRecalled);
    QFETCH(QColor, previousAfter);
    g_pAppStatus->planPreviewMode = previewMode;
    // Forty plans give the check that the picked plan is scrolled into view rows far from the top.
    for (int i = 0; i < 40; ++i)
        addMatrixPlan(QStringLiteral("Plan %1").arg(i));
    QTreeWidgetItem *previous = g_pPlanMgr->planItems.at(1);
    QTreeWidgetItem *picked = g_pPlanMgr->planItems.at(35);
    // Both plans start bold; previous starts red unless it carries the recalled colour.
    previous->setForeground(0, QBrush(previousWasRecalled ? kRecalledPlanColor : QColor(Qt::red)));
    QFont bold;
    bold.setBold(true);
    previous->setFont(0, bold);
    picked->setFont(0, bold);

    // Plans are named by their text, not passed as items.
    tree()->markNextPolledPlan(previous->text(0), picked->text(0));
    QCOMPARE(previous->foreground(0).color(), previousAfter);
    // Only a plan carrying the recalled colour stays bold.
    QCOMPARE(previous->font(0).bold(), previousWasRecalled);
    QCOMPARE(picked->foreground(0).color(), QColor(Qt::red));
    QVERIFY(!picked->font(0).bold());
    // The picked plan is scrolled into view.
    QVERIFY(tree()->viewport()->rect().contains(tree()->visualItemRect(picked)));
    // Plans neither named keep an unset foreground.
    for (QTreeWidgetItem *other : {g_pPlanMgr->planItems.at(0), g_pPlanMgr->planItems.at(20)})
        QCOMPARE(other->foreground(0).style(), Qt::NoBrush);
}

void TestPlanTree::keysStepARunningPoll_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("code");
    // Space gives code 3, Left and Up code 2, Right and Down code 1.
    QTest::newRow("Space") << int(Qt::Key_Space) << 3;
    QTest::newRow("Left") << int(Qt::Key_Left) << 2;
    QTest::newRow("Up") << int(Qt::Key_Up) << 2;
    QTest::newRow("Right") << int(Qt::Key_Right) << 1;
    QTest::newRow("Down") << int(Qt::Key_Down) << 1;
}

void TestPlanTree::keysStepARunningPoll()
{
    QFETCH(int, key);
    QFETCH(int, code);
    addMatrixPlan(QStringLiteral("A"));
    addMatrixPlan(QStringLiteral("B"));
    CDlgPoll *poll = m_fixture->widget().getPollDialog();
    QSignalSpy steps(poll, &CDlgPoll::si_sliderRegularRoundTour);
    tree()->setCurrentItem(tree()->topLevelItem(0));
    QTest::keyClick(tree(), Qt::Key(key));
    // Without a running poll the key stays with the tree and no step is emitted.
    QCOMPARE(steps.count(), 0);   // no poll runs: only the tree sees the key
    poll->setRunning(true);
    QTest::keyClick(tree(), Qt::Key(key));
    // Cleared before the checks, so a failing check does not leave the poll marked running.
    poll->setRunning(false);
    QCOMPARE(steps.count(), 1);
    QCOMPARE(steps.at(0).at(0).toInt(), code);
}

void TestPlanTree::editKeys_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("rights");
    QTest::addColumn<int>("copyModifiers");
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<bool>("renameAsked");
    const int ctrl = int(Qt::ControlModifier);
    // Ctrl+Shift+C leaves the clipboard empty for Administrators, while their F2 still opens the
    // rename.
    QTest::newRow("level 0") << "Guest" << kMatrixPlanRight << ctrl << false << false;
    QTest::newRow("level 2 without the right") << "Advanced User" << "" << ctrl << false << false;
    QTest::newRow("level 2 with the right") << "User" << kMatrixPlanRight << ctrl << true << true;
    QTest::newRow("Ctrl+Shift+C copies nothing")
        << "Administrators" << "" << int(Qt::ControlModifier | Qt::ShiftModifier) << false << true;
}

// Ctrl+C, Ctrl+V and F2 reach the plan operations only for the allowed.
void TestPlanTree::editKeys()
{
    QFETCH(QString, type);
    QFETCH(QString, rights);
    QFETCH(int, copyModifiers);
    QFETCH(bool, pasted);
    QFETCH(bool, renameAsked);
    m_fixture->login(type, rights, kAllInputs, kAllOutputs);
    addMatrixPlan(QStringLiteral("A"), {1});
    tree()->setCurrentItem(tree()->topLevelItem(0));
    tree()->setFocus();

    // Ctrl+V adds "Copy by A" only after Ctrl+C was taken as a copy.
    QTest::keyClick(tree(), Qt::Key_C, Qt::KeyboardModifiers(copyModifiers));
    QTest::keyClick(tree(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(matrixPlanNames(), pasted ? QStringList({"A", "Copy by A"}) : QStringList({"A"}));

    tree()->setCurrentItem(tree()->topLevelItem(0));
    ModalAnswerer answerer;
    // Cancel is clicked if a rename dialog opens, so the name stays A in every row.
    answerer.answerWith(ModalAnswerer::clickObject(QStringLiteral("m_pBtnCancel")), 300);
    QTest::keyClick(tree(), Qt::Key_F2);
    // With no dialog expected, the answerer must first time out, so answered() is false because
    // none opened.
    if (!renameAsked)
        QTRY_VERIFY(answerer.timedOut());
    QCOMPARE(answerer.answered(), renameAsked);
    QCOMPARE(tree()->topLevelItem(0)->text(0), QStringLiteral("A"));
}

// A reorder changes the tree at once and the file at the next project save.
void TestPlanTree::projectSaveWritesTheNewOrder()
{
    m_fixture->login(QStringLiteral("Administrators"));
    for (const QString &name : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}) {
        addMatrixPlan(name, {1});
        // Each plan is written to the project's database, which gives A, B and C rising IDs.
        QVERIFY(tree()->writeNewPlanToDB(name));
    }
    // Ordering by ID shows the stored plan order.
    const QString names = QStringLiteral("SELECT cpomn_PlanName FROM CPlanOutMatrixName ORDER BY cpomn_ID;");
    QCOMPARE(sqlite3Text(g_strProjectFile, names), QStringLiteral("A\nB\nC"));

    tree()->setCurrentItem(g_pPlanMgr->planItems.at(0));
    dropOnto(g_pPlanMgr->planItems.at(2));
    QCOMPARE(matrixPlanNames(), QStringList({"B", "C", "A"}));
    // The drop changes the tree only; the database keeps A, B, C until the project is saved.
    QCOMPARE(sqlite3Text(g_strProjectFile, names), QStringLiteral("A\nB\nC"));

    QVERIFY(m_fixture->widget().saveProject());
    // Saving rewrites the plans in the tree's new order.
    QCOMPARE(sqlite3Text(g_strProjectFile, names), QStringLiteral("B\nC\nA"));
}

// QTEST_MAIN creates the application and runs each slot with init before and cleanup after.
QTEST_MAIN(TestPlanTree)
#include "tst_plantree.moc"
