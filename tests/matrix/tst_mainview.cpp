// The matrix view: zoom by wheel and slider (with the slider's own bounds),
// selection of cells with their output groups by mouse, Ctrl+A, and the
// keys a running plan poll takes.

#include "app/cappstatus.h"
#include "app/cdatabaseproject.h"
#include "app/cdatamatrixoutput.h"
#include "app/cdatamatrixoutputmgr.h"
#include "app/cprojectmodified.h"
#include "app/csaveoutputgroupitemdata.h"
#include "app/globals.h"
#include "app/startup.h"
#include "mainwindow/widget.h"
#include "matrix/citemmatrix.h"
#include "matrix/cmainview.h"
#include "matrix/csaveoutputgroup.h"
#include "matrix/cscenematrix.h"
#include "plans/cdlgpoll.h"
#include "programfolder.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QSlider>
#include <QTreeWidgetItem>
#include <QtTest>

#include <memory>

namespace {

// Output ports of the selected cells, ascending.
QList<int> selectedPorts()
{
    // Sorted, so the result matches the ascending expected lists whatever order the manager keeps
    // its items in.
    QList<int> ports;
    for (CItemMatrix *cell : qAsConst(g_pDataMatrixOutputMgr->items)) {
        if (cell->isSelected())
            ports << cell->m_nOutPort;
    }
    std::sort(ports.begin(), ports.end());
    return ports;
}

void wheel(CMainView *view, int notches)
{
    const QPoint at = view->viewport()->rect().center();
    // One event per notch, with an angle delta of ±120 at the viewport centre; the sign of notches
    // chooses the direction.
    for (int i = 0; i < qAbs(notches); ++i) {
        QWheelEvent event(at, view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, notches > 0 ? 120 : -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view->viewport(), &event);
    }
}

} // namespace

class TestMainView : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void settings();
    void wheelZoom_data();
    void wheelZoom();
    void sliderZoom_data();
    void sliderZoom();
    void setZoomValueHasOnlyALowerBound();

    void clickSelection_data();
    void clickSelection();
    void rubberBandCoversWholeGroups();
    void ctrlASelectsAll();
    void pollKeys_data();
    void pollKeys();

private:
    void buildWindow();
    // A shown matrix view of its own with the 16 default cells.
    CMainView *shownView();
    void addGroup(const QList<int> &members);
    QPoint cellCentre(CMainView *view, int port) const;

    // Supplies g_strAppDir and the project file path for each test; it is reset last in cleanup,
    // after everything that uses those paths is gone.
    std::unique_ptr<ProgramFolder> m_folder;
    std::unique_ptr<Widget> m_widget;
    std::unique_ptr<CMainView> m_view;
    // The group items that addGroup creates, kept so cleanup can free them.
    QList<QTreeWidgetItem *> m_groupItems;
};

void TestMainView::initTestCase()
{
    Q_INIT_RESOURCE(corvexa);
    createGlobalManagers();
}

void TestMainView::init()
{
    m_folder = std::make_unique<ProgramFolder>();
    g_strAppDir = m_folder->path();
    g_strProjectFile = m_folder->projectFolder() + QStringLiteral("view.qxw");
    delete g_pAppStatus;
    g_pAppStatus = new CAppStatus;
    // Cleared so that modified flags left by an earlier test don't count in this one.
    g_pProjectModified->clear();
}

void TestMainView::cleanup()
{
    // Either view may be absent: m_view exists only in tests that call shownView, and m_widget
    // only in tests that call buildWindow.
    for (CMainView *view : {m_view.get(), m_widget ? m_widget->getMainView() : nullptr}) {
        if (view && view->getScene())
            view->getScene()->removeAllOutputItems();
    }
    m_view.reset();
    // The global is cleared before the widget it points to is destroyed.
    g_pWidget = nullptr;
    m_widget.reset();
    for (QTreeWidgetItem *item : qAsConst(m_groupItems)) {
        // Each item's data is detached before the item is deleted, and the group list is then
        // emptied because it still holds the deleted pointers.
        g_pSaveOutputGroup->removeItemData(item);
        delete item;
    }
    m_groupItems.clear();
    g_pSaveOutputGroup->m_listGroupItem.clear();
    m_folder.reset();
}

void TestMainView::buildWindow()
{
    // A full window, so that the scale slider and the poll dialog exist; the global is pointed at
    // it.
    m_widget = std::make_unique<Widget>();
    g_pWidget = m_widget.get();
    m_widget->getMainView()->initScene();
}

CMainView *TestMainView::shownView()
{
    m_view = std::make_unique<CMainView>();
    m_view->initScene();
    m_view->resize(1200, 800);
    m_view->show();
    // Mouse tests need an exposed window; returning null makes the caller's QVERIFY fail.
    if (!QTest::qWaitForWindowExposed(m_view.get()))
        return nullptr;
    return m_view.get();
}

void TestMainView::addGroup(const QList<int> &members)
{
    auto *item = new QTreeWidgetItem;
    auto *data = new CSaveOutputGroupItemData;
    data->m_listOutPort = members;
    g_pSaveOutputGroup->setItemData(item, data);
    g_pSaveOutputGroup->m_listGroupItem.append(item);
    m_groupItems.append(item);
}

// Away from the audio icon at the cell's top right.
QPoint TestMainView::cellCentre(CMainView *view, int port) const
{
    CItemMatrix *cell = g_pDataMatrixOutputMgr->getItemByPort(port);
    // The point is in cell coordinates and is mapped through the scene to the viewport, so it
    // stays right at any zoom or scroll position.
    return view->mapFromScene(cell->mapToScene(QPointF(100, 90)));
}

void TestMainView::settings()
{
    // A view that is constructed but has no scene yet: zoom 150 gives a scale of 2^((150 - 150) /
    // 50) = 1, hence the identity transform.
    CMainView view;
    QVERIFY(view.isInteractive());
    QCOMPARE(view.dragMode(), QGraphicsView::RubberBandDrag);
    QCOMPARE(view.transformationAnchor(), QGraphicsView::AnchorUnderMouse);
    QCOMPARE(view.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(view.horizontalScrollBar()->contextMenuPolicy(), Qt::NoContextMenu);
    QCOMPARE(view.m_nZoomValue, 150);
    QVERIFY(view.transform().isIdentity());
    QVERIFY(!view.getScene());
}

void TestMainView::wheelZoom_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("notches");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("slider");
    // Each notch moves the zoom by 6, the wheel keeps it between 10 and 600, and the slider stops
    // at 300. From 296, the first notch lands on 300 rather than 302, and a second goes on to 306
    // while the slider stays at 300. From 20, two notches down give 14 and then 10 instead of 8.
    QTest::newRow("150, one up") << 150 << 1 << 156 << 156;
    QTest::newRow("200, two up") << 200 << 2 << 212 << 212;
    QTest::newRow("296, one up stops at the slider's end") << 296 << 1 << 300 << 300;
    QTest::newRow("296, two up passes it") << 296 << 2 << 306 << 300;
    QTest::newRow("594, two up stay at 600") << 594 << 2 << 600 << 300;
    QTest::newRow("20, two down") << 20 << -2 << 10 << 10;
    QTest::newRow("150, 23 down") << 150 << -23 << 12 << 12;
    QTest::newRow("150, 30 down") << 150 << -30 << 10 << 10;
}

void TestMainView::wheelZoom()
{
    QFETCH(int, start);
    QFETCH(int, notches);
    QFETCH(int, zoom);
    QFETCH(int, slider);
    buildWindow();
    CMainView *view = m_widget->getMainView();
    auto *scaleSlider = m_widget->findChild<QSlider *>(QStringLiteral("scaleSlider"));
    QVERIFY(scaleSlider);
    // The slider can't hold more than 300, so it gets the clipped start value, and the zoom itself
    // gets the full value.
    scaleSlider->setValue(qMin(start, 300));
    view->m_nZoomValue = start;
    // Cleared after the setup, so the modified flag checked below can come only from the wheel.
    g_pProjectModified->clear();

    wheel(view, notches);
    QCOMPARE(view->m_nZoomValue, zoom);
    QCOMPARE(scaleSlider->value(), slider);
    // The scale is 2^((zoom - 150) / 50); for 156, that is 2^0.12 ≈ 1.087. pow is compared with a
    // tolerance.
    QVERIFY(qAbs(view->transform().m11() - std::pow(2.0, (zoom - 150) / 50.0)) < 1e-9);
    QCOMPARE(view->transform().m22(), view->transform().m11());
    // The zoom is saved with the outputs.
    QVERIFY(g_pProjectModified->outputsModified);
}

void TestMainView::sliderZoom_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<double>("scale");
    QTest::newRow("100") << 100 << 0.5;
    QTest::newRow("150") << 150 << 1.0;
    QTest::newRow("250") << 250 << 4.0;
    QTest::newRow("300") << 300 << 8.0;
}

void TestMainView::sliderZoom()
{
    QFETCH(int, value);
    QFETCH(double, scale);
    buildWindow();
    auto *scaleSlider = m_widget->findChild<QSlider *>(QStringLiteral("scaleSlider"));
    // A QSlider emits valueChanged only when its value actually changes, so it is first moved to a
    // different value.
    scaleSlider->setValue(value == 150 ? 151 : 150);
    scaleSlider->setValue(value);
    CMainView *view = m_widget->getMainView();
    QCOMPARE(view->m_nZoomValue, value);
    // 100 gives 2^-1 = 0.5 and 300 gives 2^3 = 8.
    QCOMPARE(view->scaleFactor(), scale);
    QCOMPARE(view->transform().m11(), scale);
}

void TestMainView::setZoomValueHasOnlyALowerBound()
{
    CMainView view;
    // 3 is raised to 10, which gives 2^(-140 / 50) = 2^-2.8 ≈ 0.1436, while 600 is kept as it is
    // and gives 2^9 = 512.
    view.setZoomValue(3);
    QCOMPARE(view.m_nZoomValue, 10);
    QVERIFY(qAbs(view.scaleFactor() - 0.1436) < 1e-4);
    view.setZoomValue(600);
    QCOMPARE(view.m_nZoomValue, 600);
    QCOMPARE(view.transform().m11(), 512.0);
}

void TestMainView::clickSelection_data()
{
    QTest::addColumn<QList<int>>("before");
    QTest::addColumn<int>("port");   // 0: the empty background
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("ctrl");
    QTest::addColumn<QList<int>>("after");
    // Group {1, 2, 5, 6}; the other cells are in no group.
    const QList<int> group = {1, 2, 5, 6};
    QTest::newRow("click selects the group") << QList<int>() << 2 << int(Qt::LeftButton) << false << group;
    QTest::newRow("click replaces the selection")
        << QList<int>({9, 10}) << 6 << int(Qt::LeftButton) << false << group;
    QTest::newRow("ctrl-click on the group deselects all four")
        << group << 5 << int(Qt::LeftButton) << true << QList<int>();
    QTest::newRow("ctrl-click adds a cell with its group")
        << QList<int>({9}) << 1 << int(Qt::LeftButton) << true << QList<int>({1, 2, 5, 6, 9});
    QTest::newRow("click on a cell in no group") << QList<int>({1, 2, 5, 6}) << 11 << int(Qt::LeftButton)
                                                 << false << QList<int>({11});
    // A right click on one of several selected cells keeps the selection; on an unselected cell,
    // it selects as a left click would, group included.
    QTest::newRow("right click inside a multiple selection keeps it")
        << QList<int>({3, 7, 9, 10, 12}) << 9 << int(Qt::RightButton) << false << QList<int>({3, 7, 9, 10, 12});
    QTest::newRow("right click outside the selection") << QList<int>({3, 7, 9, 10, 12}) << 5
                                                       << int(Qt::RightButton) << false << group;
    QTest::newRow("right click on the only selected cell") << QList<int>({9}) << 9 << int(Qt::RightButton)
                                                           << false << QList<int>({9});
    QTest::newRow("ctrl-right adds the group") << QList<int>({9}) << 2 << int(Qt::RightButton) << true
                                               << QList<int>({1, 2, 5, 6, 9});
    // Viewport point (3, 3) hits no cell, as the check in clickSelection confirms.
    QTest::newRow("the empty background deselects")
        << QList<int>({1, 9, 16}) << 0 << int(Qt::LeftButton) << false << QList<int>();
}

void TestMainView::clickSelection()
{
    QFETCH(QList<int>, before);
    QFETCH(int, port);
    QFETCH(int, button);
    QFETCH(bool, ctrl);
    QFETCH(QList<int>, after);
    CMainView *view = shownView();
    QVERIFY(view);
    addGroup({1, 2, 5, 6});
    // The starting selection is set directly on the cells, not by mouse.
    for (int selected : before)
        g_pDataMatrixOutputMgr->getItemByPort(selected)->setSelected(true);

    const QPoint at = port ? cellCentre(view, port) : QPoint(3, 3);
    // A wrong click point fails here, not later as a selection mismatch.
    QCOMPARE(view->itemAt(at) != nullptr, port != 0);
    const Qt::KeyboardModifiers modifiers = ctrl ? Qt::ControlModifier : Qt::NoModifier;
    QTest::mousePress(view->viewport(), Qt::MouseButton(button), modifiers, at);
    QTest::mouseRelease(view->viewport(), Qt::MouseButton(button), modifiers, at);
    QCOMPARE(selectedPorts(), after);
    // The drag mode after the click must still be RubberBandDrag, as it is at construction.
    QCOMPARE(view->dragMode(), QGraphicsView::RubberBandDrag);
}

void TestMainView::rubberBandCoversWholeGroups()
{
    CMainView *view = shownView();
    QVERIFY(view);
    // Cell 16 lies outside the band, but it is expected in the result because it shares a group
    // with cell 4.
    addGroup({4, 16});
    // From cell 3 across cell 4 and down into cell 8: the band touches 3, 4, 7, 8.
    const QPoint from = cellCentre(view, 3);
    const QPoint to = cellCentre(view, 8);
    QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, from);
    // Raw move events in ten steps, each carrying LeftButton in its buttons state, so the band
    // grows while the button is held.
    for (int step = 1; step <= 10; ++step) {
        const QPoint at = from + (to - from) * step / 10;
        QMouseEvent move(QEvent::MouseMove, at, view->viewport()->mapToGlobal(at), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &move);
    }
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, to);
    QCOMPARE(selectedPorts(), QList<int>({3, 4, 7, 8, 16}));
}

void TestMainView::ctrlASelectsAll()
{
    CMainView *view = shownView();
    QVERIFY(view);
    // Ctrl+Shift+A selects nothing; only plain Ctrl+A selects all 16 cells.
    QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(selectedPorts().isEmpty());
    QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(selectedPorts().size(), 16);
}

void TestMainView::pollKeys_data()
{
    QTest::addColumn<bool>("running");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("code");   // 0: nothing emitted
    // Space emits 3, Left and Up emit 2, and Right and Down emit 1.
    QTest::newRow("Space") << true << int(Qt::Key_Space) << 3;
    QTest::newRow("Left") << true << int(Qt::Key_Left) << 2;
    QTest::newRow("Up") << true << int(Qt::Key_Up) << 2;
    QTest::newRow("Right") << true << int(Qt::Key_Right) << 1;
    QTest::newRow("Down") << true << int(Qt::Key_Down) << 1;
    QTest::newRow("another key") << true << int(Qt::Key_B) << 0;
    QTest::newRow("Space without a poll") << false << int(Qt::Key_Space) << 0;
    QTest::newRow("Down without a poll") << false << int(Qt::Key_Down) << 0;
}

void TestMainView::pollKeys()
{
    QFETCH(bool, running);
    QFETCH(int, key);
    QFETCH(int, code);
    buildWindow();
    CMainView *view = m_widget->getMainView();
    m_widget->getPollDialog()->setRunning(running);
    // Zoomed in, so the arrows have something to scroll.
    view->resize(400, 300);
    view->setZoomValue(300);
    // Only the Down row checks scrolling; starting at the minimum leaves room for the bar to grow.
    QScrollBar *bar = key == Qt::Key_Down ? view->verticalScrollBar() : nullptr;
    if (bar)
        bar->setValue(bar->minimum());
    const int barBefore = bar ? bar->value() : 0;

    // The first argument of each emission is the step code.
    QSignalSpy spy(m_widget->getPollDialog(), &CDlgPoll::si_sliderRegularRoundTour);
    QTest::keyClick(view, Qt::Key(key));
    // One step per key, though the window steps a poll for these keys too.
    QCOMPARE(spy.count(), code ? 1 : 0);
    if (code)
        QCOMPARE(spy.first().first().toInt(), code);
    // The toolkit's own handling still runs: Down scrolls the view.
    if (bar)
        QVERIFY(bar->value() > barBefore);
}

QTEST_MAIN(TestMainView)
#include "tst_mainview.moc"
