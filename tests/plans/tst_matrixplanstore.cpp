// The matrix plans in the project file: a new plan's rows and camera rows
// as the sqlite3 program reads them, all or nothing when a statement is
// refused, and the plans a tree loads from a file made with sqlite3 (twice
// stored names, NULL cycle times, plans without outputs, picture values by
// card type, texts that name no colour or font).

#include "helper_matrixplans.h"

#include "app/cappstatus.h"
#include "app/cdatabaseproject.h"
#include "app/cdatainput.h"
#include "app/cdatamatrixoutput.h"
#include "app/cplanmatrix.h"
#include "app/cplanmgr.h"
#include "app/csaveoutputgroupitemdata.h"
#include "app/ctreewidgetsignalmgr.h"
#include "app/globals.h"
#include "app/startup.h"
#include "plans/ctreewidgetplan.h"
#include "programfolder.h"
#include "sqlite3tool.h"

#include <QTreeWidgetItem>
#include <QtTest>

#include <memory>

namespace {

// An output row of plan A: port, card type and the seven picture values.
QString outputRow(int port, int cardType, const QString &colour = QStringLiteral("'#102030'"),
                  const QString &font = QStringLiteral("'Sans,11,-1,5,50,0,0,0,0,0'"))
{
    // Builds one INSERT of an output row for plan "A". The input port is port+10, the preview
    // input is port+20 and the name is "Out" plus the port. For port 2 that gives 12, 22, 2 and
    // "Out2". The picture values are fixed at 33, 34, 35, 90, 200, 201 and 202, in the order
    // Bright, Contrast, Saturation, Sharp, Red, Green, Blue. Colour and font are passed as SQL
    // literals with their quotes, so a caller can store text that names no colour or font. The
    // two-argument arg fills %4 and %5, the lowest markers still left.
    return QStringLiteral("INSERT INTO CPlanOutMatrix (cpom_PlanName,cpom_PortIn,cpom_PlanPortIn,cpom_PortOut,"
                          "cpom_Name,cpom_CurColor,cpom_PreColor,cpom_Font,cpom_CardType,cpom_Resolution,"
                          "cpom_Temperature,cpom_MCUVersion,cpom_FPGAVersion,cpom_Bright,cpom_Contrast,"
                          "cpom_Saturation,cpom_Sharp,cpom_Red,cpom_Green,cpom_Blue) VALUES "
                          "('A',%1,%2,%3,'Out%3',%4,'#405060',%5,%6,'1920*1080',41.5,'M1','F1',33,34,35,90,"
                          "200,201,202);")
        .arg(port + 10)
        .arg(port + 20)
        .arg(port)
        .arg(colour, font)
        .arg(cardType);
}

} // namespace

// Each test gets a new program folder holding a fresh project file. The plan tree is built only
// when a test asks for it, and building it loads whatever rows the file holds at that moment.
class TestMatrixPlanStore : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void newPlanRows();
    void cameraRows_data();
    void cameraRows();
    void refusedRowLeavesNothing_data();
    void refusedRowLeavesNothing();
    void noPlanOfThatName();
    void laterItemOfTwoIsStored();
    void loadsWhenBuilt();
    void pictureValuesByCardType_data();
    void pictureValuesByCardType();
    void unreadableTextsLoadAsDefaults();
    void notAProjectLoadsNothing();
    void nameRowsInTreeOrder();

private:
    // A plan named name bound to a new item of the tree, outputs at ports
    // in that order, one group "G" of members 1 and 2.
    QTreeWidgetItem *addPlan(const QString &name, const QList<int> &ports);
    // Constructing the tree reads the plans from the project file into g_pPlanMgr, as
    // loadsWhenBuilt shows, so rows must be inserted before this is called.
    void buildTree();

    std::unique_ptr<ProgramFolder> m_folder;
    std::unique_ptr<CTreeWidgetPlan> m_tree;
    // Input items made by addInputItem, removed again in cleanup.
    QList<QTreeWidgetItem *> m_inputItems;
    // The project file path, also set as g_strProjectFile.
    QString m_file;
};

void TestMatrixPlanStore::initTestCase()
{
    // Runs once before all tests, so every init finds the global managers in place.
    createGlobalManagers();
}

void TestMatrixPlanStore::init()
{
    m_folder = std::make_unique<ProgramFolder>();
    // The application directory and the project file globals point into the temporary folder, so
    // the code under test reads and writes only there.
    g_strAppDir = m_folder->path();
    m_file = m_folder->projectFolder() + QStringLiteral("plans.qxw");
    g_strProjectFile = m_file;
    {
        // Opening the project database on the new path leaves a file whose plan tables the sqlite3
        // calls in the tests can insert into. The inner scope closes it before any test touches
        // the file.
        CDataBaseProject db(m_file);
        QVERIFY(db.isOpen());
        db.close();
    }
    // The preview mode is global, so it is reset here for every test.
    g_pAppStatus->planPreviewMode = false;
}

void TestMatrixPlanStore::cleanup()
{
    // Destroying the tree must empty both of the plan manager's lists. The tree goes before the
    // folder that holds its file.
    m_tree.reset();
    QVERIFY(g_pPlanMgr->planItems.isEmpty());
    QVERIFY(g_pPlanMgr->planByItem.isEmpty());
    removeInputItems(m_inputItems);
    m_folder.reset();
}

void TestMatrixPlanStore::buildTree()
{
    m_tree = std::make_unique<CTreeWidgetPlan>();
}

QTreeWidgetItem *TestMatrixPlanStore::addPlan(const QString &name, const QList<int> &ports)
{
    // A test that adds a plan first builds the tree here, which loads only the rows already in the
    // file.
    if (!m_tree)
        buildTree();
    auto *item = new QTreeWidgetItem(m_tree.get(), QStringList(name));
    auto *plan = new CPlanMatrix;
    // For each port the values are chosen so they can be recognised in the table. Port 3 gets
    // input 13, preview 23, name "A-3" and current colour (1,2,3), which is written as #010203.
    // The temperature 36.123456 comes back as 36.1235.
    for (int port : ports) {
        auto *output = new CDataMatrixOutput;
        output->outputPort = port;
        output->inputPort = port + 10;
        output->previewInputPort = port + 20;
        output->name = QStringLiteral("%1-%2").arg(name).arg(port);
        output->currentColor = QColor(1, 2, port);
        output->cardType = 4;
        output->temperature = 36.123456f;
        output->bright = 70;
        plan->ports.append(port);
        plan->setOutput(port, output);
    }
    // The group's key item has no parent, so it never appears in the tree.
    auto *key = new QTreeWidgetItem(QStringList(QStringLiteral("G")));
    auto *group = new CSaveOutputGroupItemData;
    group->m_strName = QStringLiteral("G");
    group->m_listOutPort = {1, 2};
    group->m_colorCurrent = QColor(255, 0, 0);
    group->m_colorPreview = QColor(0, 0, 255);
    plan->groupItems.append(key);
    plan->setGroup(key, group);
    // The plan is bound to its item and the item is appended to the manager's order, as loading
    // does.
    g_pPlanMgr->setPlanMatrix(item, plan);
    g_pPlanMgr->planItems.append(item);
    return item;
}

void TestMatrixPlanStore::newPlanRows()
{
    addPlan(QStringLiteral("A"), {3, 1, 2});
    m_inputItems << addInputItem(5, 16, QStringLiteral("192.168.1.64"));
    QVERIFY(m_tree->writeNewPlanToDB(QStringLiteral("A")));
    QVERIFY(m_tree->saveCameraAddresses(QStringLiteral("A")));

    // The counts fit one name row, three outputs, one group, two group members and one camera row.
    QCOMPARE(planRowCounts(m_file, QStringLiteral("A")), QStringLiteral("1,3,1,2,1"));
    // Outputs in port-list order with the encodings of the table.
    QCOMPARE(sqlite3Text(m_file, QStringLiteral(
                                     "SELECT cpom_PortOut||'|'||cpom_PortIn||'|'||cpom_PlanPortIn||'|'||cpom_Name||'|'||"
                                     "cpom_CurColor||'|'||cpom_CardType||'|'||cpom_Temperature||'|'||cpom_Bright "
                                     "FROM CPlanOutMatrix ORDER BY cpom_ID")),
             QStringLiteral("3|13|23|A-3|#010203|4|36.1235|70\n"
                            "1|11|21|A-1|#010201|4|36.1235|70\n"
                            "2|12|22|A-2|#010202|4|36.1235|70"));
    // addPlan sets no font, so the stored text is that of a default-constructed output's font.
    QCOMPARE(sqlite3Text(m_file, QStringLiteral("SELECT cpom_Font FROM CPlanOutMatrix LIMIT 1")),
             CDataMatrixOutput().font.toString());
    // quote() shows that the description and the delay are stored as NULL rather than empty text,
    // and that the selection is stored as 0.
    QCOMPARE(sqlite3Text(m_file, QStringLiteral("SELECT cpomn_PlanName||'|'||quote(cpomn_PlanDescribe)||'|'||"
                                                "cpomn_PlanSelect||'|'||quote(cpomn_PlanDelayTime) "
                                                "FROM CPlanOutMatrixName")),
             QStringLiteral("A|NULL|0|NULL"));
    // Colours are stored as lower-case #rrggbb.
    QCOMPARE(sqlite3Text(m_file, QStringLiteral("SELECT cmpgi_Name||'|'||cmpgi_CurColor||'|'||cmpgi_PreColor "
                                                "FROM CMatrixPlanGroupItem")),
             QStringLiteral("G|#ff0000|#0000ff"));
    // Members keep their insertion order when sorted by ID.
    QCOMPARE(sqlite3Text(m_file, QStringLiteral("SELECT group_concat(cmpgid_Name||':'||cmpgid_OutPort) FROM "
                                                "(SELECT * FROM CMatrixPlanGroupItemData ORDER BY cmpgid_ID)")),
             QStringLiteral("G:1,G:2"));
}

void TestMatrixPlanStore::cameraRows_data()
{
    QTest::addColumn<QString>("address");
    QTest::newRow("an address") << "10.0.0.7";
    // With no address, the camera row is still written, and it holds empty text rather than NULL.
    QTest::newRow("no camera activated yet") << "";
}

void TestMatrixPlanStore::cameraRows()
{
    QFETCH(QString, address);
    buildTree();
    // Only the card type 16 input at channel 7 yields a row, so exactly one row is expected.
    m_inputItems << addInputItem(4, 5, QStringLiteral("10.9.9.9"));   // not an IP input card
    m_inputItems << addInputItem(7, 16, address);
    // No plan "A" exists in memory, yet the camera rows are written under that name.
    QVERIFY(m_tree->saveCameraAddresses(QStringLiteral("A")));
    QCOMPARE(sqlite3Text(m_file, QStringLiteral("SELECT cpii_PlanName||'|'||cpii_Channel||'|'||quote(cpii_IP) "
                                                "FROM CPlanIPInputCard")),
             QStringLiteral("A|7|'%1'").arg(address));
}

void TestMatrixPlanStore::refusedRowLeavesNothing_data()
{
    QTest::addColumn<QString>("table");
    QTest::newRow("the name row") << "CPlanOutMatrixName";
    QTest::newRow("an output row") << "CPlanOutMatrix";
    QTest::newRow("a group member") << "CMatrixPlanGroupItemData";
}

void TestMatrixPlanStore::refusedRowLeavesNothing()
{
    QFETCH(QString, table);
    // The trigger aborts every insert into one table. The rows cover the first table written, an
    // output row and the group members, and each must leave all five counts at zero.
    QVERIFY(sqlite3(m_file, QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON %1 "
                                           "BEGIN SELECT RAISE(ABORT, 'refused'); END;")
                                .arg(table))
                .ok);
    addPlan(QStringLiteral("A"), {1, 2, 3});
    QVERIFY(!m_tree->writeNewPlanToDB(QStringLiteral("A")));
    QCOMPARE(planRowCounts(m_file, QStringLiteral("A")), QStringLiteral("0,0,0,0,0"));
    // The plan stays in memory for the caller to report.
    QCOMPARE(g_pPlanMgr->planItems.size(), 1);
}

void TestMatrixPlanStore::noPlanOfThatName()
{
    // The plan is looked up by its item's current text. After renaming the item to "B", no plan is
    // called "A" and nothing is written.
    QTreeWidgetItem *item = addPlan(QStringLiteral("A"), {1});
    item->setText(0, QStringLiteral("B"));
    QVERIFY(!m_tree->writeNewPlanToDB(QStringLiteral("A")));
    QCOMPARE(sqlite3Text(m_file, QStringLiteral("SELECT COUNT(*) FROM CPlanOutMatrix")), QStringLiteral("0"));
}

void TestMatrixPlanStore::laterItemOfTwoIsStored()
{
    // Two items are named "A". Only the later one, with outputs 7 and 8, reaches the table.
    addPlan(QStringLiteral("A"), {1});
    addPlan(QStringLiteral("A"), {7, 8});
    QVERIFY(m_tree->writeNewPlanToDB(QStringLiteral("A")));
    QCOMPARE(sqlite3Text(m_file, QStringLiteral("SELECT group_concat(cpom_PortOut) FROM CPlanOutMatrix")),
             QStringLiteral("7,8"));
}

void TestMatrixPlanStore::loadsWhenBuilt()
{
    // Sets up two name rows for "A" (description "first", selected, delay 12, then delay 3) and
    // one for "Empty" with a NULL delay. Outputs 2 and 1 are inserted in that order. There is a
    // group "G2" of "A" with members 2 and 1, plus a member of "B" at port 9 that no name row
    // loads.
    QVERIFY(sqlite3(m_file, QStringLiteral("INSERT INTO CPlanOutMatrixName (cpomn_PlanName,cpomn_PlanDescribe,"
                                           "cpomn_PlanSelect,cpomn_PlanDelayTime) VALUES ('A','first',1,12);"
                                           "INSERT INTO CPlanOutMatrixName (cpomn_PlanName) VALUES ('Empty');"
                                           "INSERT INTO CPlanOutMatrixName (cpomn_PlanName,cpomn_PlanDelayTime) "
                                           "VALUES ('A',3);")
                                + outputRow(2, 4) + outputRow(1, 4)
                                + QStringLiteral("INSERT INTO CMatrixPlanGroupItem (cmpgi_PlanName,cmpgi_Name,"
                                                 "cmpgi_CurColor,cmpgi_PreColor) VALUES ('A','G2','#00ff00','#0000ff');"
                                                 "INSERT INTO CMatrixPlanGroupItemData (cmpgid_PlanName,cmpgid_Name,"
                                                 "cmpgid_OutPort) VALUES ('A','G2',2),('A','G2',1),('B','G2',9);"))
                .ok);
    buildTree();

    const QList<QTreeWidgetItem *> items = g_pPlanMgr->planItems;
    // Each name row becomes its own item, in row order, and the repeated "A" is kept.
    QCOMPARE(items.size(), 3);
    QCOMPARE(m_tree->topLevelItemCount(), 3);
    const QStringList names{QStringLiteral("A"), QStringLiteral("Empty"), QStringLiteral("A")};
    // A NULL delay loads as 0.
    const QList<int> delays{12, 0, 3};
    for (int i = 0; i < items.size(); ++i) {
        QCOMPARE(items.at(i)->text(0), names.at(i));
        QCOMPARE(m_tree->topLevelItem(i), items.at(i));
        const CPlanMatrix *plan = g_pPlanMgr->getPlanMatrix(items.at(i));
        QVERIFY(plan);
        QCOMPARE(plan->delayTime, delays.at(i));
        if (names.at(i) == QLatin1String("Empty")) {
            QVERIFY(plan->ports.isEmpty());
            QVERIFY(plan->groupItems.isEmpty());
            continue;
        }
        // Both items of "A" have every output and group row of "A".
        QCOMPARE(plan->ports, QList<int>({2, 1}));
        // outputRow(2) stored input 12 and preview 22.
        QCOMPARE(plan->getOutput(2)->inputPort, 12);
        QCOMPARE(plan->getOutput(2)->previewInputPort, 22);
        QCOMPARE(plan->getOutput(1)->name, QStringLiteral("Out1"));
        QCOMPARE(plan->getOutput(1)->resolution, QStringLiteral("1920*1080"));
        QCOMPARE(plan->getOutput(1)->temperature, 41.5f);
        QCOMPARE(plan->groupItems.size(), 1);
        const CSaveOutputGroupItemData *group = plan->getGroup(plan->groupItems.first());
        QCOMPARE(plan->groupItems.first()->text(0), QStringLiteral("G2"));
        // The member of plan "B" at port 9 does not join "A"'s group.
        QCOMPARE(group->m_listOutPort, QList<int>({2, 1}));
        QCOMPARE(group->m_colorCurrent, QColor(0, 255, 0));
    }
    // Only the first "A" row had a description and the selected flag, so the second "A" loads
    // unselected.
    QCOMPARE(g_pPlanMgr->getPlanMatrix(items.at(0))->describe, QStringLiteral("first"));
    QVERIFY(g_pPlanMgr->getPlanMatrix(items.at(0))->selected);
    QVERIFY(!g_pPlanMgr->getPlanMatrix(items.at(2))->selected);
}

void TestMatrixPlanStore::pictureValuesByCardType_data()
{
    QTest::addColumn<int>("cardType");
    QTest::addColumn<QList<int>>("values");
    // Card types 4, 9 and 11 keep the stored values. Card type 5 loads 50 for the first four and
    // 128 for red, green and blue instead.
    const QList<int> stored{33, 34, 35, 90, 200, 201, 202};
    const QList<int> defaults{50, 50, 50, 50, 128, 128, 128};
    QTest::newRow("VGA card 4") << 4 << stored;
    QTest::newRow("YUV card 9") << 9 << stored;
    QTest::newRow("card 11") << 11 << stored;
    QTest::newRow("HDMI card 5") << 5 << defaults;
}

void TestMatrixPlanStore::pictureValuesByCardType()
{
    QFETCH(int, cardType);
    QFETCH(QList<int>, values);
    QVERIFY(sqlite3(m_file, QStringLiteral("INSERT INTO CPlanOutMatrixName (cpomn_PlanName) VALUES ('A');")
                                + outputRow(1, cardType))
                .ok);
    buildTree();
    QCOMPARE(g_pPlanMgr->planItems.size(), 1);
    const CDataMatrixOutput *output = g_pPlanMgr->getPlanMatrix(g_pPlanMgr->planItems.first())->getOutput(1);
    QVERIFY(output);
    QCOMPARE(QList<int>({output->bright, output->contrast, output->saturation, output->sharp, output->red,
                         output->green, output->blue}),
             values);
}

void TestMatrixPlanStore::unreadableTextsLoadAsDefaults()
{
    // Stores a colour text that parses to no colour, and a font string of nineteen fields. The
    // preview colour keeps its valid default from outputRow.
    QVERIFY(sqlite3(m_file, QStringLiteral("INSERT INTO CPlanOutMatrixName (cpomn_PlanName) VALUES ('A');")
                                + outputRow(1, 4, QStringLiteral("'no colour'"),
                                          QStringLiteral("'Sans,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18'")))
                .ok);
    buildTree();
    const CDataMatrixOutput *output = g_pPlanMgr->getPlanMatrix(g_pPlanMgr->planItems.first())->getOutput(1);
    // The unreadable current colour loads as an invalid QColor, while the preview colour text
    // still parses.
    QVERIFY(!output->currentColor.isValid());
    QCOMPARE(output->previewColor, QColor(0x40, 0x50, 0x60));
    // The unreadable font falls back to a default QFont, both on the output and in its text
    // format.
    QCOMPARE(output->font, QFont());
    QCOMPARE(output->textFormat->font(), QFont());
}

void TestMatrixPlanStore::notAProjectLoadsNothing()
{
    // A plain text file stands where a project file is expected.
    const QString text = m_folder->filePath(QStringLiteral("notes.txt"));
    QFile file(text);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("these are notes, not a project file\n");
    file.close();
    buildTree();
    // Loading reports failure and adds no item to the tree or the manager.
    QVERIFY(!m_tree->loadFromDB(text));
    QCOMPARE(m_tree->topLevelItemCount(), 0);
    QVERIFY(g_pPlanMgr->planItems.isEmpty());
}

void TestMatrixPlanStore::nameRowsInTreeOrder()
{
    // The "Old" row exists before addPlan builds the tree, so it loads as the first item, and "B"
    // and "A" follow at indexes 1 and 2.
    QVERIFY(sqlite3(m_file, QStringLiteral("INSERT INTO CPlanOutMatrixName (cpomn_PlanName) VALUES ('Old');")).ok);
    addPlan(QStringLiteral("B"), {1});
    addPlan(QStringLiteral("A"), {1});
    CPlanMatrix *b = g_pPlanMgr->getPlanMatrix(g_pPlanMgr->planItems.at(1));   // "Old" loaded first
    b->describe = QStringLiteral("morning");
    b->selected = true;
    b->delayTime = 9;
    // The name rows are written again in tree order. "Old" gets delay 0 from its NULL row, "B"
    // gets the values set above, and "A" gets delay 5 from a fresh CPlanMatrix. In newPlanRows, by
    // contrast, writeNewPlanToDB left the delay NULL.
    QVERIFY(m_tree->rewriteNamesInDB());
    // An empty description is written as NULL.
    QCOMPARE(sqlite3Text(m_file, QStringLiteral("SELECT cpomn_PlanName||'|'||ifnull(cpomn_PlanDescribe,'-')||'|'||"
                                                "cpomn_PlanSelect||'|'||cpomn_PlanDelayTime FROM CPlanOutMatrixName "
                                                "ORDER BY cpomn_ID")),
             QStringLiteral("Old|-|0|0\nB|morning|1|9\nA|-|0|5"));
}

QTEST_MAIN(TestMatrixPlanStore)
#include "tst_matrixplanstore.moc"
