// The bases of the wall and matrix scenes and cells: an item's size and
// bounds, a scene's fields before its owner sets them, and the shared mouse
// handling, which is the toolkit's own (a movable item follows a drag, a
// press on empty space clears the selection).

#include "wall/carrangeitem.h"
#include "wall/carrangescene.h"

#include <QGraphicsRectItem>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QtTest>

namespace {

void sendMouse(QWidget *viewport, QEvent::Type type, const QPoint &at, Qt::MouseButtons buttons)
{
    // The causing button is always LeftButton; buttons gives the held state, so a release passes
    // NoButton.
    QMouseEvent event(type, at, viewport->mapToGlobal(at), Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

} // namespace

class TestArrangeBases : public QObject
{
    Q_OBJECT
private slots:
    void itemBounds_data();
    void itemBounds();
    void bareItemTakesNoFlags();
    void sceneFieldsStartAtZero();
    void dragMovesMovableItem();
    void pressOnEmptySpaceClearsSelection();
};

void TestArrangeBases::itemBounds_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QRectF>("bounds");
    // A width of -1 leaves the item's own size, which is expected to give 245 × 139 bounds.
    QTest::newRow("default") << -1 << -1 << QRectF(0, 0, 245, 139);
    QTest::newRow("set by a derived cell") << 100 << 50 << QRectF(0, 0, 100, 50);
}

void TestArrangeBases::itemBounds()
{
    QFETCH(int, width);
    QFETCH(int, height);
    CArrangeItem item;
    if (width >= 0) {
        item.m_nWidth = width;
        item.m_nHeight = height;
    }
    QTEST(item.boundingRect(), "bounds");
}

void TestArrangeBases::bareItemTakesNoFlags()
{
    CArrangeItem item;
    // A bare item sets no flags, so the movement and selection in the later tests come only from
    // the flags those tests set.
    QCOMPARE(item.flags(), QGraphicsItem::GraphicsItemFlags());
}

void TestArrangeBases::sceneFieldsStartAtZero()
{
    CArrangeScene scene;
    QCOMPARE(scene.m_nRow, 0);
    QCOMPARE(scene.m_nColumn, 0);
    QCOMPARE(scene.m_nSceneNum, 0);
    QCOMPARE(scene.m_nZoom, 0);
}

void TestArrangeBases::dragMovesMovableItem()
{
    CArrangeScene scene;
    scene.setSceneRect(0, 0, 400, 300);
    auto *box = scene.addRect(0, 0, 50, 50);
    box->setPos(100, 100);
    box->setFlags(QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemIsSelectable);
    QGraphicsView view(&scene);
    view.resize(420, 320);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    QWidget *viewport = view.viewport();
    // The rect spans 0..50 at position (100, 100), so the press lands at its centre.
    const QPoint start = view.mapFromScene(QPointF(125, 125));
    sendMouse(viewport, QEvent::MouseButtonPress, start, Qt::LeftButton);
    sendMouse(viewport, QEvent::MouseMove, start + QPoint(30, 20), Qt::LeftButton);
    sendMouse(viewport, QEvent::MouseButtonRelease, start + QPoint(30, 20), Qt::NoButton);

    // The view shows the scene at scale 1, so a drag of (30, 20) pixels moves the position from
    // (100, 100) to (130, 120); pressing the selectable item also selects it.
    QCOMPARE(box->pos(), QPointF(130, 120));
    QVERIFY(box->isSelected());
}

void TestArrangeBases::pressOnEmptySpaceClearsSelection()
{
    CArrangeScene scene;
    scene.setSceneRect(0, 0, 400, 300);
    auto *box = scene.addRect(100, 100, 50, 50);
    box->setFlags(QGraphicsItem::ItemIsSelectable);
    box->setSelected(true);
    QGraphicsView view(&scene);
    view.resize(420, 320);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    // The point (300, 250) lies outside the box's 100..150 range, so the press hits empty space.
    const QPoint empty = view.mapFromScene(QPointF(300, 250));
    sendMouse(view.viewport(), QEvent::MouseButtonPress, empty, Qt::LeftButton);
    sendMouse(view.viewport(), QEvent::MouseButtonRelease, empty, Qt::NoButton);

    QVERIFY(!box->isSelected());
}

QTEST_MAIN(TestArrangeBases)
#include "tst_arrangebases.moc"
