// The plan registries: lookups, bindings, deletions and the progress that
// emptying them reports to the project-open dialog.

#include "app/cdatamatrixoutput.h"
#include "app/cdlgopenpjtprogress.h"
#include "app/citemopenwindowmgrbase.h"
#include "app/cplanjoint.h"
#include "app/cplanjointmgr.h"
#include "app/cplanmatrix.h"
#include "app/cplanmgr.h"
#include "app/csaveoutputgroupitemdata.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTreeWidgetItem>
#include <QtTest>

namespace {

// A plan's window manager as the plan sees it: records the walls it was
// emptied for.
class FakeWindowMgr : public CItemOpenWindowMgrBase
{
public:
    // Only records the wall number, so the tests can check that a plan forwards removeAllWindows
    // with its own wall.
    void removeAllWindows(int wall) override { emptiedForWalls.append(wall); }
    QList<int> emptiedForWalls;
};

// A tree item that tells when it is deleted.
class TrackedItem : public QTreeWidgetItem
{
public:
    // The flag is reset on construction and set by the destructor, so a test can see whether an
    // item was deleted without touching freed memory.
    explicit TrackedItem(bool *deleted) : m_deleted(deleted) { *m_deleted = false; }
    ~TrackedItem() override { *m_deleted = true; }

private:
    bool *m_deleted;
};

// Collects the first argument of every signal the spy caught, in emission order.
QList<int> ints(const QSignalSpy &spy)
{
    QList<int> values;
    for (const QList<QVariant> &args : spy)
        values.append(args.at(0).toInt());
    return values;
}

// A plan with one output record per port, listed in ports.
CPlanMatrix *planWithOutputs(const QList<int> &ports)
{
    // Each record is registered both in the port map, through setOutput, and in the ports list.
    // The plan has no parent, so the caller must hand it to a manager or delete it.
    auto *plan = new CPlanMatrix;
    for (int port : ports) {
        auto *output = new CDataMatrixOutput;
        output->outputPort = port;
        plan->setOutput(port, output);
        plan->ports.append(port);
    }
    return plan;
}

} // namespace

class TestPlanMgr : public QObject
{
    Q_OBJECT
private slots:
    void newPlansHaveDefaults();

    void matrixPlanBindings();
    void copiedPlanIsTheSameObject();
    void deleteMatrixPlanDeletesItsRecords();
    void deleteAllMatrixPlansDeletesItems();
    void deletingSharedPlanLeavesNoDanglingBinding();
    void itemListedTwiceIsDeletedOnce();
    void deleteAllMatrixPlansProgress_data();
    void deleteAllMatrixPlansProgress();

    void planOutputsRefuseNonPositivePorts_data();
    void planOutputsRefuseNonPositivePorts();

    void jointPlanNamesRefuseEmpty();
    void deletePlanEmptiesWindowsAndDeletes();
    void deleteAllPlansWalksOnlyNames();
    void deleteJointPlanMgrDeletesPlans();
    void clearJointPlansProgress_data();
    void clearJointPlansProgress();
};

void TestPlanMgr::newPlansHaveDefaults()
{
    const CPlanMatrix matrix;
    QVERIFY(matrix.outputByPort.isEmpty());
    QVERIFY(matrix.ports.isEmpty());
    QVERIFY(matrix.groupItems.isEmpty());
    QVERIFY(matrix.groupByItem.isEmpty());
    QVERIFY(matrix.describe.isEmpty());
    QCOMPARE(matrix.selected, false);
    // Both plan kinds start unselected with a delay of 5.
    QCOMPARE(matrix.delayTime, 5);

    const CPlanJoint joint;
    // The window pointer starts null, so a new joint plan has no window manager to empty or
    // delete.
    QVERIFY(!joint.windows);
    QVERIFY(joint.wallName.isEmpty());
    QVERIFY(joint.describe.isEmpty());
    QCOMPARE(joint.selected, false);
    QCOMPARE(joint.delayTime, 5);
}

void TestPlanMgr::matrixPlanBindings()
{
    CPlanMgr mgr;
    QTreeWidgetItem item;
    QTreeWidgetItem never;
    // Lookups for an unbound item and for a null item both give null.
    QVERIFY(!mgr.getPlanMatrix(&never));
    QVERIFY(!mgr.getPlanMatrix(nullptr));

    auto *plan = new CPlanMatrix;
    // setPlanMatrix refuses a null item or a null plan and stores nothing. Its result is the plan
    // previously bound to the item, so the first binding returns null.
    QVERIFY(!mgr.setPlanMatrix(nullptr, plan));
    QVERIFY(!mgr.setPlanMatrix(&item, nullptr));
    QVERIFY(mgr.planByItem.isEmpty());

    QVERIFY(!mgr.setPlanMatrix(&item, plan));
    QPointer<CPlanMatrix> old = plan;
    auto *replacement = new CPlanMatrix;
    // Rebinding returns the plan it replaced and leaves it alive. The returned plan is then the
    // caller's to delete, which is why it is deleted here.
    QCOMPARE(mgr.setPlanMatrix(&item, replacement), plan);
    QVERIFY(old);                                   // not deleted
    delete plan;

    // Deleting the plan of an item without plan does nothing.
    mgr.deleteMatrixPlan(&never);
    mgr.deleteMatrixPlan(nullptr);
    QCOMPARE(mgr.getPlanMatrix(&item), replacement);

    // deleteMatrixPlan deletes the bound plan and also drops the binding, so a later lookup gives
    // null instead of a freed pointer.
    mgr.deleteMatrixPlan(&item);
    QVERIFY(!mgr.getPlanMatrix(&item));
}

void TestPlanMgr::copiedPlanIsTheSameObject()
{
    CPlanMgr mgr;
    QTreeWidgetItem a;
    QTreeWidgetItem b;
    auto *plan = new CPlanMatrix;
    mgr.setPlanMatrix(&a, plan);

    // copyPlanMatrix ignores a null target or a null source and binds nothing.
    mgr.copyPlanMatrix(&b, nullptr);
    mgr.copyPlanMatrix(nullptr, &a);
    QVERIFY(!mgr.getPlanMatrix(&b));

    // The copy binds the same plan object to b; no new plan is made, so both rows see any change
    // made through either.
    mgr.copyPlanMatrix(&b, &a);
    QCOMPARE(mgr.getPlanMatrix(&b), plan);
    QCOMPARE(mgr.getPlanMatrix(&a), plan);
    // One delete is enough: as deletingSharedPlanLeavesNoDanglingBinding shows, deleting through
    // one row also unbinds the other, so mgr is left nothing to delete twice.
    mgr.deleteMatrixPlan(&a);
}

void TestPlanMgr::deleteMatrixPlanDeletesItsRecords()
{
    CPlanMgr mgr;
    QTreeWidgetItem item;
    // Deleting a plan must also delete its output records, its group data and its group tree
    // items. QPointer and TrackedItem let the test see each of these deletions after the fact.
    CPlanMatrix *plan = planWithOutputs({1, 2});
    QPointer<CDataMatrixOutput> output1 = plan->getOutput(1);
    QPointer<CDataMatrixOutput> output2 = plan->getOutput(2);
    bool groupItemDeleted = false;
    auto *groupItem = new TrackedItem(&groupItemDeleted);
    QPointer<CSaveOutputGroupItemData> groupData = new CSaveOutputGroupItemData;
    plan->groupItems.append(groupItem);
    // setGroup ties the group data to its tree item; the same item is also listed in groupItems,
    // and both are removed with the plan.
    plan->setGroup(groupItem, groupData);
    QPointer<CPlanMatrix> planAlive = plan;

    mgr.planItems.append(&item);
    mgr.setPlanMatrix(&item, plan);
    mgr.deleteMatrixPlan(&item);

    QVERIFY(!planAlive);
    QVERIFY(!output1);
    QVERIFY(!output2);
    QVERIFY(!groupData);
    QVERIFY(groupItemDeleted);
    // The tree item itself stays listed.
    QCOMPARE(mgr.planItems, (QList<QTreeWidgetItem *>{&item}));
}

void TestPlanMgr::deleteAllMatrixPlansDeletesItems()
{
    CPlanMgr mgr;
    bool deletedA = false;
    bool deletedB = false;
    auto *a = new TrackedItem(&deletedA);
    auto *b = new TrackedItem(&deletedB);
    QPointer<CPlanMatrix> planA = planWithOutputs({1});
    mgr.setPlanMatrix(a, planA);
    // deleteAllMatrixPlans deletes every listed item, whether or not it has a plan, and empties
    // both planItems and planByItem.
    mgr.planItems = {a, b};   // b has no plan

    mgr.deleteAllMatrixPlans();
    QVERIFY(deletedA);
    QVERIFY(deletedB);
    QVERIFY(!planA);
    QVERIFY(mgr.planItems.isEmpty());
    QVERIFY(mgr.planByItem.isEmpty());
}

void TestPlanMgr::deletingSharedPlanLeavesNoDanglingBinding()
{
    // Halfway through a move two rows hold one plan; deleting both rows must
    // delete the plan once (AddressSanitizer reports a second delete).
    CPlanMgr mgr;
    bool deletedA = false;
    bool deletedB = false;
    auto *a = new TrackedItem(&deletedA);
    auto *b = new TrackedItem(&deletedB);
    QPointer<CPlanMatrix> plan = planWithOutputs({3});
    mgr.setPlanMatrix(a, plan);
    mgr.copyPlanMatrix(b, a);
    mgr.planItems = {a, b};

    // Deleting through row a removes the plan from row b as well, so the later
    // deleteAllMatrixPlans finds no plan for b and deletes only the two tree items.
    mgr.deleteMatrixPlan(a);
    QVERIFY(!plan);
    QVERIFY(!mgr.getPlanMatrix(b));
    mgr.deleteAllMatrixPlans();
    QVERIFY(deletedA && deletedB);
}

void TestPlanMgr::itemListedTwiceIsDeletedOnce()
{
    CPlanMgr mgr;
    auto *item = new QTreeWidgetItem;
    auto *plan = planWithOutputs({1});
    auto *groupItem = new QTreeWidgetItem;
    // The same group item is listed twice, and the same tree item appears twice in planItems; each
    // must still be deleted only once.
    plan->groupItems = {groupItem, groupItem};
    plan->setGroup(groupItem, new CSaveOutputGroupItemData);
    mgr.setPlanMatrix(item, plan);
    mgr.planItems = {item, item};

    CDlgOpenPjtProgress dialog;
    QSignalSpy valueSpy(&dialog, &CDlgOpenPjtProgress::si_OneProgressValue);
    mgr.deleteAllMatrixPlansWithProgress(&dialog);
    // Progress counts entries of planItems, not distinct items: two entries give the values 0, 1
    // and 2.
    QCOMPARE(ints(valueSpy), (QList<int>{0, 1, 2}));
    QVERIFY(mgr.planItems.isEmpty());
}

void TestPlanMgr::deleteAllMatrixPlansProgress_data()
{
    QTest::addColumn<int>("plans");
    QTest::addColumn<QList<int>>("ranges");
    QTest::addColumn<QList<int>>("values");
    // With no plans the range is still 1 and a single value of 1 is sent, so the bar ends full.
    // Otherwise the range is the plan count and the values run from 0 up to it, one more after
    // each plan.
    QTest::newRow("no plans") << 0 << QList<int>{1} << QList<int>{1};
    QTest::newRow("one plan") << 1 << QList<int>{1} << QList<int>{0, 1};
    QTest::newRow("three plans") << 3 << QList<int>{3} << QList<int>{0, 1, 2, 3};
}

void TestPlanMgr::deleteAllMatrixPlansProgress()
{
    QFETCH(int, plans);
    QFETCH(QList<int>, ranges);
    QFETCH(QList<int>, values);

    CPlanMgr mgr;
    for (int i = 0; i < plans; ++i) {
        auto *item = new QTreeWidgetItem;
        mgr.planItems.append(item);
        mgr.setPlanMatrix(item, planWithOutputs({i + 1}));
    }
    CDlgOpenPjtProgress dialog;
    QSignalSpy rangeSpy(&dialog, &CDlgOpenPjtProgress::si_OneProgressRange);
    QSignalSpy valueSpy(&dialog, &CDlgOpenPjtProgress::si_OneProgressValue);
    QSignalSpy totalRangeSpy(&dialog, &CDlgOpenPjtProgress::si_TotalProgressRange);
    QSignalSpy totalValueSpy(&dialog, &CDlgOpenPjtProgress::si_TotalProgressValue);

    mgr.deleteAllMatrixPlansWithProgress(&dialog);

    QCOMPARE(ints(rangeSpy), ranges);
    QCOMPARE(ints(valueSpy), values);
    // Only the per-step bar is driven; the total progress signals must stay silent.
    QCOMPARE(totalRangeSpy.count(), 0);
    QCOMPARE(totalValueSpy.count(), 0);
    QVERIFY(mgr.planItems.isEmpty());
    QVERIFY(mgr.planByItem.isEmpty());
}

void TestPlanMgr::planOutputsRefuseNonPositivePorts_data()
{
    QTest::addColumn<int>("port");
    QTest::newRow("zero") << 0;
    QTest::newRow("negative") << -1;
}

void TestPlanMgr::planOutputsRefuseNonPositivePorts()
{
    QFETCH(int, port);
    CPlanMatrix plan;
    CDataMatrixOutput output;
    // A port of 0 or below is refused, so the record on the stack never enters the plan's map and
    // cannot be deleted through it.
    QVERIFY(!plan.setOutput(port, &output));
    QVERIFY(plan.outputByPort.isEmpty());
    QVERIFY(!plan.getOutput(port));
    plan.deleteOutput(port);   // ignored; the record on the stack must survive
    // outputPort still reads 0, so the record was neither deleted nor changed.
    QCOMPARE(output.outputPort, 0);
}

void TestPlanMgr::jointPlanNamesRefuseEmpty()
{
    CPlanJointMgr mgr;
    auto *plan = new CPlanJoint;
    QVERIFY(!mgr.getPlan(QString()));
    // An empty name or a null plan is refused, and nothing is stored.
    QVERIFY(!mgr.setPlan(QString(), plan));
    QVERIFY(mgr.planByName.isEmpty());
    QVERIFY(!mgr.setPlan(QStringLiteral("Morning"), nullptr));
    QVERIFY(mgr.planByName.isEmpty());

    // The first binding under a name returns null, and later bindings return the plan they
    // replace.
    QVERIFY(!mgr.setPlan(QStringLiteral("Morning"), plan));
    QVERIFY(mgr.names.isEmpty());                     // callers append names themselves
    QCOMPARE(mgr.getPlan(QStringLiteral("Morning")), plan);
    QVERIFY(!mgr.getPlan(QStringLiteral("Evening")));

    auto *replacement = new CPlanJoint;
    QPointer<CPlanJoint> old = plan;
    QCOMPARE(mgr.setPlan(QStringLiteral("Morning"), replacement), plan);
    QVERIFY(old);

    // A plan that gets a new name: unbound, not deleted.
    mgr.removePlan(QStringLiteral("Morning"));
    mgr.removePlan(QString());
    QVERIFY(!mgr.getPlan(QStringLiteral("Morning")));
    QPointer<CPlanJoint> renamed = replacement;
    QVERIFY(renamed);
    // Plans that removePlan only unbinds, or that setPlan replaces, stay the caller's to delete.
    delete plan;
    delete replacement;
}

void TestPlanMgr::deletePlanEmptiesWindowsAndDeletes()
{
    CPlanJointMgr mgr;
    auto *plan = new CPlanJoint;
    plan->wall = 3;
    auto *windows = new FakeWindowMgr;
    plan->windows = windows;
    QPointer<FakeWindowMgr> windowsAlive = windows;
    QPointer<CPlanJoint> planAlive = plan;
    mgr.setPlan(QStringLiteral("Show"), plan);
    mgr.names.append(QStringLiteral("Show"));

    // Only the windows are emptied; the plan stays.
    plan->removeAllWindows();
    // removeAllWindows passes the plan's wall number, 3, to its window manager.
    QCOMPARE(windows->emptiedForWalls, QList<int>{3});

    // deletePlan ignores an empty name or one with no bound plan, and the plan stays alive.
    mgr.deletePlan(QString());
    mgr.deletePlan(QStringLiteral("Absent"));
    QVERIFY(planAlive);

    // Deleting a bound plan also deletes its window manager and drops the binding, but the name
    // stays in names for the caller to remove.
    mgr.deletePlan(QStringLiteral("Show"));
    QVERIFY(!planAlive);
    QVERIFY(!windowsAlive);
    QVERIFY(!mgr.getPlan(QStringLiteral("Show")));
    QCOMPARE(mgr.names, QStringList{QStringLiteral("Show")});
}

void TestPlanMgr::deleteAllPlansWalksOnlyNames()
{
    CPlanJointMgr mgr;
    QPointer<CPlanJoint> named = new CPlanJoint;
    QPointer<CPlanJoint> unnamed = new CPlanJoint;
    mgr.setPlan(QStringLiteral("Named"), named);
    mgr.setPlan(QStringLiteral("Unnamed"), unnamed);
    mgr.names = QStringList{QStringLiteral("Named"), QString()};

    // deleteAllPlans only deletes plans whose names appear in names. A plan bound under an
    // unlisted name survives and stays bound, and names keeps all its entries.
    mgr.deleteAllPlans();
    QVERIFY(!named);
    QVERIFY(unnamed);
    QCOMPARE(mgr.getPlan(QStringLiteral("Unnamed")), unnamed.data());
    QCOMPARE(mgr.names, (QStringList{QStringLiteral("Named"), QString()}));
}

void TestPlanMgr::deleteJointPlanMgrDeletesPlans()
{
    CPlanMgr mgr;
    auto *wallMgr = new CPlanJointMgr;
    QPointer<CPlanJointMgr> wallMgrAlive = wallMgr;
    QPointer<CPlanJoint> plan = new CPlanJoint;
    wallMgr->setPlan(QStringLiteral("A"), plan);
    wallMgr->names.append(QStringLiteral("A"));
    // jointPlanMgrByWall maps a wall number to the manager of that wall's joint plans. Removing an
    // entry through deleteJointPlanMgr deletes the manager and, with it, its named plans.
    mgr.jointPlanMgrByWall[2] = wallMgr;

    // An unknown wall number is ignored and leaves other managers alive.
    mgr.deleteJointPlanMgr(4);   // a wall without manager
    QVERIFY(wallMgrAlive);

    mgr.deleteJointPlanMgr(2);
    QVERIFY(!mgr.jointPlanMgrByWall.contains(2));
    QVERIFY(!wallMgrAlive);
    QVERIFY(!plan);
}

void TestPlanMgr::clearJointPlansProgress_data()
{
    QTest::addColumn<QStringList>("wallNames");
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<QStringList>("left");

    QStringList five;
    for (int wall = 1; wall <= 5; ++wall)
        five << QStringLiteral("Wall%1").arg(wall);
    QTest::newRow("five walls") << five << QList<int>{0, 1, 2, 3, 4, 5} << QStringList();
    // The values count only the non-empty wall names: two named walls give 0, 1 and 2, while the
    // range is still the full list size of 4. The two empty names are left in wallNames.
    QTest::newRow("empty names stay")
        << QStringList{QStringLiteral("Hall"), QString(), QStringLiteral("Lobby"), QString()}
        << QList<int>{0, 1, 2} << QStringList{QString(), QString()};
    // With no walls the range is 0 and a single value of 0 is sent.
    QTest::newRow("no walls") << QStringList() << QList<int>{0} << QStringList();
}

void TestPlanMgr::clearJointPlansProgress()
{
    QFETCH(QStringList, wallNames);
    QFETCH(QList<int>, values);
    QFETCH(QStringList, left);

    CPlanMgr mgr;
    mgr.wallNames = wallNames;
    mgr.jointPlanNames = QStringList{QStringLiteral("A")};
    auto *wallMgr = new CPlanJointMgr;
    QPointer<CPlanJoint> plan = new CPlanJoint;
    wallMgr->setPlan(QStringLiteral("A"), plan);
    wallMgr->names.append(QStringLiteral("A"));
    mgr.jointPlanMgrByWall[1] = wallMgr;

    CDlgOpenPjtProgress dialog;
    QSignalSpy rangeSpy(&dialog, &CDlgOpenPjtProgress::si_OneProgressRange);
    QSignalSpy valueSpy(&dialog, &CDlgOpenPjtProgress::si_OneProgressValue);

    // clearJointPlansWithProgress deletes the manager of every wall along with its plans, and
    // removes the named walls from wallNames.
    mgr.clearJointPlansWithProgress(&dialog);

    QCOMPARE(ints(rangeSpy), QList<int>{wallNames.size()});
    QCOMPARE(ints(valueSpy), values);
    QCOMPARE(mgr.wallNames, left);
    QVERIFY(mgr.jointPlanMgrByWall.isEmpty());
    QVERIFY(!plan);                                         // freed with its manager
    // jointPlanNames is left as it was, so the caller has to clear it separately.
    QCOMPARE(mgr.jointPlanNames, QStringList{QStringLiteral("A")});
}

QTEST_MAIN(TestPlanMgr)
#include "tst_planmgr.moc"
