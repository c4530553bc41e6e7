// The device's plan slots in the two plan drawers, against a device on this
// machine: the slots at start, the matrix slots' Save / Call / Clear from the
// menu and by double click with the icon following the written command, Save
// and Clear without a link, the menus and double clicks without the plan
// rights, and the rebuild of the matrix slots when the device identifies
// itself with 288 ports (through the reply-analysis thread), named anew by a
// language change.

#include "helper_planslots.h"

#include "contextmenu.h"

#include "app/cappstatus.h"
#include "app/globals.h"
#include "mainwindow/widget.h"
#include "plans/ctreewidgetjointplandev.h"
#include "plans/ctreewidgetmatrixplandev.h"

#include <QSignalSpy>
#include <QTranslator>
#include <QtTest>

namespace {

// The entries every slot menu is expected to show, in this order.
const QStringList kEntries = {"Save plan", "Call plan", "Clear plan"};

// Joins the row texts with '|', e.g. "a|b|c", in the same form that numbered produces.
QString rowTexts(const QTreeWidget *tree)
{
    QStringList texts;
    for (int row = 0; row < tree->topLevelItemCount(); ++row)
        texts << tree->topLevelItem(row)->text(0);
    return texts.join(QLatin1Char('|'));
}

// Rows count from 0: numbered("Profile Name %1", 3) gives "Profile Name 0|Profile Name 1|Profile
// Name 2".
QString numbered(const QString &textTemplate, int count)
{
    QStringList texts;
    for (int row = 0; row < count; ++row)
        texts << textTemplate.arg(row);
    return texts.join(QLatin1Char('|'));
}

} // namespace

class TestDevPlanSlots : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void slotsAtStart();
    void matrixMenu_data();
    void matrixMenu();
    void withoutLink_data();
    void withoutLink();
    void matrixDoubleClickCalls();
    void rights_data();
    void rights();
    // Rebuilds the matrix slots: keep it last.
    void rebuiltFor288Ports_data();
    void rebuiltFor288Ports();

private:
    CTreeWidgetMatrixPlanDev *matrix() { return m_f->widget().getMatrixPlanDevTree(); }
    // The tree a data row names: "matrix", or "wall N" for that wall's page.
    CTreeWidgetPlanDevBase *treeNamed(const QString &name);
    // Opens the menu on the row and chooses entry (none when empty).
    ContextMenuRun menuOnRow(QTreeWidget *tree, int row, const QString &entry);

    // One fixture serves the whole run, so the window and the link survive between test functions
    // and init resets what each test changes.
    std::unique_ptr<PlanSlotsFixture> m_f;
};

void TestDevPlanSlots::initTestCase()
{
    m_f = std::make_unique<PlanSlotsFixture>();
}

void TestDevPlanSlots::init()
{
    // A test that dropped the link, such as withoutLink, is relinked here before the next test
    // runs.
    QVERIFY(m_f->ensureLinked());
    g_pAppStatus->currentWall = 1;
    g_pAppStatus->matrixPlanRight = true;
    g_pAppStatus->jointPlanRight = true;
    presetSlots(matrix(), {});
    for (int wall = 1; wall <= Widget::kWallCount; ++wall)
        presetSlots(m_f->widget().getJointPlanDevTree(wall), {});
    // Drains the bytes still in flight from the previous test before clearing, so they are not
    // counted in this one.
    m_f->receivedAfter(100);
    m_f->peer.clearReceived();
}

void TestDevPlanSlots::cleanupTestCase()
{
    m_f.reset();
}

CTreeWidgetPlanDevBase *TestDevPlanSlots::treeNamed(const QString &name)
{
    if (name == QLatin1String("matrix"))
        return matrix();
    // For "wall 3" the second space-separated field gives 3.
    return m_f->widget().getJointPlanDevTree(name.section(QLatin1Char(' '), 1).toInt());
}

ContextMenuRun TestDevPlanSlots::menuOnRow(QTreeWidget *tree, int row, const QString &entry)
{
    QTreeWidgetItem *item = tree->topLevelItem(row);
    // The row is made current before the menu opens at its centre.
    tree->setCurrentItem(item);
    return chooseFromContextMenu(tree, entry, tree->visualItemRect(item).center());
}

void TestDevPlanSlots::slotsAtStart()
{
    // The matrix tree starts with 10 rows and each wall tree with 12, all unsaved.
    QCOMPARE(rowTexts(matrix()), numbered(QStringLiteral("Profile Name %1"), 10));
    QCOMPARE(slotIcons(matrix()), QString(10, QLatin1Char('n')));
    QCOMPARE(savedFlags(matrix()), QString(10, QLatin1Char('0')));
    for (int wall = 1; wall <= Widget::kWallCount; ++wall) {
        CTreeWidgetJointPlanDev *tree = m_f->widget().getJointPlanDevTree(wall);
        QCOMPARE(rowTexts(tree), numbered(QStringLiteral("Profile Name %1"), 12));
        QCOMPARE(slotIcons(tree), QString(12, QLatin1Char('n')));
    }
}

void TestDevPlanSlots::matrixMenu_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("savedBefore");
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<QString>("iconsAfter");   // rows 6 to 8
    // All rows use slot 7. Save sends Save7. and marks it saved, Call keeps the saved state as it
    // was, and Clear unsaves it. iconsAfter covers rows 6 to 8, so the neighbouring rows are
    // checked to stay unchanged.
    QTest::newRow("Save") << "Save plan" << false << QByteArray("Save7.") << "nsn";
    QTest::newRow("Save again") << "Save plan" << true << QByteArray("Save7.") << "nsn";
    QTest::newRow("Call, not saved") << "Call plan" << false << QByteArray("Recall7.") << "nnn";
    QTest::newRow("Call, saved") << "Call plan" << true << QByteArray("Recall7.") << "nsn";
    QTest::newRow("Clear") << "Clear plan" << true << QByteArray("Clear7.") << "nnn";
}

void TestDevPlanSlots::matrixMenu()
{
    QFETCH(QString, entry);
    QFETCH(bool, savedBefore);
    QFETCH(QByteArray, sent);
    QFETCH(QString, iconsAfter);
    presetSlots(matrix(), savedBefore ? QList<int>{7} : QList<int>{});

    const ContextMenuRun run = menuOnRow(matrix(), 7, entry);

    QVERIFY(run.chosen);
    QCOMPARE(run.entries, kEntries);
    QCOMPARE(run.enabled, (QList<bool>{true, true, true}));
    // Waits until the peer has the command, then checks that nothing else arrives in the next 200
    // ms.
    QVERIFY(m_f->peer.waitForText(sent));
    QCOMPARE(m_f->receivedAfter(), sent);
    QCOMPARE(slotIcons(matrix()).mid(6, 3), iconsAfter);
    // The flags must agree with the icons, with 's' mapped to '1' and 'n' to '0'.
    QCOMPARE(savedFlags(matrix()).mid(6, 3), QString(iconsAfter).replace('s', '1').replace('n', '0'));
}

void TestDevPlanSlots::withoutLink_data()
{
    QTest::addColumn<QString>("tree");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("savedBefore");
    QTest::addColumn<bool>("deviceGone");   // the device closed the link, the program still holds it
    QTest::newRow("matrix Save, no link") << "matrix" << "Save plan" << false << false;
    QTest::newRow("matrix Clear, no link") << "matrix" << "Clear plan" << true << false;
    QTest::newRow("splice Save, no link") << "wall 1" << "Save plan" << false << false;
    QTest::newRow("splice Clear, no link") << "wall 1" << "Clear plan" << true << false;
    QTest::newRow("matrix Save, device gone") << "matrix" << "Save plan" << false << true;
    QTest::newRow("splice Clear, device gone") << "wall 1" << "Clear plan" << true << true;
}

void TestDevPlanSlots::withoutLink()
{
    QFETCH(QString, tree);
    QFETCH(QString, entry);
    QFETCH(bool, savedBefore);
    QFETCH(bool, deviceGone);
    CTreeWidgetPlanDevBase *slotTree = treeNamed(tree);
    presetSlots(slotTree, savedBefore ? QList<int>{3} : QList<int>{});
    // The flags and icons are taken after presetting and before the link goes, so the final
    // compare shows the action changed nothing.
    const QString flags = savedFlags(slotTree);
    const QString icons = slotIcons(slotTree);
    if (deviceGone) {
        // The peer closes its side, and pumping for 200 ms lets the program process the closed
        // socket.
        m_f->peer.disconnectClient();
        DevicePeer::pump(200);
    } else {
        m_f->unlink();
    }

    // The entry is still chosen; the test only checks that the slot state is left alone
    // afterwards.
    QVERIFY(menuOnRow(slotTree, 3, entry).chosen);

    QCOMPARE(savedFlags(slotTree), flags);
    QCOMPARE(slotIcons(slotTree), icons);
}

void TestDevPlanSlots::matrixDoubleClickCalls()
{
    QVERIFY(m_f->showMatrixSlots());
    // Row 0 is made current first, so the double click itself has to move the current row to 3.
    matrix()->setCurrentItem(matrix()->topLevelItem(0));
    QSignalSpy doubleClicked(matrix(), &QTreeView::doubleClicked);

    doubleClickRow(matrix(), 3);

    QVERIFY(m_f->peer.waitForText("Recall3."));
    QCOMPARE(m_f->receivedAfter(), QByteArray("Recall3."));
    QCOMPARE(doubleClicked.count(), 1);
    // A call on an unsaved slot leaves every flag at 0.
    QCOMPARE(savedFlags(matrix()), QString(10, QLatin1Char('0')));
}

void TestDevPlanSlots::rights_data()
{
    QTest::addColumn<QString>("tree");
    QTest::addColumn<QString>("rightsText");   // of a user of type "User"
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<QByteArray>("recall");    // what a double click on row 2 sends when allowed
    QTest::newRow("matrix, no rights") << "matrix" << "" << false << QByteArray();
    QTest::newRow("matrix, splice right only") << "matrix" << "14" << false << QByteArray();
    QTest::newRow("matrix, matrix right") << "matrix" << "13" << true << QByteArray("Recall2.");
    QTest::newRow("splice, no rights") << "wall 1" << "" << false << QByteArray();
    QTest::newRow("splice, matrix right only") << "wall 1" << "13" << false << QByteArray();
    QTest::newRow("splice, splice right") << "wall 1" << "14" << true << QByteArray("RecallPJ1,2.");
}

void TestDevPlanSlots::rights()
{
    QFETCH(QString, tree);
    QFETCH(QString, rightsText);
    QFETCH(bool, allowed);
    QFETCH(QByteArray, recall);
    CTreeWidgetPlanDevBase *slotTree = treeNamed(tree);
    // A saved slot, so the splice menu would enable every entry.
    presetSlots(slotTree, {2});
    // Logs in as a plain user with the row's rights text; init sets both plan rights back before
    // the next test.
    m_f->window->login(QStringLiteral("User"), rightsText);
    QVERIFY(slotTree == matrix() ? m_f->showMatrixSlots() : m_f->showWallSlots(1));
    QSignalSpy doubleClicked(slotTree, &QTreeView::doubleClicked);

    // An empty entry opens the menu and chooses nothing, so the entries and their enabled states
    // can be read.
    const ContextMenuRun run = menuOnRow(slotTree, 2, QString());
    // The double click itself makes row 2 current.
    slotTree->setCurrentItem(slotTree->topLevelItem(0));
    doubleClickRow(slotTree, 2);

    QVERIFY(run.menuSeen);
    QCOMPARE(run.entries, kEntries);
    QCOMPARE(run.enabled, (QList<bool>{allowed, allowed, allowed}));
    // The splice recall waits a second before its query.
    QCOMPARE(m_f->receivedAfter(300).left(recall.size()), recall);
    // When the action is not allowed, nothing at all may arrive, not just no recall.
    if (!allowed)
        QCOMPARE(m_f->peer.received(), QByteArray());
    QCOMPARE(doubleClicked.count(), allowed ? 1 : 0);
    // Waits out the delayed splice query, so its bytes do not land in the next test.
    m_f->receivedAfter(1200);
}

void TestDevPlanSlots::rebuiltFor288Ports_data()
{
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<QString>("matrixText");
    QTest::addColumn<QString>("spliceText");
    QTest::newRow("English") << ":/english" << "Matrix plan(device)%1" << "Splice plan(device)%1";
    QTest::newRow("Chinese") << ":/chinese" << QString::fromUtf8("矩阵预案(设备)%1")
                             << QString::fromUtf8("拼接预案(设备)%1");
}

void TestDevPlanSlots::rebuiltFor288Ports()
{
    QFETCH(QString, catalogue);
    QFETCH(QString, matrixText);
    QFETCH(QString, spliceText);
    // Slots are marked saved before the rebuild to show that the rebuild drops them.
    presetSlots(matrix(), {1, 4, 7});
    // The reply is parsed on the analysis thread, so the compare below retries until the tree
    // changes.
    m_f->peer.send("<QVR28800>\r\n");

    // After the rebuild the matrix tree has 5 rows named "Matrix plan0".."Matrix plan4".
    QTRY_COMPARE(rowTexts(matrix()), numbered(QStringLiteral("Matrix plan%1"), 5));
    QCOMPARE(savedFlags(matrix()), QStringLiteral("00000"));
    QCOMPARE(slotIcons(matrix()), QStringLiteral("nnnnn"));
    QCOMPARE(matrix()->iconSize(), QSize(67, 13));

    QTranslator translator;
    QVERIFY(translator.load(catalogue));
    // Installing a translator sends a language-change event. processEvents delivers it so the
    // trees rename their rows, and the rows are read before the translator is removed.
    QVERIFY(QCoreApplication::installTranslator(&translator));
    QCoreApplication::processEvents();
    const QString matrixTexts = rowTexts(matrix());
    const QString spliceTexts = rowTexts(m_f->widget().getJointPlanDevTree(3));
    // Removing the translator sends another change, after which the rows carry the source text
    // "Matrix plan(device)N" rather than the "Matrix planN" given at the rebuild.
    QCoreApplication::removeTranslator(&translator);
    QCoreApplication::processEvents();

    QCOMPARE(matrixTexts, numbered(matrixText, 5));
    QCOMPARE(spliceTexts, numbered(spliceText, 12));
    QCOMPARE(rowTexts(matrix()), numbered(QStringLiteral("Matrix plan(device)%1"), 5));
}

// QTEST_MAIN builds the application object and runs the private slots in declaration order, which
// keeps rebuiltFor288Ports last.
QTEST_MAIN(TestDevPlanSlots)
#include "tst_devplanslots.moc"
