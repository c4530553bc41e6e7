// Emptying a window manager: the wall's own manager gives its window IDs back
// to the table shared by all walls; a splice plan's manager (registered for no
// wall) deletes its windows and leaves the live walls alone.

#include "app/cplanjoint.h"
#include "app/cplanjointmgr.h"
#include "wall/citemopenwindow.h"
#include "wall/citemopenwindowmgr.h"
#include "wall/citemopenwindowtotalmgr.h"

#include <QPointer>
#include <QtTest>

namespace {

// Puts a window with that ID and layer into the manager, marking both tables.
CItemOpenWindow *addWindow(CItemOpenWindowMgr &mgr, int id, int layer)
{
    auto *window = new CItemOpenWindow;
    window->m_nWindowId = id;
    window->setLayer(layer);
    mgr.m_listWindow.append(window);
    mgr.m_nWindowIds[id - 1] = id;
    mgr.m_nLayers[layer - 1] = layer;
    g_pItemOpenWindowTotalMgr->m_nWindowIds[id - 1] = id;
    mgr.m_pTopWindow = window;
    if (!mgr.m_pBottomWindow)
        mgr.m_pBottomWindow = window;
    return window;
}

} // namespace

class TestWindowMgrRemoveAll : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void wallManagerFreesItsSharedIds();
    void deletedPlanLeavesLiveWallAlone();

private:
    CItemOpenWindowTotalMgr *m_total = nullptr;
    CItemOpenWindowMgr *m_wall1 = nullptr;
};

void TestWindowMgrRemoveAll::init()
{
    m_total = new CItemOpenWindowTotalMgr;
    g_pItemOpenWindowTotalMgr = m_total;
    m_wall1 = new CItemOpenWindowMgr;
    m_total->setMgr(1, m_wall1);
}

void TestWindowMgrRemoveAll::cleanup()
{
    m_wall1->removeAllWindows(1);
    delete m_wall1;
    delete m_total;
    g_pItemOpenWindowTotalMgr = nullptr;
}

void TestWindowMgrRemoveAll::wallManagerFreesItsSharedIds()
{
    CItemOpenWindowMgr wall2;
    m_total->setMgr(2, &wall2);
    QPointer<CItemOpenWindow> first = addWindow(*m_wall1, 1, 1);
    QPointer<CItemOpenWindow> second = addWindow(*m_wall1, 2, 2);
    addWindow(wall2, 3, 1);

    m_wall1->removeAllWindows(1);
    QVERIFY(!first);
    QVERIFY(!second);
    QVERIFY(m_wall1->m_listWindow.isEmpty());
    QVERIFY(!m_wall1->m_pTopWindow);
    QVERIFY(!m_wall1->m_pBottomWindow);
    for (int i = 0; i < 288; ++i) {
        QCOMPARE(m_wall1->m_nWindowIds[i], 0);
        QCOMPARE(m_wall1->m_nLayers[i], 0);
    }
    QCOMPARE(m_total->m_nWindowIds[0], 0);
    QCOMPARE(m_total->m_nWindowIds[1], 0);
    QCOMPARE(m_total->m_nWindowIds[2], 3);   // wall 2 keeps its ID

    wall2.removeAllWindows(2);
    m_total->setMgr(2, nullptr);
}

void TestWindowMgrRemoveAll::deletedPlanLeavesLiveWallAlone()
{
    // The live wall 1 shows a window with ID 1; a plan of wall 1 holds a copy
    // with the same ID in a manager of its own.
    QPointer<CItemOpenWindow> live = addWindow(*m_wall1, 1, 1);
    CPlanJointMgr plans;
    auto *plan = new CPlanJoint;
    plan->wall = 1;
    auto *copies = new CItemOpenWindowMgr;
    QPointer<CItemOpenWindow> copy = addWindow(*copies, 1, 1);
    plan->windows = copies;
    plans.setPlan(QStringLiteral("Evening"), plan);

    plans.deletePlan(QStringLiteral("Evening"));
    QVERIFY(!copy);
    QVERIFY(live);
    QCOMPARE(m_wall1->m_listWindow.size(), 1);
    QCOMPARE(m_wall1->m_nWindowIds[0], 1);
    QCOMPARE(m_total->m_nWindowIds[0], 1);   // still in use on the live wall
}

QTEST_MAIN(TestWindowMgrRemoveAll)
#include "tst_windowmgrremoveall.moc"
