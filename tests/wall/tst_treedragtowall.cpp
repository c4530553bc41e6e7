// Two inputs of the main window's input tree dragged together onto wall 1:
// the drag starts on the tree with the mouse, its data is dropped on the
// wall's scene, and the upper input of the tree is port 1 of the drag and
// opens in the left half of the screen, whichever item was selected first.

#include "helper_wall.h"

#include "app/cdatainput.h"
#include "app/ctreewidgetsignalmgr.h"
#include "app/globals.h"
#include "inputs/ctreewidgetsignal.h"
#include "mainwindow/widget.h"
#include "wall/citemopenwindow.h"
#include "wall/csceneopenwindow.h"

#include <QApplication>
#include <QDataStream>
#include <QDrag>
#include <QMouseEvent>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

QMimeData *copyOf(const QMimeData &data)
{
    auto *copy = new QMimeData;
    for (const QString &format : data.formats())
        copy->setData(format, data.data(format));
    return copy;
}

int portOf(QTreeWidgetItem *item)
{
    const CDataInput *input = g_pTreeWidgetSignalMgr->getInput(item);
    return input ? input->port : 0;
}

} // namespace

class TestTreeDragToWall : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void twoInputsOpenInTreeOrder_data();
    void twoInputsOpenInTreeOrder();

private:
    // Puts the item of the higher address at upperRow and the other at
    // lowerRow (the tree and the input registry alike).
    void higherAddressAbove(int upperRow, int lowerRow);
    void click(QTreeWidgetItem *item, Qt::KeyboardModifiers modifiers);

    std::unique_ptr<WallFixture> m_wall;
    CTreeWidgetSignal *m_tree = nullptr;
};

void TestTreeDragToWall::init()
{
    // The main window's tree binds its inputs here (placeholder inputs 1-16
    // without a project).
    if (!g_pTreeWidgetSignalMgr)
        g_pTreeWidgetSignalMgr = new CTreeWidgetSignalMgr;
    m_wall = std::make_unique<WallFixture>();
    QVERIFY(m_wall->ok);
    CTreeWidgetSignal::setUserLevelSource([] { return 2; });
    m_tree = m_wall->widget->getSignalTree();
    m_wall->widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_wall->widget.get()));
}

void TestTreeDragToWall::cleanup()
{
    m_tree = nullptr;
    m_wall.reset();
    CTreeWidgetSignal::setUserLevelSource(nullptr);
}

void TestTreeDragToWall::higherAddressAbove(int upperRow, int lowerRow)
{
    QTreeWidgetItem *upper = m_tree->topLevelItem(upperRow);
    QTreeWidgetItem *lower = m_tree->topLevelItem(lowerRow);
    if (std::less<QTreeWidgetItem *>()(lower, upper))
        return;
    m_tree->takeTopLevelItem(lowerRow);
    m_tree->takeTopLevelItem(upperRow);
    m_tree->insertTopLevelItem(upperRow, lower);
    m_tree->insertTopLevelItem(lowerRow, upper);
    QList<QTreeWidgetItem *> &registered = g_pTreeWidgetSignalMgr->items;
    registered.swapItemsAt(registered.indexOf(upper), registered.indexOf(lower));
}

void TestTreeDragToWall::click(QTreeWidgetItem *item, Qt::KeyboardModifiers modifiers)
{
    QTest::mouseClick(m_tree->viewport(), Qt::LeftButton, modifiers,
                      m_tree->visualItemRect(item).center());
}

void TestTreeDragToWall::twoInputsOpenInTreeOrder_data()
{
    QTest::addColumn<bool>("bottomFirst");
    QTest::newRow("bottom item selected first") << true;
    QTest::newRow("top item selected first") << false;
}

void TestTreeDragToWall::twoInputsOpenInTreeOrder()
{
    QFETCH(bool, bottomFirst);
    QVERIFY(m_tree->topLevelItemCount() >= 5);
    // The view hands the tree its dragged items ordered by their addresses.
    // With the higher address on the upper item that order is bottom first:
    // only the tree's own order puts the upper input first.
    higherAddressAbove(1, 4);
    QTreeWidgetItem *upper = m_tree->topLevelItem(1);
    QTreeWidgetItem *lower = m_tree->topLevelItem(4);
    const int upperPort = portOf(upper);
    const int lowerPort = portOf(lower);
    QVERIFY(upperPort > 0 && lowerPort > 0 && upperPort != lowerPort);

    click(bottomFirst ? lower : upper, Qt::NoModifier);
    click(bottomFirst ? upper : lower, Qt::ControlModifier);
    QCOMPARE(m_tree->selectedItems().size(), 2);

    // A drag from the last item clicked, as the operator's mouse starts it.
    QWidget *viewport = m_tree->viewport();
    const QPoint from = m_tree->visualItemRect(m_tree->currentItem()).center();
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, from);
    for (int step = 1; step <= 3; ++step) {
        QMouseEvent move(QEvent::MouseMove, from + QPoint(15 * step, 0), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
    }
    // The tree made the drag (this platform ends it at once; it is deleted
    // once the event loop runs).
    const QDrag *drag = m_tree->findChild<QDrag *>();
    QVERIFY2(drag && drag->mimeData(), "no drag started");
    std::unique_ptr<QMimeData> payload(copyOf(*drag->mimeData()));
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, from + QPoint(45, 0));

    QCOMPARE(payload->formats(), QStringList{CTreeWidgetSignal::kMimeTwoInputs});
    QDataStream stream(payload->data(CTreeWidgetSignal::kMimeTwoInputs));
    qint32 port1 = 0;
    qint32 port2 = 0;
    QString name1;
    QString name2;
    stream >> port1 >> name1 >> port2 >> name2;
    QCOMPARE(stream.status(), QDataStream::Ok);
    QCOMPARE(port1, upperPort);
    QCOMPARE(port2, lowerPort);

    m_wall->drop(payload.release(), QPointF(100, 100));

    QCOMPARE(m_wall->takeCommands(),
             QStringList({QStringLiteral("OPEN1,1,%1,1,0,0,640,720").arg(upperPort),
                          QStringLiteral("OPEN1,2,%1,2,640,0,640,720").arg(lowerPort)}));
    const QList<CItemOpenWindow *> windows = m_wall->windows();
    QCOMPARE(windows.size(), 2);
    QCOMPARE(windows.at(0)->m_nWindowId, 1);
    QCOMPARE(windows.at(0)->m_nInputPort, upperPort);
    QCOMPARE(windows.at(0)->windowRect(), QRectF(0, 0, 160, 180));
    QCOMPARE(windows.at(1)->m_nInputPort, lowerPort);
    QCOMPARE(windows.at(1)->windowRect(), QRectF(160, 0, 160, 180));
}

QTEST_MAIN(TestTreeDragToWall)
#include "tst_treedragtowall.moc"
