// The input tree's project table CInputItem, read back with the sqlite3
// program: the save in one transaction, loading, the colour upgrade of older
// files and emptying the tree before a rebuild.

#include "helper_inputs.h"

#include "app/cappstatus.h"
#include "app/cdatainput.h"
#include "app/cdlgopenpjtprogress.h"
#include "app/cdlgsavepjtprogress.h"
#include "app/cprojectmodified.h"
#include "app/ctreewidgetsignalmgr.h"
#include "app/globals.h"
#include "inputs/ctreewidgetsignal.h"
#include "modalanswerer.h"
#include "sqlite3tool.h"

#include <QFile>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Lists every saved column in cii_ID order, so rows come back in the order they were inserted.
// sqlite3Text prints one line per row with "|" between the fields, as the expected strings show.
const QString kSelectAll = QStringLiteral(
    "select cii_Port,cii_Name,cii_CardType,cii_Resolution,cii_Temperature,cii_MCUVersion,"
    "cii_FPGAVersion,cii_Bright,cii_Contrast,cii_Saturation,cii_Sharp,cii_Red,cii_Green,cii_Blue,"
    "cii_Color from CInputItem order by cii_ID;");

// The table as files of earlier versions hold it: no cii_Color.
const QString kOldTable = QStringLiteral(
    "CREATE TABLE CInputItem (cii_ID INTEGER PRIMARY KEY AUTOINCREMENT, cii_Port INTERGER, "
    "cii_Name VCHAR, cii_CardType INTERGER, cii_Resolution VCHAR, cii_Temperature FLOAT, "
    "cii_MCUVersion VCHAR, cii_FPGAVersion VCHAR, cii_Bright INTERGER, cii_Contrast INTERGER, "
    "cii_Saturation INTERGER, cii_Sharp INTERGER, cii_Red INTERGER, cii_Green INTERGER, "
    "cii_Blue INTERGER);");

// The table as this version creates it.
const QString kTable = kOldTable.chopped(2) + QStringLiteral(", cii_Color VCHAR DEFAULT '#000000');");

// Builds one insert with fixed values for the other columns: card type 5, temperature 20, versions
// 'm' and 'f', four picture values of 50, and 128 for each colour channel. The name, resolution
// and colour go between single quotes as given, so they must not contain a quote.
QString insertRow(int port, const QString &name, const QString &resolution, const QString &color)
{
    return QStringLiteral("insert into CInputItem (cii_Port,cii_Name,cii_CardType,cii_Resolution,"
                          "cii_Temperature,cii_MCUVersion,cii_FPGAVersion,cii_Bright,cii_Contrast,"
                          "cii_Saturation,cii_Sharp,cii_Red,cii_Green,cii_Blue,cii_Color) values "
                          "(%1,'%2',5,'%3',20,'m','f',50,50,50,50,128,128,128,'%4');")
        .arg(port)
        .arg(name, resolution, color);
}

// The tree rebuilt from the project file, as the project open does it.
void reopen(CTreeWidgetSignal &tree)
{
    // Emptying first matters: initFromDB is then tested on an empty tree, as a real project open
    // leaves it.
    CDlgOpenPjtProgress progress;
    tree.removeAllInputItemsWithProgress(&progress);
    tree.initFromDB();
}

// Scanned inputs in the tree (removing the placeholders).
void scan(CTreeWidgetSignal &tree, const QList<int> &ports)
{
    // The tree is cleared before the new items are made, so only the scanned ports remain. Each
    // port is registered with scanInput before createInputItems builds its item.
    tree.removeAllInputItems();
    for (int port : ports)
        InputTreeFixture::scanInput(port);
    tree.createInputItems(ports);
}

} // namespace

// Test class for the CInputItem table. Each test builds its own InputTreeFixture with a project
// file, changes the tree or the file, and reads the file back through sqlite3Text or sqlite3.
class TestInputTable : public QObject
{
    Q_OBJECT
private slots:
    void saveStoresDisplayTextAndReopens();
    void saveAndReloadEveryColumn();
    void saveReportsProgress();
    void saveWithoutDialogWritesNothing();
    void failedInsertKeepsEarlierRows();
    void unreadableProjectChangesNothing();
    void deleteEmptiesTable();
    void loadRowsInOrder();
    void emptyTableLeavesTreeEmpty();
    void olderFileGainsColourOnce();
    void hiddenAfterLoad_data();
    void hiddenAfterLoad();
    void constructionReadsHideFlag();
    void removeAllWithProgress();
};

void TestInputTable::saveStoresDisplayTextAndReopens()
{
    InputTreeFixture f;
    const auto tree = f.makeTree();
    scan(*tree, {4});
    QTreeWidgetItem *item = tree->topLevelItem(0);
    // After a rename the item shows the port and the new name.
    item->setText(0, QStringLiteral("[4]Cam"));
    item->setForeground(0, QColor(Qt::green));
    g_pTreeWidgetSignalMgr->getInput(item)->temperature = 31.25f;
    CDlgSavePjtProgress progress;

    QVERIFY(tree->saveAllToDB(&progress));

    QCOMPARE(sqlite3Text(f.projectFile(), "select cii_Port,cii_Name,cii_Temperature,cii_Color from CInputItem;"),
             QStringLiteral("4|[4]Cam|31.25|#00ff00"));
    reopen(*tree);
    QCOMPARE(tree->topLevelItemCount(), 1);
    item = tree->topLevelItem(0);
    QCOMPARE(item->text(0), QStringLiteral("[4]Cam"));
    QCOMPARE(item->foreground(0).color(), QColor(Qt::green));
    const CDataInput *input = g_pTreeWidgetSignalMgr->getInput(item);
    // After reopening, the record's name is the full display text, port prefix included.
    QCOMPARE(input->name, QStringLiteral("[4]Cam"));
    QCOMPARE(input->temperature, 31.25f);
    QCOMPARE(tree->getInputNameByPort(4), QStringLiteral("[4]Cam"));
}

void TestInputTable::saveAndReloadEveryColumn()
{
    InputTreeFixture f;
    const auto tree = f.makeTree();
    scan(*tree, {2, 6});
    // Port 6 is the second scanned item, so its row is the last line of the output.
    CDataInput *input = g_pTreeWidgetSignalMgr->getInputByPort(6);
    input->cardType = 16;
    input->resolution = QStringLiteral("1920x1080@60");
    input->temperature = 45.5f;
    input->mcuVersion = QStringLiteral("MCU 2.1");
    input->fpgaVersion = QStringLiteral("FPGA 3.4");
    input->bright = 11;
    input->contrast = 22;
    input->saturation = 33;
    input->sharp = 44;
    input->red = 0;
    input->green = 255;
    input->blue = 7;
    CDlgSavePjtProgress progress;
    QVERIFY(tree->saveAllToDB(&progress));
    const QString saved = sqlite3Text(f.projectFile(), kSelectAll);
    // Unchanged fields keep the scan defaults: the name "[6]Input6" and the colour #000000.
    QCOMPARE(saved.split('\n').last(),
             QStringLiteral("6|[6]Input6|16|1920x1080@60|45.5|MCU 2.1|FPGA 3.4|11|22|33|44|0|255|7|#000000"));

    reopen(*tree);
    // Loading does not rewrite the table. A second save then reproduces the same text, so values
    // such as 45.5 and 255 survive the round trip.
    QCOMPARE(sqlite3Text(f.projectFile(), kSelectAll), saved);
    // Saved again unchanged: every value came back as it went out.
    QVERIFY(tree->saveAllToDB(&progress));
    QCOMPARE(sqlite3Text(f.projectFile(), kSelectAll), saved);
    const QTreeWidgetItem *ip = g_pTreeWidgetSignalMgr->getItemByPort(6);
    // Column 0 holds the role "ipchannel" and kPortColumn holds the port, both under Qt::UserRole.
    QCOMPARE(ip->data(0, Qt::UserRole).toString(), QStringLiteral("ipchannel"));
    QCOMPARE(ip->data(CTreeWidgetSignal::kPortColumn, Qt::UserRole).toInt(), 6);
}

void TestInputTable::saveReportsProgress()
{
    InputTreeFixture f;
    const auto tree = f.makeTree();
    scan(*tree, {1, 2, 3});
    // An item without record is listed but writes and reports nothing.
    auto *stray = new QTreeWidgetItem(tree.get());
    // The stray item goes in at index 1. Saving then counts 4 items but reports only those with a
    // record: 1, 3 and 4, skipping 2. The rows are still 1,2,3.
    g_pTreeWidgetSignalMgr->items.insert(1, stray);
    CDlgSavePjtProgress progress;
    QSignalSpy range(&progress, &CDlgSavePjtProgress::si_OneProgressRange);
    QSignalSpy value(&progress, &CDlgSavePjtProgress::si_OneProgressValue);

    QVERIFY(tree->saveAllToDB(&progress));

    QCOMPARE(range.count(), 1);
    QCOMPARE(range.at(0).at(0).toInt(), 4);
    QList<int> values;
    for (const QList<QVariant> &args : qAsConst(value))
        values.append(args.at(0).toInt());
    QCOMPARE(values, QList<int>({1, 3, 4}));
    QCOMPARE(sqlite3Text(f.projectFile(), "select group_concat(cii_Port) from CInputItem;"),
             QStringLiteral("1,2,3"));
}

void TestInputTable::saveWithoutDialogWritesNothing()
{
    InputTreeFixture f;
    const auto tree = f.makeTree();
    CDlgSavePjtProgress progress;
    // This first save writes the 16 placeholders the fixture starts with.
    QVERIFY(tree->saveAllToDB(&progress));

    scan(*tree, {7});
    // Without a progress dialog the save returns false before writing, so the 16 rows stay in
    // place.
    QVERIFY(!tree->saveAllToDB(nullptr));

    QCOMPARE(sqlite3Text(f.projectFile(), "select count(*) from CInputItem;"), QStringLiteral("16"));
}

void TestInputTable::failedInsertKeepsEarlierRows()
{
    InputTreeFixture f;
    const auto tree = f.makeTree();
    scan(*tree, {1, 2});
    CDlgSavePjtProgress progress;
    QVERIFY(tree->saveAllToDB(&progress));
    // The trigger aborts any insert of port 9. The save of 8, 9 and 10 fails partway through,
    // after the insert of 8.
    QVERIFY(sqlite3(f.projectFile(),
                    "CREATE TRIGGER refuse9 BEFORE INSERT ON CInputItem WHEN NEW.cii_Port = 9 "
                    "BEGIN SELECT RAISE(ABORT, 'port 9 refused'); END;").ok);
    const QString before = sqlite3Text(f.projectFile(), kSelectAll);
    scan(*tree, {8, 9, 10});
    QVERIFY(g_pProjectModified->inputsModified);
    ModalAnswerer answerer;
    // The failed save shows a modal message; the answerer must be armed before the save call,
    // which blocks until the message is answered.
    answerer.answerWith(ModalAnswerer::clickObject(QStringLiteral("btnOK")));

    QVERIFY(!tree->saveAllToDB(&progress));

    QVERIFY(answerer.answered());
    QVERIFY2(answerer.seenText().contains(QStringLiteral("could not be saved")), qPrintable(answerer.seenText()));
    // The table still holds rows 1 and 2 exactly as before, because the save runs in one
    // transaction and the failure rolls back the delete and the insert of 8. The modified flag
    // also stays set.
    QCOMPARE(sqlite3Text(f.projectFile(), kSelectAll), before);
    QVERIFY(g_pProjectModified->inputsModified);
}

void TestInputTable::unreadableProjectChangesNothing()
{
    InputTreeFixture f;
    QFile text(f.projectFile());
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("not a project\n");
    text.close();
    // The file is not a database, so nothing is read and the tree keeps its 16 placeholders.
    const auto tree = f.makeTree();   // nothing read: the placeholders
    QCOMPARE(tree->topLevelItemCount(), 16);
    CDlgSavePjtProgress progress;
    ModalAnswerer answerer;
    answerer.answerWith(ModalAnswerer::clickObject(QStringLiteral("btnOK")));

    QVERIFY(!tree->saveAllToDB(&progress));
    QVERIFY(answerer.answered());
    // Delete and load also fail, and the text file is left byte for byte as written.
    QVERIFY(!tree->deleteAllFromDB());
    QVERIFY(!tree->loadFromDB());

    QCOMPARE(tree->topLevelItemCount(), 16);
    QVERIFY(text.open(QIODevice::ReadOnly));
    QCOMPARE(text.readAll(), QByteArray("not a project\n"));
}

void TestInputTable::deleteEmptiesTable()
{
    InputTreeFixture f;
    const auto tree = f.makeTree();
    CDlgSavePjtProgress progress;
    QVERIFY(tree->saveAllToDB(&progress));
    QVERIFY(tree->deleteAllFromDB());
    QCOMPARE(sqlite3Text(f.projectFile(), "select count(*) from CInputItem;"), QStringLiteral("0"));
}

void TestInputTable::loadRowsInOrder()
{
    InputTreeFixture f;
    QVERIFY(sqlite3(f.projectFile(), kTable
                        + insertRow(9, "[9]Nine", "noinput", "#ff0000")
                        + insertRow(2, "[2]Two", "1280x720", "#0000ff")
                        + insertRow(5, "[5]Five", "noinput", "not a colour"))
                .ok);

    const auto tree = f.makeTree();

    QCOMPARE(tree->topLevelItemCount(), 3);
    // The tree follows cii_ID order (9, 2, 5), not port order.
    QCOMPARE(tree->getInputPorts(), QStringList({"9", "2", "5"}));
    QCOMPARE(tree->getInputNames(), QStringList({"[9]Nine", "[2]Two", "[5]Five"}));
    QCOMPARE(tree->topLevelItem(0)->foreground(0).color(), QColor(Qt::red));
    // A colour text that does not parse gives an invalid foreground colour; this is not an error.
    QVERIFY(!tree->topLevelItem(2)->foreground(0).color().isValid());
    for (int i = 0; i < 3; ++i)
        QVERIFY(tree->topLevelItem(i)->isExpanded());
    // The record's own colour keeps the default.
    QCOMPARE(g_pTreeWidgetSignalMgr->getInputByPort(9)->textColor, QColor(Qt::black));
    // Loading does not mark the inputs as modified.
    QVERIFY(!g_pProjectModified->inputsModified);
}

void TestInputTable::emptyTableLeavesTreeEmpty()
{
    InputTreeFixture f;
    const auto tree = f.makeTree();
    QVERIFY(tree->deleteAllFromDB());
    CDlgOpenPjtProgress progress;
    tree->removeAllInputItemsWithProgress(&progress);

    // With no rows, initFromDB returns false and leaves the tree and the manager's items empty.
    QVERIFY(!tree->initFromDB());

    QCOMPARE(tree->topLevelItemCount(), 0);
    QVERIFY(g_pTreeWidgetSignalMgr->items.isEmpty());
}

void TestInputTable::olderFileGainsColourOnce()
{
    InputTreeFixture f;
    QVERIFY(sqlite3(f.projectFile(), kOldTable
                        + "insert into CInputItem (cii_Port,cii_Name,cii_CardType,cii_Resolution) "
                          "values (3,'[3]Old',5,'noinput');")
                .ok);

    const auto tree = f.makeTree();
    // The file is loaded twice, by makeTree and by reopen. The count below shows cii_Color was
    // still added only once, and the old row got its default #000000, shown as black.
    reopen(*tree);

    QCOMPARE(tree->getInputNames(), QStringList({"[3]Old"}));
    QCOMPARE(tree->topLevelItem(0)->foreground(0).color(), QColor(Qt::black));
    QCOMPARE(sqlite3Text(f.projectFile(),
                         "select count(*) from pragma_table_info('CInputItem') where name='cii_Color';"),
             QStringLiteral("1"));
    QCOMPARE(sqlite3Text(f.projectFile(), "select cii_Color from CInputItem;"), QStringLiteral("#000000"));
}

void TestInputTable::hiddenAfterLoad_data()
{
    QTest::addColumn<bool>("hideFlag");
    QTest::addColumn<QString>("resolution");
    QTest::addColumn<bool>("hidden");
    // A row is hidden only when the flag is on and its resolution is "noinput".
    QTest::newRow("no signal, flag on") << true << "noinput" << true;
    QTest::newRow("no signal, flag off") << false << "noinput" << false;
    QTest::newRow("signal, flag on") << true << "1920x1080" << false;
}

void TestInputTable::hiddenAfterLoad()
{
    QFETCH(bool, hideFlag);
    QFETCH(QString, resolution);
    QFETCH(bool, hidden);
    InputTreeFixture f;
    const auto tree = f.makeTree();
    QVERIFY(sqlite3(f.projectFile(), "delete from CInputItem;" + insertRow(4, "[4]In", resolution, "#000000")).ok);
    // The flag is set after makeTree, so only the reload in reopen applies it.
    g_pAppStatus->hideNoVideoInputs = hideFlag;

    reopen(*tree);

    QCOMPARE(tree->topLevelItem(0)->isHidden(), hidden);
}

void TestInputTable::constructionReadsHideFlag()
{
    InputTreeFixture f;
    QVERIFY(sqlite3(f.projectFile(), kTable
                        + insertRow(1, "[1]A", "noinput", "#000000")
                        + insertRow(2, "[2]B", "720x576", "#000000"))
                .ok);
    // makeTree reads InputTree/HideNoVideo from Config.ini into g_pAppStatus and hides the
    // "noinput" row at once.
    f.folder().writeConfig(QStringLiteral("InputTree/HideNoVideo"), true);

    const auto tree = f.makeTree();

    QVERIFY(g_pAppStatus->hideNoVideoInputs);
    QVERIFY(tree->topLevelItem(0)->isHidden());
    QVERIFY(!tree->topLevelItem(1)->isHidden());
}

void TestInputTable::removeAllWithProgress()
{
    InputTreeFixture f;
    const auto tree = f.makeTree();
    scan(*tree, {1, 2, 3});
    // Clearing the modified flag here lets the test show which removal sets it.
    g_pProjectModified->clear();
    CDlgOpenPjtProgress progress;
    QSignalSpy range(&progress, &CDlgOpenPjtProgress::si_OneProgressRange);
    QSignalSpy value(&progress, &CDlgOpenPjtProgress::si_OneProgressValue);

    tree->removeAllInputItemsWithProgress(&progress);

    QCOMPARE(range.count(), 1);
    QCOMPARE(range.at(0).at(0).toInt(), 3);
    QList<int> values;
    for (const QList<QVariant> &args : qAsConst(value))
        values.append(args.at(0).toInt());
    // The range is the item count, 3. Values start at 0 before the first removal and rise by one
    // after each.
    QCOMPARE(values, QList<int>({0, 1, 2, 3}));
    QCOMPARE(tree->topLevelItemCount(), 0);
    QVERIFY(g_pTreeWidgetSignalMgr->inputByItem.isEmpty());
    QVERIFY(!g_pProjectModified->inputsModified);

    // Only this plain removal marks the inputs as modified; the one with progress does not.
    tree->removeAllInputItems();
    QVERIFY(g_pProjectModified->inputsModified);
}

QTEST_MAIN(TestInputTable)
#include "tst_inputtable.moc"
