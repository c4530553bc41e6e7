// Recall of matrix plans into the matrix scene, with the bytes a loopback
// device receives: the cells built from the plan, the switch commands by
// input (output groups follow their first member), plan preview mode, the
// plan tree's marks of a poll step, the camera addresses of the IP inputs,
// and plans that cannot be found.

#include "app/cappstatus.h"
#include "app/cdatabaseproject.h"
#include "app/cdatainput.h"
#include "app/cdatamatrixoutput.h"
#include "app/cdatamatrixoutputmgr.h"
#include "app/cplanmatrix.h"
#include "app/cplanmgr.h"
#include "app/cprojectmodified.h"
#include "app/csaveoutputgroupitemdata.h"
#include "app/ctreewidgetsignalmgr.h"
#include "app/globals.h"
#include "app/startup.h"
#include "devicepeer.h"
#include "link/cbasehost.h"
#include "link/ctcpclient.h"
#include "mainwindow/widget.h"
#include "matrix/citemmatrix.h"
#include "matrix/cmainview.h"
#include "matrix/cplancameratable.h"
#include "matrix/csaveoutputgroup.h"
#include "matrix/cscenematrix.h"
#include "plans/ctreewidgetplan.h"
#include "programfolder.h"
#include "sqlite3tool.h"

#include <QHostAddress>
#include <QSignalSpy>
#include <QTreeWidgetItem>
#include <QtTest>

#include <memory>

// Drives the matrix scene's two recall paths and checks both the cells that result and the bytes a
// local DevicePeer reads from the TCP client the base host writes to. The first path is
// recallSelectedMatrixPlan, which uses the plan tree's current item; the second is
// recallMatrixPlan, which is given the previous and next plan names. Each test gets a fresh
// program folder, project database, app status and Widget from init, and cleanup removes every
// plan, group, input and cell it added from the global managers before the next one starts.
// Helpers put plans, output groups and IP inputs straight into those managers, and sentBy brackets
// one action so only its bytes are compared. The expected switch commands, built with switchV,
// come one per input in ascending input order, split after fifteen outputs.
Q_DECLARE_METATYPE(QTreeWidgetItem *)

namespace {

// "7V1,2,3." for input 7 and outputs 1 to 3.
QByteArray switchV(int input, int first, int last)
{
    // Ports from first to last are joined by commas and the last ends with a full stop; when first
    // is above last the loop never runs and only the input and 'V', such as "7V", are returned.
    QByteArray text = QByteArray::number(input) + 'V';
    for (int port = first; port <= last; ++port)
        text += QByteArray::number(port) + (port == last ? "." : ",");
    return text;
}

} // namespace

// Each private slot is a Qt Test function; those ending in _data supply rows that QFETCH reads in
// the matching test, which runs once per row with init and cleanup around it.
class TestRecall : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void recallSwitchesByInput_data();
    void recallSwitchesByInput();
    void recallBuildsCellsFromThePlan();
    void groupsFollowTheirFirstMember();
    void previewModeStagesThePlan_data();
    void previewModeStagesThePlan();
    void unknownPlanChangesNothing_data();
    void unknownPlanChangesNothing();
    void pollMarksThePlanItems_data();
    void pollMarksThePlanItems();
    void cameraAddresses_data();
    void cameraAddresses();
    void parseAddress_data();
    void parseAddress();

private:
    // A plan in the plan tree whose output p takes inputs.at(p - 1).
    QTreeWidgetItem *addPlan(const QString &name, const QList<int> &inputs,
                             const QList<int> &previewInputs = QList<int>());
    // The members keep the given order, which matters because a group follows the input of its
    // first member; the item is kept in m_groupItems for cleanup.
    void addGroup(const QList<int> &members);
    // The input gets cardType 16, which cameraAddresses relies on to send a camera address for
    // port 5.
    void addIpInput(int port);
    CSceneMatrix *scene() const { return m_widget->getMainView()->getScene(); }
    // What the device received while action ran.
    QByteArray sentBy(const std::function<void()> &action);
    // Walks the output manager's cells in its own order and reads each cell's preview input when
    // preview is true, else its live input.
    QList<int> cellInputs(bool preview) const;

    // Fresh per test; init points g_strAppDir and g_strProjectFile into it, so it is reset last in
    // cleanup.
    std::unique_ptr<ProgramFolder> m_folder;
    std::unique_ptr<Widget> m_widget;
    // Listens on a local port and records what the client writes.
    std::unique_ptr<DevicePeer> m_peer;
    std::unique_ptr<CTcpClient> m_client;
    // Items made by addGroup and addIpInput; cleanup takes them out of their managers and deletes
    // them.
    QList<QTreeWidgetItem *> m_groupItems;
    QList<QTreeWidgetItem *> m_inputItems;
};

void TestRecall::initTestCase()
{
    Q_INIT_RESOURCE(corvexa);
    // Made once for the whole run, so init and cleanup reset the managers' contents between tests
    // rather than recreating them.
    createGlobalManagers();
    // QSignalSpy stores the QTreeWidgetItem* argument of si_CenterTreeItem as a QVariant, which
    // needs this registration together with the Q_DECLARE_METATYPE above.
    qRegisterMetaType<QTreeWidgetItem *>();
}

void TestRecall::init()
{
    m_folder = std::make_unique<ProgramFolder>();
    g_strAppDir = m_folder->path();
    g_strProjectFile = m_folder->projectFolder() + QStringLiteral("recall.qxw");
    {
        // A project database is opened at the new path and closed before the Widget is built; the
        // test stops here if it cannot be opened.
        CDataBaseProject db(g_strProjectFile);
        QVERIFY(db.isOpen());
        db.close();
    }
    // A new CAppStatus per test drops any planPreviewMode or pollSendCode an earlier row set.
    delete g_pAppStatus;
    g_pAppStatus = new CAppStatus;
    g_pProjectModified->clear();
    m_widget = std::make_unique<Widget>();
    g_pWidget = m_widget.get();
    // g_pWidget is already set; unknownPlanChangesNothing expects sixteen cells right after this
    // call.
    m_widget->getMainView()->initScene();

    m_peer = std::make_unique<DevicePeer>();
    m_client = std::make_unique<CTcpClient>();
    // Connects over loopback, giving up after 3000 ms; both ends must see the connection before
    // the base host is handed the client, so later switch commands reach m_peer.
    m_client->socket->connectToHost(QHostAddress::LocalHost, m_peer->port());
    QVERIFY(m_client->socket->waitForConnected(3000) && m_peer->waitForClient());
    g_pBaseHost->setTcpClient(m_client.get());
}

void TestRecall::cleanup()
{
    // The base host lets go of the client before the client is destroyed, and the peer goes after
    // the client.
    g_pBaseHost->setTcpClient(nullptr);
    m_client.reset();
    m_peer.reset();
    // The global managers outlive the test, so its cells, plans, groups and inputs are removed
    // here; groups and inputs lose their manager data before their items are deleted.
    scene()->removeAllOutputItems();
    g_pPlanMgr->deleteAllMatrixPlans();
    for (QTreeWidgetItem *item : qAsConst(m_groupItems)) {
        g_pSaveOutputGroup->removeItemData(item);
        delete item;
    }
    m_groupItems.clear();
    // Emptied as well, because addGroup appended to this list directly.
    g_pSaveOutputGroup->m_listGroupItem.clear();
    for (QTreeWidgetItem *item : qAsConst(m_inputItems)) {
        g_pTreeWidgetSignalMgr->removeInput(item);
        g_pTreeWidgetSignalMgr->removeItem(item);
        delete item;
    }
    m_inputItems.clear();
    // g_pWidget is cleared before the widget it points to is destroyed.
    g_pWidget = nullptr;
    m_widget.reset();
    m_folder.reset();
}

QTreeWidgetItem *TestRecall::addPlan(const QString &name, const QList<int> &inputs,
                                     const QList<int> &previewInputs)
{
    auto *item = new QTreeWidgetItem(QStringList(name));
    m_widget->getMatrixPlanTree()->addTopLevelItem(item);
    auto *plan = new CPlanMatrix;
    // Output ports are numbered from 1 in list order and appended to plan->ports in that order; an
    // empty inputs list gives a plan with no outputs.
    for (int i = 0; i < inputs.size(); ++i) {
        const int port = i + 1;
        auto *output = new CDataMatrixOutput;
        output->outputPort = port;
        output->name = QStringLiteral("%1 out %2").arg(name).arg(port);
        output->inputPort = inputs.at(i);
        // value() yields 0 past the end of previewInputs, so a plan built without preview inputs
        // has 0 on every output.
        output->previewInputPort = previewInputs.value(i);
        plan->ports.append(port);
        plan->setOutput(port, output);
    }
    // The item gets the plan in the plan manager and also joins planItems; the bare item in
    // unknownPlanChangesNothing gets only the second, which makes it an item without a plan.
    g_pPlanMgr->setPlanMatrix(item, plan);
    g_pPlanMgr->planItems.append(item);
    return item;
}

void TestRecall::addGroup(const QList<int> &members)
{
    auto *item = new QTreeWidgetItem;
    auto *data = new CSaveOutputGroupItemData;
    data->m_listOutPort = members;
    g_pSaveOutputGroup->setItemData(item, data);
    g_pSaveOutputGroup->m_listGroupItem.append(item);
    m_groupItems.append(item);
}

void TestRecall::addIpInput(int port)
{
    auto *item = new QTreeWidgetItem;
    auto *input = new CDataInput;
    input->port = port;
    input->cardType = 16;
    g_pTreeWidgetSignalMgr->setInput(item, input);
    g_pTreeWidgetSignalMgr->items.append(item);
    m_inputItems.append(item);
}

QByteArray TestRecall::sentBy(const std::function<void()> &action)
{
    // Clearing first keeps bytes from earlier steps, such as a previous recall, out of the result.
    m_peer->clearReceived();
    action();
    // The peer is pumped after the action so it can read what the client wrote before received()
    // is taken.
    DevicePeer::pump(150);
    return m_peer->received();
}

QList<int> TestRecall::cellInputs(bool preview) const
{
    QList<int> inputs;
    for (CItemMatrix *cell : qAsConst(g_pDataMatrixOutputMgr->items)) {
        const CDataMatrixOutput *output = g_pDataMatrixOutputMgr->getOutput(cell);
        inputs << (preview ? output->previewInputPort : output->inputPort);
    }
    return inputs;
}

void TestRecall::recallSwitchesByInput_data()
{
    QTest::addColumn<bool>("viaPoll");
    QTest::addColumn<QList<int>>("inputs");
    QTest::addColumn<QByteArray>("sent");
    // Outputs 1 to 16 take input 7 and outputs 17 and 18 take input 2.
    QList<int> sevenAndTwo;
    for (int port = 1; port <= 18; ++port)
        sevenAndTwo << (port <= 16 ? 7 : 2);
    // Input 2 sorts first; input 7's sixteen outputs split into 1 to 15 and then 16 alone.
    const QByteArray sevenAndTwoSent = switchV(2, 17, 18) + switchV(7, 1, 15) + switchV(7, 16, 16);
    QTest::newRow("tree: 1-16 input 7, 17-18 input 2") << false << sevenAndTwo << sevenAndTwoSent;
    QTest::newRow("poll: 1-16 input 7, 17-18 input 2") << true << sevenAndTwo << sevenAndTwoSent;
    // Twenty outputs on one input split into 15 and 5.
    QTest::newRow("20 outputs on input 3") << false << QVector<int>(20, 3).toList() << switchV(3, 1, 15) + switchV(3, 16, 20);
    // Outputs 1 and 3 hold input 0 and get no command; outputs 2 and 4 share input 4, giving
    // "4V2,4.".
    QTest::newRow("input 0 is not switched") << true << QList<int>({0, 4, 0, 4}) << QByteArray("4V2,4.");
    QTest::newRow("a negative input is not switched") << true << QList<int>({-2, 4}) << QByteArray("4V2.");
}

void TestRecall::recallSwitchesByInput()
{
    QFETCH(bool, viaPoll);
    QFETCH(QList<int>, inputs);
    QFETCH(QByteArray, sent);
    QTreeWidgetItem *item = addPlan(QStringLiteral("Evening"), inputs);
    // The tree path needs the plan as current item; the poll path finds it by name with an empty
    // previous plan.
    m_widget->getMatrixPlanTree()->setCurrentItem(item);
    const QByteArray received = sentBy([&] {
        if (viaPoll)
            scene()->recallMatrixPlan(QString(), QStringLiteral("Evening"));
        else
            scene()->recallSelectedMatrixPlan();
    });
    QCOMPARE(received, sent);
    // The cells take every input of the plan, 0 and -2 included, although those outputs were not
    // switched.
    QCOMPARE(cellInputs(false), inputs);
}

void TestRecall::recallBuildsCellsFromThePlan()
{
    QTreeWidgetItem *item = addPlan(QStringLiteral("Six"), {1, 2, 3, 4, 5, 6});
    CPlanMatrix *plan = g_pPlanMgr->getPlanMatrix(item);
    CDataMatrixOutput *vga = plan->getOutput(2);
    vga->cardType = 4;
    vga->bright = 11;
    vga->red = 200;
    vga->currentColor = QColor(1, 2, 3);
    vga->textFormat->setFont(QFont(QStringLiteral("DejaVu Serif"), 17));
    CDataMatrixOutput *hdmi = plan->getOutput(3);
    hdmi->cardType = 5;
    hdmi->bright = 11;
    m_widget->getMatrixPlanTree()->setCurrentItem(item);
    // Only outputs 1 and 2 stay usable after this.
    scene()->setOutputLimit({QStringLiteral("1"), QStringLiteral("2")});
    // Cleared so that outputsModified below can only come from the recall.
    g_pProjectModified->clear();

    // Only the outputs the user may use are switched.
    QCOMPARE(sentBy([&] { scene()->recallSelectedMatrixPlan(); }), QByteArray("1V1.2V2."));
    // Six cells, one per plan output, where initScene left sixteen.
    QCOMPARE(g_pDataMatrixOutputMgr->items.size(), 6);
    QCOMPARE(g_pDataMatrixOutputMgr->getItemByPort(6)->pos(), QPointF(490, 139));
    const CDataMatrixOutput *two = g_pDataMatrixOutputMgr->getOutputByPort(2);
    QCOMPARE(two->name, QStringLiteral("Six out 2"));
    QCOMPARE(two->currentColor, QColor(1, 2, 3));
    QCOMPARE(two->bright, 11);
    QCOMPARE(two->red, 200);
    // The plan's text-format font also reaches the cell's font field.
    QCOMPARE(two->font.family(), QStringLiteral("DejaVu Serif"));
    // A copy of the plan's format, not the plan's own.
    QVERIFY(two->textFormat != vga->textFormat);
    QCOMPARE(two->textFormat->font().pointSize(), 17);
    // Picture values come along only for VGA and YUV outputs.
    QCOMPARE(g_pDataMatrixOutputMgr->getOutputByPort(3)->bright, 50);
    // The stored limit holds for the new cells.
    QVERIFY(g_pDataMatrixOutputMgr->getItemByPort(2)->isEnabled());
    QVERIFY(!g_pDataMatrixOutputMgr->getItemByPort(3)->isEnabled());
    QVERIFY(g_pProjectModified->outputsModified);
    // The plan keeps its records.
    QCOMPARE(plan->getOutput(2), vga);
}

void TestRecall::groupsFollowTheirFirstMember()
{
    addGroup({4, 5});
    // Group {9, 8} lists 9 first, so it follows output 9's input and its ports are sent as 9 then
    // 8.
    addGroup({9, 8});
    // Output 4 (input 7) comes before 5 (input 9): the group goes to 7; output
    // 8 has input 0, so its group goes with 9's input 6.
    addPlan(QStringLiteral("Groups"), {2, 0, 2, 7, 9, 1, 1, 0, 6});
    const QByteArray received =
        sentBy([&] { scene()->recallMatrixPlan(QString(), QStringLiteral("Groups")); });
    // Output 2 keeps input 0 and is not switched, and no "9V" command appears because output 5
    // went with its group; the commands run by input 1, 2, 6, 7.
    QCOMPARE(received, QByteArray("1V6,7.2V1,3.6V9,8.7V4,5."));
}

void TestRecall::previewModeStagesThePlan_data()
{
    QTest::addColumn<bool>("viaPoll");
    QTest::addColumn<bool>("sendCode");
    QTest::addColumn<QByteArray>("sent");
    QTest::newRow("tree") << false << true << QByteArray();
    QTest::newRow("poll without send code") << true << false << QByteArray();
    QTest::newRow("poll with send code: the preview inputs") << true << true << QByteArray("5V1,2.8V3.");
}

void TestRecall::previewModeStagesThePlan()
{
    QFETCH(bool, viaPoll);
    QFETCH(bool, sendCode);
    QFETCH(QByteArray, sent);
    // The outputs show inputs 4, 3 and 2 before the recall.
    for (int port = 1; port <= 3; ++port)
        scene()->updateOutputInput(5 - port, port);
    g_pAppStatus->planPreviewMode = true;
    g_pAppStatus->pollSendCode = sendCode;
    // Live inputs of 9 make any sending of the live plan show up; the preview inputs are 5, 5 and
    // 8.
    QTreeWidgetItem *item = addPlan(QStringLiteral("Staged"), {9, 9, 9}, {5, 5, 8});
    m_widget->getMatrixPlanTree()->setCurrentItem(item);
    const QByteArray received = sentBy([&] {
        if (viaPoll)
            scene()->recallMatrixPlan(QString(), QStringLiteral("Staged"));
        else
            scene()->recallSelectedMatrixPlan();
    });
    // Bytes go out only for a poll step with pollSendCode, and they carry the preview inputs, not
    // the 9s.
    QCOMPARE(received, sent);
    // In every row the live inputs stay 4, 3, 2 and only the preview inputs take the plan's
    // values.
    QCOMPARE(cellInputs(false), QList<int>({4, 3, 2}));
    QCOMPARE(cellInputs(true), QList<int>({5, 5, 8}));
}

void TestRecall::unknownPlanChangesNothing_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("a poll step naming no plan") << "unknown name";
    QTest::newRow("a poll step naming an item without plan") << "item without plan";
    QTest::newRow("the tree without a current item") << "no current item";
    QTest::newRow("the tree's current item without plan") << "current item without plan";
}

void TestRecall::unknownPlanChangesNothing()
{
    QFETCH(QString, how);
    addPlan(QStringLiteral("Known"), {3, 3});
    auto *bare = new QTreeWidgetItem(QStringList(QStringLiteral("Bare")));
    m_widget->getMatrixPlanTree()->addTopLevelItem(bare);
    // Bare is in the tree and in planItems but has no plan.
    g_pPlanMgr->planItems.append(bare);
    // Cleared first so the "no current item" row holds; only one row then makes Bare current.
    m_widget->getMatrixPlanTree()->setCurrentItem(nullptr);
    if (how == "current item without plan")
        m_widget->getMatrixPlanTree()->setCurrentItem(bare);
    // The pointers are kept, so rebuilt cells would fail the comparison even at the same count.
    const QList<CItemMatrix *> before = g_pDataMatrixOutputMgr->items;
    QCOMPARE(before.size(), 16);
    g_pProjectModified->clear();

    const QByteArray received = sentBy([&] {
        if (how == "unknown name")
            scene()->recallMatrixPlan(QStringLiteral("Known"), QStringLiteral("Nowhere"));
        else if (how == "item without plan")
            scene()->recallMatrixPlan(QString(), QStringLiteral("Bare"));
        else
            scene()->recallSelectedMatrixPlan();
    });
    QCOMPARE(received, QByteArray());
    QCOMPARE(g_pDataMatrixOutputMgr->items, before);
    QVERIFY(!g_pProjectModified->outputsModified);
    // Known, first in planItems, must not carry the bold mark a poll step gives.
    QCOMPARE(g_pPlanMgr->planItems.first()->font(0).weight(), QFont().weight());
}

void TestRecall::pollMarksThePlanItems_data()
{
    QTest::addColumn<bool>("preview");
    QTest::addColumn<QColor>("leftColour");
    QTest::newRow("preview mode off") << false << QColor(0, 0, 0);
    QTest::newRow("preview mode on") << true << QColor(0, 0, 255);
}

void TestRecall::pollMarksThePlanItems()
{
    QFETCH(bool, preview);
    QFETCH(QColor, leftColour);
    g_pAppStatus->planPreviewMode = preview;
    QTreeWidgetItem *a = addPlan(QStringLiteral("A"), {1});
    QTreeWidgetItem *b = addPlan(QStringLiteral("B"), {2});
    QSignalSpy centred(m_widget->getMatrixPlanTree(), &CTreeWidgetPlan::si_CenterTreeItem);

    // With an empty previous name, A is marked in (5, 91, 235) and bold but no centring is asked
    // for.
    scene()->recallMatrixPlan(QString(), QStringLiteral("A"));
    QCOMPARE(a->foreground(0).color(), QColor(5, 91, 235));
    QCOMPARE(a->font(0).weight(), int(QFont::Bold));
    QCOMPARE(centred.count(), 0);

    // Naming A as previous unmarks it: its colour becomes black, or (0, 0, 255) in preview mode,
    // and its weight normal.
    scene()->recallMatrixPlan(QStringLiteral("A"), QStringLiteral("B"));
    QCOMPARE(b->foreground(0).color(), QColor(5, 91, 235));
    QCOMPARE(b->font(0).weight(), int(QFont::Bold));
    QCOMPARE(a->foreground(0).color(), leftColour);
    QCOMPARE(a->font(0).weight(), int(QFont::Normal));
    QCOMPARE(centred.count(), 1);
    // The one centring request carries A, the plan being left, not B.
    QCOMPARE(centred.first().first().value<QTreeWidgetItem *>(), a);
    // The cells take B's names in both rows, preview mode included.
    QCOMPARE(g_pDataMatrixOutputMgr->getOutputByPort(1)->name, QStringLiteral("B out 1"));
}

void TestRecall::cameraAddresses_data()
{
    QTest::addColumn<QString>("stored");   // empty: no row
    QTest::addColumn<QByteArray>("sent");
    // Only four or more numeric parts, each at most 255, give a SetIP command for input 5; with
    // five parts the fifth is dropped.
    QTest::newRow("four numbers") << "10.1.2.3" << QByteArray("SetIP5.<#RemoteSIPR10.1.2.3>");
    QTest::newRow("three parts") << "10.1.2" << QByteArray();
    QTest::newRow("a part above 255") << "10.1.2.300" << QByteArray();
    QTest::newRow("five parts: the first four") << "10.1.2.3.4" << QByteArray("SetIP5.<#RemoteSIPR10.1.2.3>");
    QTest::newRow("letters") << "10.a.2.3" << QByteArray();
    QTest::newRow("no row") << "" << QByteArray();
}

void TestRecall::cameraAddresses()
{
    QFETCH(QString, stored);
    QFETCH(QByteArray, sent);
    addIpInput(5);
    if (!stored.isEmpty()) {
        QVERIFY(sqlite3(g_strProjectFile,
                        QStringLiteral("INSERT INTO CPlanIPInputCard (cpii_PlanName,cpii_Channel,cpii_IP) "
                                       "VALUES ('Other',5,'9.9.9.9'),('Cams',6,'8.8.8.8'),('Cams',5,'%1'),"
                                       "('Cams',5,'7.7.7.7');")
                            .arg(stored))
                    .ok);
    }
    // Inputs of 0 keep switch commands out of the bytes, so only camera traffic is compared.
    QTreeWidgetItem *item = addPlan(QStringLiteral("Cams"), {0, 0});
    m_widget->getMatrixPlanTree()->setCurrentItem(item);
    QCOMPARE(sentBy([&] { scene()->recallSelectedMatrixPlan(); }), sent);
    // A poll step leaves the cameras alone.
    QCOMPARE(sentBy([&] { scene()->recallMatrixPlan(QString(), QStringLiteral("Cams")); }), QByteArray());
}

void TestRecall::parseAddress_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QList<uint>>("octets");
    QTest::newRow("plain") << "192.168.0.255" << true << QList<uint>({192, 168, 0, 255});
    // Leading zeros are read as decimal, "010" giving 10.
    QTest::newRow("leading zeros") << "010.001.2.3" << true << QList<uint>({10, 1, 2, 3});
    QTest::newRow("empty part") << "10..2.3" << false << QList<uint>();
    // A sign or a leading space fails, as do an empty part and an empty string.
    QTest::newRow("sign") << "+10.1.2.3" << false << QList<uint>();
    QTest::newRow("blank") << " 10.1.2.3" << false << QList<uint>();
    QTest::newRow("256") << "256.1.2.3" << false << QList<uint>();
    QTest::newRow("empty") << "" << false << QList<uint>();
}

void TestRecall::parseAddress()
{
    QFETCH(QString, address);
    QFETCH(bool, ok);
    QFETCH(QList<uint>, octets);
    // Starts zeroed, and the octets are compared only when ok is true.
    std::array<uint, 4> parsed{};
    QCOMPARE(CPlanCameraTable::parseAddress(address, parsed), ok);
    if (ok)
        QCOMPARE(QList<uint>({parsed[0], parsed[1], parsed[2], parsed[3]}), octets);
}

// Builds main(), which runs initTestCase once and then each test function, with init and cleanup
// around every data row.
QTEST_MAIN(TestRecall)
#include "tst_recall.moc"
