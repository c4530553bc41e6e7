// The matrix scene: grid shapes, cell placement after a scan and by default,
// removal, output limits, the switch echo and group extension of a selection.

#include "app/cdatamatrixoutput.h"
#include "app/cdatamatrixoutputmgr.h"
#include "app/cprojectmodified.h"
#include "app/csaveoutputgroupitemdata.h"
#include "app/cusableportmgr.h"
#include "app/globals.h"
#include "app/startup.h"
#include "matrix/citemmatrix.h"
#include "matrix/cscenematrix.h"
#include "matrix/csaveoutputgroup.h"
#include "link/cbasehost.h"
#include "link/ctcpclient.h"
#include "devicepeer.h"

#include <QGraphicsSceneMouseEvent>
#include <QHostAddress>

#include <QPointer>
#include <QTreeWidgetItem>
#include <QtTest>

// All tests share the global managers built once in initTestCase. Each test gets a fresh scene and
// a cleared port manager. Cleanup removes the cells before deleting the scene, and unbinds each
// group item before deleting it.
class TestSceneMatrix : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void gridShape_data();
    void gridShape();
    void scanPlacesCells_data();
    void scanPlacesCells();
    void scanNamesUnnamedOutputs();
    void defaultCells();
    void removeRemembersInputs();
    void outputLimit();
    void switchEcho();
    void groupExtension();
    void audioClick_data();
    void audioClick();

private:
    void scan(int count);
    void addGroup(const QList<int> &members);
    // Returns the cell the output manager holds for a port, or null when that port has no cell.
    CItemMatrix *cell(int port) { return g_pDataMatrixOutputMgr->getItemByPort(port); }

    CSceneMatrix *m_scene = nullptr;
    // Group tree items made by addGroup, kept so that cleanup can unbind and delete them.
    QList<QTreeWidgetItem *> m_groupItems;
};

void TestSceneMatrix::initTestCase()
{
    createGlobalManagers();
}

void TestSceneMatrix::init()
{
    // Clearing the modified flags lets each test check outputsModified starting from false.
    g_pProjectModified->clear();
    g_pUsablePortMgr->clear();
    m_scene = new CSceneMatrix;
}

void TestSceneMatrix::cleanup()
{
    // Cells are removed through the scene before it is deleted, so the output manager drops its
    // item pointers as well.
    m_scene->removeAllOutputItems();
    delete m_scene;
    for (QTreeWidgetItem *item : qAsConst(m_groupItems)) {
        g_pSaveOutputGroup->removeItemData(item);
        delete item;
    }
    m_groupItems.clear();
    g_pSaveOutputGroup->m_listGroupItem.clear();
    g_pUsablePortMgr->clear();   // frees the scanned records
}

// Builds outputs as a port scan would. Ports 1..count each get a new record in the usable port
// manager, then the scene's cells are rebuilt from those ports. Calling it twice therefore
// replaces the cells rather than adding to them.
void TestSceneMatrix::scan(int count)
{
    QList<int> ports;
    for (int port = 1; port <= count; ++port) {
        ports.append(port);
        g_pUsablePortMgr->outputPorts.append(port);
        g_pUsablePortMgr->setOutputPort(port, new CDataMatrixOutput);
    }
    m_scene->removeAllOutputItems();
    m_scene->createOutputItems(ports);
}

void TestSceneMatrix::addGroup(const QList<int> &members)
{
    auto *item = new QTreeWidgetItem;
    auto *data = new CSaveOutputGroupItemData;
    data->m_listOutPort = members;
    g_pSaveOutputGroup->setItemData(item, data);
    g_pSaveOutputGroup->m_listGroupItem.append(item);
    m_groupItems.append(item);
}

void TestSceneMatrix::gridShape_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    // A count of zero or less gives 0x0 and makes gridSizeForCount return false. Small counts give
    // near-square grids, for example 6 gives 2x3, 7 gives 2x4 and 17 gives 5x5. From 65 on the
    // width stays at 8 columns and rows grow: 288 / 8 = 36 rows.
    QTest::newRow("none") << 0 << 0 << 0;
    QTest::newRow("negative") << -3 << 0 << 0;
    QTest::newRow("1") << 1 << 1 << 1;
    QTest::newRow("3") << 3 << 1 << 3;
    QTest::newRow("4") << 4 << 2 << 2;
    QTest::newRow("6") << 6 << 2 << 3;
    QTest::newRow("7") << 7 << 2 << 4;
    QTest::newRow("8") << 8 << 4 << 4;
    QTest::newRow("16") << 16 << 4 << 4;
    QTest::newRow("17") << 17 << 5 << 5;
    QTest::newRow("49") << 49 << 7 << 7;
    QTest::newRow("64") << 64 << 8 << 8;
    QTest::newRow("65") << 65 << 9 << 8;
    QTest::newRow("288") << 288 << 36 << 8;
}

void TestSceneMatrix::gridShape()
{
    QFETCH(int, count);
    QFETCH(int, rows);
    QFETCH(int, columns);
    // Starting both at -1 shows the function writes rows and columns even when it returns false.
    int gotRows = -1;
    int gotColumns = -1;
    QCOMPARE(CSceneMatrix::gridSizeForCount(count, gotRows, gotColumns), count > 0);
    QCOMPARE(gotRows, rows);
    QCOMPARE(gotColumns, columns);
}

void TestSceneMatrix::scanPlacesCells_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QPointF>("lastPos");
    // Cells are 245 wide and 139 high and fill row by row. With 10 outputs in a 4-wide grid, port
    // 10 is index 9: column 9 % 4 = 1 gives x 245, and row 9 / 4 = 2 gives y 278. With 100 outputs
    // in rows of 8, index 99 is column 3 (x 735) and row 12 (y 1668).
    QTest::newRow("10 in 4x4") << 10 << QPointF(245, 278);
    QTest::newRow("100 in rows of 8") << 100 << QPointF(735, 1668);
    QTest::newRow("7 in 2x4") << 7 << QPointF(490, 139);
    // With 65 outputs, index 64 sits alone at column 0 of row 8, so y is 8 × 139 = 1112.
    QTest::newRow("65, one on the last row") << 65 << QPointF(0, 1112);
}

void TestSceneMatrix::scanPlacesCells()
{
    QFETCH(int, count);
    QFETCH(QPointF, lastPos);
    scan(count);
    QCOMPARE(g_pDataMatrixOutputMgr->items.size(), count);
    QCOMPARE(cell(count)->pos(), lastPos);
    QCOMPARE(cell(count)->m_nOutPort, count);
    QCOMPARE(cell(1)->pos(), QPointF(0, 0));
    // The cell shows the scan's own record.
    QCOMPARE(g_pDataMatrixOutputMgr->getOutput(cell(count)), g_pUsablePortMgr->getOutputPort(count));
    QVERIFY(g_pProjectModified->outputsModified);

    // A second scan starts again at the top left.
    scan(count);
    QCOMPARE(g_pDataMatrixOutputMgr->items.size(), count);
    // Had the first scan's cells been kept, the count would double and port 10's cell would not be
    // back at the same place.
    QCOMPARE(cell(count)->pos(), lastPos);
}

void TestSceneMatrix::scanNamesUnnamedOutputs()
{
    // Port 5's record has no name, so createOutputItems names it "Output5", while port 9 keeps
    // "Lobby". Port 9's cell is the second one and sits one cell width (245) to the right.
    g_pUsablePortMgr->setOutputPort(5, new CDataMatrixOutput);
    auto *named = new CDataMatrixOutput;
    named->name = QStringLiteral("Lobby");
    g_pUsablePortMgr->setOutputPort(9, named);
    m_scene->createOutputItems({5, 9});
    QCOMPARE(g_pDataMatrixOutputMgr->getOutputByPort(5)->name, QStringLiteral("Output5"));
    QCOMPARE(g_pDataMatrixOutputMgr->getOutputByPort(9)->name, QStringLiteral("Lobby"));
    QCOMPARE(cell(9)->pos(), QPointF(245, 0));
}

void TestSceneMatrix::defaultCells()
{
    // With no scan, the scene builds 16 cells in a 4x4 grid. Port p sits at column (p-1) % 4 and
    // row (p-1) / 4.
    m_scene->createDefaultOutputItems();
    QCOMPARE(g_pDataMatrixOutputMgr->items.size(), 16);
    for (int port = 1; port <= 16; ++port) {
        CDataMatrixOutput *output = g_pDataMatrixOutputMgr->getOutputByPort(port);
        QVERIFY(output);
        QCOMPARE(output->name, QStringLiteral("Output%1").arg(port));
        QCOMPARE(cell(port)->pos(), QPointF(((port - 1) % 4) * 245, ((port - 1) / 4) * 139));
    }
    QCOMPARE(g_pDataMatrixOutputMgr->getOutputByPort(16)->currentColor, QColor(199, 221, 235));
}

void TestSceneMatrix::removeRemembersInputs()
{
    scan(3);
    // Output 2 gets input 7 so the test can see the scene remember it after the cell is gone.
    g_pDataMatrixOutputMgr->getOutputByPort(2)->inputPort = 7;
    QPointer<CItemMatrix> cell2 = cell(2);
    m_scene->removeAllOutputItems();
    QVERIFY(cell2.isNull());
    QVERIFY(g_pDataMatrixOutputMgr->items.isEmpty());
    QVERIFY(g_pDataMatrixOutputMgr->outputByItem.isEmpty());
    // An output whose input was never set reports 0, and placement restarts at the top left for
    // the next cells.
    QCOMPARE(m_scene->lastInputOf(2), 7);
    QCOMPARE(m_scene->lastInputOf(1), 0);
    QCOMPARE(m_scene->nextCellPosition(), QPointF(0, 0));
    // The scanned records outlive the cells.
    QCOMPARE(g_pUsablePortMgr->getOutputPort(2)->inputPort, 7);
}

void TestSceneMatrix::outputLimit()
{
    scan(4);
    // The limit lists ports as strings. Only ports 2 and 4 stay enabled, and each cell's tooltip
    // states whether it is enabled.
    m_scene->setOutputLimit({QStringLiteral("2"), QStringLiteral("4")});
    QVERIFY(!cell(1)->isEnabled());
    QVERIFY(cell(2)->isEnabled());
    QCOMPARE(cell(1)->toolTip(), QStringLiteral("Item Is Disabled"));
    QCOMPARE(cell(4)->toolTip(), QStringLiteral("Item Is Enabled"));

    // Cells rebuilt after a scan keep the stored limit.
    scan(4);
    QVERIFY(!cell(3)->isEnabled());
    QVERIFY(cell(4)->isEnabled());

    // An empty limit disables every current cell, but it is not stored for later scans.
    m_scene->setOutputLimit({});
    for (int port = 1; port <= 4; ++port)
        QVERIFY(!cell(port)->isEnabled());
    // An empty stored limit is not applied to new cells.
    scan(4);
    QVERIFY(cell(1)->isEnabled());
}

void TestSceneMatrix::switchEcho()
{
    scan(5);
    g_pProjectModified->clear();
    // updateOutputInput takes the input first, then the output. It sets that output's input and
    // marks outputs modified.
    m_scene->updateOutputInput(3, 4);
    QCOMPARE(g_pDataMatrixOutputMgr->getOutputByPort(4)->inputPort, 3);
    QVERIFY(g_pProjectModified->outputsModified);

    g_pProjectModified->clear();
    m_scene->updateOutputInput(3, 40);   // no such output: still marks modified
    QVERIFY(g_pProjectModified->outputsModified);

    g_pProjectModified->clear();
    // A negative input changes nothing and leaves the flag clear, while an output with no cell (40
    // above) still sets the flag.
    m_scene->updateOutputInput(-1, 4);
    QVERIFY(!g_pProjectModified->outputsModified);
    QCOMPARE(g_pDataMatrixOutputMgr->getOutputByPort(4)->inputPort, 3);
}

void TestSceneMatrix::groupExtension()
{
    scan(16);
    addGroup({4, 8});
    addGroup({10, 11, 12});
    // Cell 8 is in group {4,8} and cell 15 is in no group. So the selection touches a group
    // without lying inside one.
    cell(8)->setSelected(true);
    cell(15)->setSelected(true);
    QVERIFY(m_scene->selectionTouchesGroup());
    QVERIFY(!m_scene->selectionInsideOneGroup());
    // Extending adds 4, the partner of 8, and keeps 15. Group {10,11,12} was not touched, so it
    // stays unselected.
    m_scene->extendSelectionToGroups();
    QCOMPARE(m_scene->m_listSelectedPort, QList<int>({4, 8, 15}));
    QVERIFY(cell(4)->isSelected());
    QVERIFY(!cell(10)->isSelected());

    m_scene->clearSelection();
    cell(11)->setSelected(true);
    // A lone 11 lies inside one group. Cell 1 is in no group, so it touches none.
    QVERIFY(m_scene->selectionInsideOneGroup());
    m_scene->clearSelection();
    cell(1)->setSelected(true);
    QVERIFY(!m_scene->selectionTouchesGroup());
}

void TestSceneMatrix::audioClick_data()
{
    QTest::addColumn<QPointF>("cellPos");
    QTest::addColumn<int>("stateBefore");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<int>("stateAfter");
    // Positions are in the cell's own coordinates: (215,20) and (239,31) hit the audio icon, and
    // (205,20) misses it. State 1 sends the off command and becomes 2. State 2 sends the on
    // command and becomes 1. State 0 sends nothing, and a disabled cell ignores the click.
    QTest::newRow("on to off") << QPointF(215, 20) << 1 << true << QByteArray("$12AudioOff!") << 2;
    QTest::newRow("off to on") << QPointF(239, 31) << 2 << true << QByteArray("$12AudioOn!") << 1;
    QTest::newRow("beside the icon") << QPointF(205, 20) << 1 << true << QByteArray() << 1;
    QTest::newRow("no audio") << QPointF(215, 20) << 0 << true << QByteArray() << 0;
    QTest::newRow("disabled cell") << QPointF(215, 20) << 1 << false << QByteArray() << 1;
}

void TestSceneMatrix::audioClick()
{
    QFETCH(QPointF, cellPos);
    QFETCH(int, stateBefore);
    QFETCH(bool, enabled);
    QFETCH(QByteArray, sent);
    QFETCH(int, stateAfter);
    // The click's command is read by a DevicePeer listening on this machine, reached through a
    // connected client set on the global host.
    DevicePeer peer;
    CTcpClient client;
    client.socket->connectToHost(QHostAddress::LocalHost, peer.port());
    QVERIFY(client.socket->waitForConnected(3000) && peer.waitForClient());
    g_pBaseHost->setTcpClient(&client);

    scan(12);
    CDataMatrixOutput *output = g_pDataMatrixOutputMgr->getOutputByPort(12);
    output->audioState = stateBefore;
    cell(12)->setEnabled(enabled);
    const QPointF scenePos = cell(12)->mapToScene(cellPos);
    QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
    press.setButton(Qt::LeftButton);
    press.setButtons(Qt::LeftButton);
    press.setScenePos(scenePos);
    QCoreApplication::sendEvent(m_scene, &press);
    // Pumping for 150 ms lets the bytes reach the peer before the client is detached.
    DevicePeer::pump(150);
    // The client is detached before the local variables are destroyed, so the global host keeps no
    // pointer to a dead client.
    g_pBaseHost->setTcpClient(nullptr);
    QCOMPARE(peer.received(), sent);
    QCOMPARE(output->audioState, stateAfter);
}

QTEST_MAIN(TestSceneMatrix)
#include "tst_scenematrix.moc"
