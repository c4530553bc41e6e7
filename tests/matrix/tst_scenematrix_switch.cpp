// Switching from the matrix, as the operator does it on the main window: an
// input dropped on a cell (input tree or preview tile) or double-clicked in
// the input tree goes to the selected outputs, whole output groups included,
// 15 outputs per command; plan preview mode stages the input instead; the
// ribbon's preview switch sends the staged inputs. Commands are read at a
// device on this machine.

#include "app/cappstatus.h"
#include "app/cdatainput.h"
#include "app/cdatamatrixoutput.h"
#include "app/cdatamatrixoutputmgr.h"
#include "app/cdlgopenpjtprogress.h"
#include "app/cprojectmodified.h"
#include "app/csaveoutputgroupitemdata.h"
#include "app/ctreewidgetsignalmgr.h"
#include "app/cusableportmgr.h"
#include "app/globals.h"
#include "app/startup.h"
#include "inputs/ctreewidgetsignal.h"
#include "link/cbasehost.h"
#include "link/ctcpclient.h"
#include "mainwindow/widget.h"
#include "matrix/citemmatrix.h"
#include "matrix/cmainview.h"
#include "matrix/cscenematrix.h"
#include "matrix/csaveoutputgroup.h"
#include "protocol/ccodecnotifier.h"
#include "devicepeer.h"
#include "modalanswerer.h"
#include "programfolder.h"

#include <QAbstractButton>
#include <QDataStream>
#include <QElapsedTimer>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneMouseEvent>
#include <QHostAddress>
#include <QMimeData>
#include <QPointer>
#include <QSignalSpy>
#include <QTimer>
#include <QTreeWidgetItem>
#include <QtTest>

#include <memory>

using Groups = QList<QList<int>>;
// Lets QTest data columns hold a list of groups, each group being a list of output ports.
Q_DECLARE_METATYPE(Groups)

// Q_INIT_RESOURCE declares its function in the enclosing namespace.
static void initResourcesOnce()
{
    // The static flag keeps resource registration and createGlobalManagers from running a second
    // time if this function is called again.
    static bool done = false;
    if (done)
        return;
    done = true;
    Q_INIT_RESOURCE(corvexa);
    createGlobalManagers();
}

namespace {

// Inputs 1..9 exist in every test. The tile case uses 99 as an input the tree does not have.
constexpr int kInputs = 9;
constexpr int kCardHdmi = 5;

// The range is inclusive: range(20, 37) gives 18 ports, and first > last gives an empty list.
QList<int> range(int first, int last)
{
    QList<int> list;
    for (int port = first; port <= last; ++port)
        list << port;
    return list;
}

// input + "V" + the outputs, 15 to a command.
QByteArray switchCommands(int input, const QList<int> &outputs)
{
    // Builds the expected bytes. For example, input 6 with outputs 1..16 gives "6V1,…,15."
    // followed by "6V16.". An empty list gives empty bytes.
    QByteArray bytes;
    for (int start = 0; start < outputs.size(); start += 15) {
        QByteArrayList numbers;
        for (int port : outputs.mid(start, 15))
            numbers << QByteArray::number(port);
        bytes += QByteArray::number(input) + 'V' + numbers.join(',') + '.';
    }
    return bytes;
}

// Builds the payload a drag from the input tree carries: a qint32 port, then the input's name,
// under the tree MIME type.
QMimeData *treeDrag(int port)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << qint32(port) << QStringLiteral("Input%1").arg(port);
    auto *data = new QMimeData;
    data->setData(QLatin1String(CItemMatrix::kMimeTreeInput), bytes);
    return data;
}

// Builds a preview-tile payload of two qint32 values, with the port as the second one.
QMimeData *tileDrag(int port)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << qint32(3) << qint32(port);
    auto *data = new QMimeData;
    data->setData(QLatin1String(CItemMatrix::kMimePreviewTile), bytes);
    return data;
}

// Builds a payload carrying two inputs under a different MIME type. The drop test expects the
// scene to refuse it.
QMimeData *twoInputDrag(int port1, int port2)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << qint32(port1) << QStringLiteral("One") << qint32(port2) << QStringLiteral("Two");
    auto *data = new QMimeData;
    data->setData(QStringLiteral("int-QString-int-QString/CTreeWidgetSignal-port1-name1-port2-name2"), bytes);
    return data;
}

// The same settings go on the enter, move and drop events, so each stage sees a left-button copy
// action at one scene point.
void prepareDragEvent(QGraphicsSceneDragDropEvent &event, const QPointF &scenePos, QMimeData *data)
{
    event.setScenePos(scenePos);
    event.setMimeData(data);
    event.setPossibleActions(Qt::CopyAction);
    event.setProposedAction(Qt::CopyAction);
    event.setButtons(Qt::LeftButton);
}

} // namespace

// One Widget, with its scene and input tree, serves every test. Each test scans its own outputs
// and groups. Cleanup clears outputs, groups, the limit and the peer's bytes so the next test
// starts with none.
class TestSceneMatrixSwitch : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void drop_data();
    void drop();
    void dropWaitsOnLargeDevice();
    void dropStagesInPreviewMode();
    void doubleClick_data();
    void doubleClick();
    void doubleClickStagesInPreviewMode();
    void previewSwitch_data();
    void previewSwitch();
    void previewSwitchNeedsPreviewMode();
    void removalDuringDrop_data();
    void removalDuringDrop();
    void removalWithProgress();
    void pressSelection();

private:
    void scan(int count);
    void addGroup(const QList<int> &members);
    void select(const QList<int> &ports);
    QList<int> selectedPorts() const;
    // Drag enter, move and drop on the cell of port, as the view hands them
    // to the scene; true when the drop was accepted.
    bool dropOn(int port, QMimeData *data);
    void doubleClickInput(int port);
    CItemMatrix *cell(int port) const { return g_pDataMatrixOutputMgr->getItemByPort(port); }
    CDataMatrixOutput *output(int port) const { return g_pDataMatrixOutputMgr->getOutputByPort(port); }

    // The folder supplies the g_strAppDir the widget runs from. It is kept for the whole run and
    // cleared in cleanupTestCase.
    std::unique_ptr<ProgramFolder> m_folder;
    std::unique_ptr<Widget> m_widget;
    CSceneMatrix *m_scene = nullptr;
    CTreeWidgetSignal *m_tree = nullptr;
    DevicePeer *m_peer = nullptr;
    CTcpClient *m_client = nullptr;
    QList<QTreeWidgetItem *> m_groupItems;
    QList<qint64> m_commandTimes;   // when each command was handed to the link
    // Started at the end of initTestCase. Test start times and m_commandTimes are both read from
    // this clock, so the gaps between commands can be measured.
    QElapsedTimer m_clock;
};

void TestSceneMatrixSwitch::initTestCase()
{
    initResourcesOnce();
    m_folder = std::make_unique<ProgramFolder>();
    g_strAppDir = m_folder->path();
    delete g_pAppStatus;
    g_pAppStatus = new CAppStatus;
    g_nSendMode = 1;
    m_widget = std::make_unique<Widget>();
    g_pWidget = m_widget.get();
    // The scene must be created before getScene is read below.
    m_widget->getMainView()->initScene();
    m_widget->setCurrentUser(7, QStringLiteral("operator"), QStringLiteral("Administrators"), {}, {}, {});
    m_scene = m_widget->getMainView()->getScene();
    m_tree = m_widget->getSignalTree();
    QVERIFY(m_scene && m_tree);

    g_pUsablePortMgr->clear();
    // Nine inputs are registered with the port manager and then shown in the tree, so drags and
    // double-clicks can find a tree item by port.
    for (int port = 1; port <= kInputs; ++port) {
        auto *input = new CDataInput;
        input->cardType = kCardHdmi;
        input->name = QStringLiteral("Input%1").arg(port);
        g_pUsablePortMgr->inputPorts.append(port);
        g_pUsablePortMgr->setInputPort(port, input);
    }
    m_tree->removeAllInputItems();
    m_tree->createInputItems(range(1, kInputs));
    // Input 6, used by most tests, must have a tree item.
    QVERIFY(g_pTreeWidgetSignalMgr->getItemByPort(6));

    m_peer = new DevicePeer(this);
    m_client = new CTcpClient;
    m_client->socket->connectToHost(QHostAddress::LocalHost, m_peer->port());
    QVERIFY(m_client->socket->waitForConnected(3000) && m_peer->waitForClient());
    // Every command the application sends goes over this client to the peer.
    g_pBaseHost->setTcpClient(m_client);

    // Records when each command is handed to the link, so dropWaitsOnLargeDevice can check the
    // spacing.
    connect(CCodecNotifier::instance(), &CCodecNotifier::si_setMonitorSendCommand, this,
            [this](const QString &) { m_commandTimes << m_clock.elapsed(); });
    m_clock.start();
}

void TestSceneMatrixSwitch::cleanupTestCase()
{
    // The client is detached from the global host before it is deleted.
    g_pBaseHost->setTcpClient(nullptr);
    delete m_client;
    m_scene->removeAllOutputItems();
    g_pWidget = nullptr;
    m_widget.reset();
    g_strAppDir.clear();
}

void TestSceneMatrixSwitch::init()
{
    // Each test starts outside preview mode with a port limit of 37. Tests that need waits between
    // commands raise it to 289.
    g_pAppStatus->planPreviewMode = false;
    g_pAppStatus->portLimit = 37;
    g_pProjectModified->clear();
    m_tree->setCurrentItem(nullptr);
}

void TestSceneMatrixSwitch::cleanup()
{
    m_scene->setOutputLimit({});   // stores no limit for the next test
    m_scene->removeAllOutputItems();
    for (QTreeWidgetItem *item : qAsConst(m_groupItems)) {
        g_pSaveOutputGroup->removeItemData(item);
        delete item;
    }
    m_groupItems.clear();
    g_pSaveOutputGroup->m_listGroupItem.clear();
    // Frees the records scan() made and empties the port list. Otherwise the next scan would
    // append ports already listed.
    qDeleteAll(g_pUsablePortMgr->outputs);
    g_pUsablePortMgr->outputs.clear();
    g_pUsablePortMgr->outputPorts.clear();
    // Pumping lets bytes still in flight reach the peer before its buffer is cleared, so they do
    // not show up in the next test.
    DevicePeer::pump(20);
    m_peer->clearReceived();
    m_commandTimes.clear();
}

void TestSceneMatrixSwitch::scan(int count)
{
    for (int port = 1; port <= count; ++port) {
        g_pUsablePortMgr->outputPorts.append(port);
        g_pUsablePortMgr->setOutputPort(port, new CDataMatrixOutput);
    }
    m_scene->removeAllOutputItems();
    m_scene->createOutputItems(range(1, count));
}

void TestSceneMatrixSwitch::addGroup(const QList<int> &members)
{
    auto *item = new QTreeWidgetItem;
    auto *data = new CSaveOutputGroupItemData;
    data->m_listOutPort = members;
    g_pSaveOutputGroup->setItemData(item, data);
    g_pSaveOutputGroup->m_listGroupItem.append(item);
    m_groupItems.append(item);
}

void TestSceneMatrixSwitch::select(const QList<int> &ports)
{
    m_scene->clearSelection();
    for (int port : ports)
        cell(port)->setSelected(true);
}

// Returns the ports of the selected cells, sorted, so comparisons do not depend on the scene's
// item order.
QList<int> TestSceneMatrixSwitch::selectedPorts() const
{
    QList<int> ports;
    for (QGraphicsItem *item : m_scene->selectedItems())
        ports << static_cast<CItemMatrix *>(item)->m_nOutPort;
    return CSceneMatrix::sortPorts(ports);
}

bool TestSceneMatrixSwitch::dropOn(int port, QMimeData *dataArg)
{
    // The mime data is owned here and freed after the drop. All three events aim at (100,60)
    // inside the target cell.
    std::unique_ptr<QMimeData> data(dataArg);
    const QPointF pos = cell(port)->mapToScene(QPointF(100, 60));
    QGraphicsSceneDragDropEvent enter(QEvent::GraphicsSceneDragEnter);
    prepareDragEvent(enter, pos, data.get());
    QCoreApplication::sendEvent(m_scene, &enter);
    QGraphicsSceneDragDropEvent move(QEvent::GraphicsSceneDragMove);
    prepareDragEvent(move, pos, data.get());
    QCoreApplication::sendEvent(m_scene, &move);
    QGraphicsSceneDragDropEvent drop(QEvent::GraphicsSceneDrop);
    prepareDragEvent(drop, pos, data.get());
    QCoreApplication::sendEvent(m_scene, &drop);
    return drop.isAccepted();
}

void TestSceneMatrixSwitch::doubleClickInput(int port)
{
    // The input is made current and then its centre is double-clicked on the viewport, the way an
    // operator's double-click reaches the tree.
    QTreeWidgetItem *item = g_pTreeWidgetSignalMgr->getItemByPort(port);
    QVERIFY(item);
    m_tree->setCurrentItem(item);
    const QPoint at = m_tree->visualItemRect(item).center();
    QTest::mouseDClick(m_tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

void TestSceneMatrixSwitch::drop_data()
{
    QTest::addColumn<int>("outputs");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<Groups>("groups");
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("input");
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<QList<int>>("selectedAfter");

    // Ports 20..37 are 18 outputs, sent as 15 then 3. Dropping on a selected cell (25 or 37)
    // switches the whole selection, whether the input comes from the tree or from a tile.
    const QByteArray twentyTo37 = "6V20,21,22,23,24,25,26,27,28,29,30,31,32,33,34.6V35,36,37.";
    QTest::newRow("18 selected, tree input") << 37 << range(20, 37) << Groups() << 25 << "tree" << 6
                                            << twentyTo37 << range(20, 37);
    QTest::newRow("18 selected, preview tile") << 37 << range(20, 37) << Groups() << 37 << "tile" << 6
                                              << twentyTo37 << range(20, 37);
    // A tile carrying input 99, which has no tree item, sends nothing and keeps the selection.
    QTest::newRow("tile input unknown to the tree") << 37 << range(20, 37) << Groups() << 25 << "tile" << 99
                                                   << QByteArray() << range(20, 37);
    // Target 10 lies outside the selection {1,2,3}, so the selection becomes 10 alone and only
    // output 10 is switched.
    QTest::newRow("drop beside the selection") << 16 << QList<int>{1, 2, 3} << Groups() << 10 << "tree" << 6
                                              << QByteArray("6V10.") << QList<int>{10};
    QTest::newRow("exactly 15") << 16 << range(1, 15) << Groups() << 4 << "tree" << 6
                               << switchCommands(6, range(1, 15)) << range(1, 15);
    QTest::newRow("16 make 15 and 1") << 16 << range(1, 16) << Groups() << 4 << "tree" << 6
                                     << switchCommands(6, range(1, 16)) << range(1, 16);
    QTest::newRow("20 make 15 and 5") << 25 << range(3, 22) << Groups() << 9 << "tree" << 6
                                     << switchCommands(6, range(3, 22)) << range(3, 22);
    // Dropping on 12, a member of {12,5}, replaces the selection {1} with that group, sent in
    // sorted order as "6V5,12.".
    QTest::newRow("grouped cell switches its group") << 16 << QList<int>{1} << Groups{{12, 5}, {7, 8}} << 12
                                                    << "tree" << 6 << QByteArray("6V5,12.") << QList<int>{5, 12};
    // The two-input payload is refused, so nothing is sent, yet the selection still moves to the
    // target's group {3,9}.
    QTest::newRow("two inputs switch nothing") << 16 << QList<int>{1, 2} << Groups{{9, 3}} << 3 << "two" << 6
                                              << QByteArray() << QList<int>{3, 9};
}

void TestSceneMatrixSwitch::drop()
{
    QFETCH(int, outputs);
    QFETCH(QList<int>, selected);
    QFETCH(Groups, groups);
    QFETCH(int, target);
    QFETCH(QString, format);
    QFETCH(int, input);
    QFETCH(QByteArray, sent);
    QFETCH(QList<int>, selectedAfter);

    scan(outputs);
    for (const QList<int> &members : groups)
        addGroup(members);
    select(selected);
    m_tree->setCurrentItem(g_pTreeWidgetSignalMgr->getItemByPort(input));

    QMimeData *data = format == QLatin1String("tree") ? treeDrag(input)
                      : format == QLatin1String("tile") ? tileDrag(input)
                                                        : twoInputDrag(input, 2);
    // The scene accepts every format except the two-input one.
    const bool accepted = dropOn(target, data);
    QCOMPARE(accepted, format != QLatin1String("two"));
    DevicePeer::pump(60);
    QCOMPARE(m_peer->received(), sent);
    QCOMPARE(selectedPorts(), selectedAfter);
    // Only the device's echo changes what a cell shows.
    for (int port = 1; port <= outputs; ++port)
        QCOMPARE(output(port)->inputPort, 0);
}

void TestSceneMatrixSwitch::dropWaitsOnLargeDevice()
{
    // With a limit of 289 instead of 37, the test expects the first command at least 49 ms after
    // the drop starts and the second at least 49 ms after the first. The 58 bytes are the two
    // commands' full length.
    g_pAppStatus->portLimit = 289;
    scan(37);
    select(range(20, 37));
    m_tree->setCurrentItem(g_pTreeWidgetSignalMgr->getItemByPort(6));
    const qint64 start = m_clock.elapsed();
    dropOn(25, treeDrag(6));
    QVERIFY(m_peer->waitForBytes(58));
    QCOMPARE(m_peer->received(), QByteArray("6V20,21,22,23,24,25,26,27,28,29,30,31,32,33,34.6V35,36,37."));
    QCOMPARE(m_commandTimes.size(), 2);
    QVERIFY2(m_commandTimes.at(0) - start >= 49, qPrintable(QString::number(m_commandTimes.at(0) - start)));
    QVERIFY2(m_commandTimes.at(1) - m_commandTimes.at(0) >= 49,
             qPrintable(QString::number(m_commandTimes.at(1) - m_commandTimes.at(0))));
}

void TestSceneMatrixSwitch::dropStagesInPreviewMode()
{
    scan(16);
    // Output 4 is already live on input 2, and preview mode must leave that value unchanged.
    output(4)->inputPort = 2;
    select({4, 5, 6});
    g_pAppStatus->planPreviewMode = true;
    m_tree->setCurrentItem(g_pTreeWidgetSignalMgr->getItemByPort(6));
    // In preview mode the drop stages input 6 on the selected outputs 4–6 and sends nothing.
    // Output 7 keeps preview 0, and output 4's live input stays 2.
    QVERIFY(dropOn(5, treeDrag(6)));
    DevicePeer::pump(60);
    QVERIFY(m_peer->received().isEmpty());
    for (int port : {4, 5, 6})
        QCOMPARE(output(port)->previewInputPort, 6);
    QCOMPARE(output(7)->previewInputPort, 0);
    QCOMPARE(output(4)->inputPort, 2);
    // The staged inputs are kept by the next save.
    QVERIFY(g_pProjectModified->outputsModified);
}

void TestSceneMatrixSwitch::doubleClick_data()
{
    QTest::addColumn<int>("outputs");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<Groups>("groups");
    QTest::addColumn<QStringList>("limit");
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<QList<int>>("selectedAfter");

    // Selecting 8 pulls in its partner 4, and 15 belongs to no group. Group {10,11,12} is not
    // touched, so the command is "2V4,8,15.".
    QTest::newRow("groups {4,8} {10,11,12}, 8 and 15 selected")
        << 16 << QList<int>{8, 15} << Groups{{4, 8}, {10, 11, 12}} << QStringList()
        << QByteArray("2V4,8,15.") << QList<int>{4, 8, 15};
    QTest::newRow("16 make 15 and 1") << 16 << range(1, 16) << Groups() << QStringList()
                                     << switchCommands(2, range(1, 16)) << range(1, 16);
    // Outputs 5..34 are 30 ports, which make exactly two commands of 15.
    QTest::newRow("30 make 15 and 15") << 36 << range(5, 34) << Groups() << QStringList()
                                      << switchCommands(2, range(5, 34)) << range(5, 34);
    // The limit lists every port from 1 to 16 except 4, so output 4 cannot be used.
    QStringList allBut4;
    for (int port : range(1, 16)) {
        if (port != 4)
            allBut4 << QString::number(port);
    }
    // Extending from 8 adds 9 only, because output 4 is disabled. Port 4 stays out of both the
    // command and the selection.
    QTest::newRow("a member the user may not use stays out")
        << 16 << QList<int>{8} << Groups{{4, 8, 9}} << allBut4 << QByteArray("2V8,9.") << QList<int>{8, 9};
    // With nothing selected, a double-click sends nothing, even though a group exists.
    QTest::newRow("nothing selected") << 16 << QList<int>() << Groups{{4, 8}} << QStringList() << QByteArray()
                                     << QList<int>();
}

void TestSceneMatrixSwitch::doubleClick()
{
    QFETCH(int, outputs);
    QFETCH(QList<int>, selected);
    QFETCH(Groups, groups);
    QFETCH(QStringList, limit);
    QFETCH(QByteArray, sent);
    QFETCH(QList<int>, selectedAfter);

    scan(outputs);
    for (const QList<int> &members : groups)
        addGroup(members);
    // An empty limit would disable every cell, so setOutputLimit is only called when the row gives
    // one.
    if (!limit.isEmpty())
        m_scene->setOutputLimit(limit);
    select(selected);
    g_pProjectModified->clear();
    doubleClickInput(2);
    DevicePeer::pump(60);
    QCOMPARE(m_peer->received(), sent);
    QCOMPARE(selectedPorts(), selectedAfter);
    // A live switch leaves outputsModified false, and the asserts check that outputsModified stays
    // false.
    QVERIFY(!g_pProjectModified->outputsModified);
}

void TestSceneMatrixSwitch::doubleClickStagesInPreviewMode()
{
    scan(16);
    // Port 3 is selected and belongs to group {3,11}, so input 7 is staged on outputs 3 and 11.
    // Output 4 stays at 0.
    addGroup({3, 11});
    select({3});
    g_pAppStatus->planPreviewMode = true;
    doubleClickInput(7);
    DevicePeer::pump(60);
    QVERIFY(m_peer->received().isEmpty());
    QCOMPARE(output(3)->previewInputPort, 7);
    QCOMPARE(output(11)->previewInputPort, 7);
    QCOMPARE(output(4)->previewInputPort, 0);
    QVERIFY(g_pProjectModified->outputsModified);
}

void TestSceneMatrixSwitch::previewSwitch_data()
{
    QTest::addColumn<QList<int>>("previews");   // preview input of outputs 1, 2, ...
    QTest::addColumn<Groups>("groups");
    QTest::addColumn<int>("disabled");          // an output the user may not use, 0 none
    QTest::addColumn<QByteArray>("sent");

    // Outputs that share a staged input go into one command. A group takes the input of its first
    // member met, so {4,5} gets output 4's 7, and output 5's own 9 is not sent.
    QTest::newRow("group {4,5}") << QList<int>{2, 0, 2, 7, 9} << Groups{{4, 5}} << 0
                                << QByteArray("2V1,3.7V4,5.");
    QTest::newRow("no groups") << QList<int>{2, 0, 2, 7, 9} << Groups() << 0 << QByteArray("2V1,3.7V4.9V5.");
    // Output 1's 3 decides group {1,3}, so output 3's staged 5 is not sent.
    QTest::newRow("first member met decides") << QList<int>{3, 0, 5} << Groups{{1, 3}} << 0
                                             << QByteArray("3V1,3.");
    // Output 2 has nothing staged but is in both groups, so it is sent with 4 via {1,2} and with 6
    // via {3,2}, listed in member order.
    QTest::newRow("a member under two inputs") << QList<int>{4, 0, 6} << Groups{{1, 2}, {3, 2}} << 0
                                              << QByteArray("4V1,2.6V3,2.");
    QTest::newRow("nothing staged") << QList<int>{0, 0, 0} << Groups() << 0 << QByteArray();
    // Output 2 is disabled, so its staged 3 is left out, and outputs 1 and 3 share input 2.
    QTest::newRow("an output the user may not use") << QList<int>{2, 3, 2} << Groups() << 2
                                                   << QByteArray("2V1,3.");
}

void TestSceneMatrixSwitch::previewSwitch()
{
    QFETCH(QList<int>, previews);
    QFETCH(Groups, groups);
    QFETCH(int, disabled);
    QFETCH(QByteArray, sent);

    scan(previews.size());
    for (int i = 0; i < previews.size(); ++i)
        output(i + 1)->previewInputPort = previews.at(i);
    for (const QList<int> &members : groups)
        addGroup(members);
    if (disabled) {
        QStringList limit;
        for (int port : range(1, previews.size())) {
            if (port != disabled)
                limit << QString::number(port);
        }
        m_scene->setOutputLimit(limit);
    }
    g_pAppStatus->planPreviewMode = true;
    g_pProjectModified->clear();
    // The preview switch is found by its object name and clicked like the ribbon button.
    QAbstractButton *button = m_widget->findChild<QAbstractButton *>(QStringLiteral("previewSwitchButton"));
    QVERIFY(button);
    button->click();
    DevicePeer::pump(60);
    QCOMPARE(m_peer->received(), sent);
    // Sending leaves the staged inputs in place and the project unmodified.
    for (int i = 0; i < previews.size(); ++i)
        QCOMPARE(output(i + 1)->previewInputPort, previews.at(i));
    QVERIFY(!g_pProjectModified->outputsModified);
}

void TestSceneMatrixSwitch::previewSwitchNeedsPreviewMode()
{
    scan(3);
    output(1)->previewInputPort = 2;
    // The answerer clicks the box's btnOK and records its text, so the blocking message box does
    // not stall the test.
    ModalAnswerer answerer;
    answerer.answerWith(ModalAnswerer::clickObject(QStringLiteral("btnOK")));
    // Preview mode is off (reset in init), so the button shows the message and sends nothing.
    m_widget->findChild<QAbstractButton *>(QStringLiteral("previewSwitchButton"))->click();
    QVERIFY(answerer.answered());
    QVERIFY2(answerer.seenText().contains(QStringLiteral("Please check the preview mode on!")),
             qPrintable(answerer.seenText()));
    DevicePeer::pump(60);
    QVERIFY(m_peer->received().isEmpty());
}

void TestSceneMatrixSwitch::removalDuringDrop_data()
{
    QTest::addColumn<bool>("rebuild");
    QTest::newRow("cells removed") << false;
    QTest::newRow("cells removed and made again") << true;
}

void TestSceneMatrixSwitch::removalDuringDrop()
{
    QFETCH(bool, rebuild);
    // A limit of 289 makes the switch wait between commands. 288 outputs need 20 commands (19 of
    // 15 and one of 3), so the 120 ms timer fires while commands are still going out.
    g_pAppStatus->portLimit = 289;
    scan(288);
    select(range(1, 288));
    m_tree->setCurrentItem(g_pTreeWidgetSignalMgr->getItemByPort(4));
    QPointer<CItemMatrix> target = cell(100);
    bool fired = false;
    // A port scan's rebuild while the switch waits between its commands.
    QTimer::singleShot(120, this, [&] {
        fired = true;
        m_scene->removeAllOutputItems();
        if (rebuild)
            m_scene->createOutputItems(range(1, 288));
    });
    dropOn(100, treeDrag(4));
    // fired is already true when dropOn returns, so the drop ran the event loop during its waits.
    // All 20 commands must still arrive even though the cells were deleted mid-way.
    QVERIFY(fired);
    QVERIFY(target.isNull());
    const QByteArray expected = switchCommands(4, range(1, 288));
    QVERIFY(m_peer->waitForBytes(expected.size()));
    QCOMPARE(m_peer->received(), expected);
    QCOMPARE(g_pDataMatrixOutputMgr->items.size(), rebuild ? 288 : 0);
}

void TestSceneMatrixSwitch::removalWithProgress()
{
    scan(5);
    output(3)->inputPort = 8;
    m_scene->removeAllOutputItems();   // remembers input 8 for output 3
    m_scene->createOutputItems(range(1, 5));
    g_pProjectModified->clear();

    // Passing no dialog removes nothing, so all five cells remain.
    m_scene->removeAllOutputItemsWithProgress(nullptr);
    QCOMPARE(g_pDataMatrixOutputMgr->items.size(), 5);

    CDlgOpenPjtProgress dialog;
    QSignalSpy ranges(&dialog, &CDlgOpenPjtProgress::si_OneProgressRange);
    QSignalSpy values(&dialog, &CDlgOpenPjtProgress::si_OneProgressValue);
    // For 5 cells the dialog gets a range of 6 and steps 0 through 5, with 5 repeated at the end.
    // The cells go, placement restarts, output 3's input 8 is kept, and the modified flag stays
    // clear.
    m_scene->removeAllOutputItemsWithProgress(&dialog);
    QCOMPARE(ranges.size(), 1);
    QCOMPARE(ranges.at(0).at(0).toInt(), 6);
    QList<int> steps;
    for (const QList<QVariant> &args : qAsConst(values))
        steps << args.at(0).toInt();
    QCOMPARE(steps, QList<int>({0, 1, 2, 3, 4, 5, 5}));
    QVERIFY(g_pDataMatrixOutputMgr->items.isEmpty());
    QVERIFY(g_pDataMatrixOutputMgr->outputByItem.isEmpty());
    QCOMPARE(m_scene->nextCellPosition(), QPointF(0, 0));
    QCOMPARE(m_scene->lastInputOf(3), 8);
    QVERIFY(!g_pProjectModified->outputsModified);

    // An empty scene tells the dialog nothing.
    m_scene->removeAllOutputItemsWithProgress(&dialog);
    QCOMPARE(ranges.size(), 1);
}

void TestSceneMatrixSwitch::pressSelection()
{
    scan(4);
    select({2, 3});
    // Sends the press straight to the cell at its local point (50,50), without going through the
    // scene's hit test.
    auto press = [this](int port, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
        QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMousePress);
        event.setButton(button);
        event.setButtons(button);
        event.setModifiers(modifiers);
        event.setScenePos(cell(port)->mapToScene(QPointF(50, 50)));
        event.setPos(QPointF(50, 50));
        m_scene->sendEvent(cell(port), &event);
    };
    // A plain left press leaves only cell 1 selected. A right press on the unselected cell 4 adds
    // it. A ctrl-left or a shift-right press on the unselected cell 2 changes nothing.
    press(1, Qt::LeftButton, Qt::NoModifier);
    QCOMPARE(selectedPorts(), QList<int>({1}));
    press(4, Qt::RightButton, Qt::NoModifier);
    QCOMPARE(selectedPorts(), QList<int>({1, 4}));
    press(2, Qt::LeftButton, Qt::ControlModifier);
    QCOMPARE(selectedPorts(), QList<int>({1, 4}));
    press(2, Qt::RightButton, Qt::ShiftModifier);
    QCOMPARE(selectedPorts(), QList<int>({1, 4}));
}

QTEST_MAIN(TestSceneMatrixSwitch)
#include "tst_scenematrix_switch.moc"
