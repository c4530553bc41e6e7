// The output-group tree in a main window: a click selects and colours a
// group's outputs and asks about missing ones, Delete, F2, the menu and
// "Delete List" with their user-level gate, the global-use switch, and the
// groups kept with the project through save, restart and open.

#include "app/cappstatus.h"
#include "app/cdatabaseproject.h"
#include "app/cdatamatrixoutput.h"
#include "app/cdatamatrixoutputmgr.h"
#include "app/configkeys.h"
#include "app/cprojectmodified.h"
#include "app/csaveoutputgroupitemdata.h"
#include "app/globals.h"
#include "contextmenu.h"
#include "mainwindow/widget.h"
#include "matrix/citemmatrix.h"
#include "matrix/cmainview.h"
#include "matrix/csaveoutputgroup.h"
#include "matrix/cscenematrix.h"
#include "matrix/ctreewidgetgroup.h"
#include "modalanswerer.h"
#include "sqlite3tool.h"

// The main-window fixture of the main-window tests, built into this test.
#include "helper_mainwindow.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Two colour pairs that differ, so each test can tell which group's colours an output took.
const QColor kCurrent(0x10, 0x20, 0x30);
const QColor kPreview(0xa0, 0xb0, 0xc0);
const QColor kOtherCurrent(1, 2, 3);
const QColor kOtherPreview(4, 5, 6);

// Ascending ports from "from" to "to" inclusive; 1 to 3 gives 1, 2, 3.
QList<int> range(int from, int to)
{
    QList<int> ports;
    for (int p = from; p <= to; ++p)
        ports << p;
    return ports;
}

} // namespace

class TestGroupTree : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void clickSelectsAndColours_data();
    void clickSelectsAndColours();
    void releaseBelowTheItemsChangesNothing();
    void deleteKeyAndApplyColours();
    void belowLevelTwoNothingChanges();
    void deleteList_data();
    void deleteList();
    void renameWithF2();
    void globalUseFromMenuAndDialog();
    void globalSwitchNeedsTheRight();
    void recolouredGroupsKeepTheirColours();
    void noCurrentPlanEmptiesTheTree();
    void saveRestartAndOpen();

private:
    void start(const QString &userType, const QString &rights = QString());
    CTreeWidgetGroup *tree() const { return m_fixture->widget().getGroupTree(); }
    CSceneMatrix *scene() const { return m_fixture->widget().getMainView()->getScene(); }
    CDataMatrixOutput *output(int port) const { return g_pDataMatrixOutputMgr->getOutputByPort(port); }
    // The cell item of a port; its selection state shows what a group click selected.
    CItemMatrix *cell(int port) const { return g_pDataMatrixOutputMgr->getItemByPort(port); }
    QTreeWidgetItem *group(int index) const { return tree()->topLevelItem(index); }
    void clickGroup(int index);
    QList<int> selectedPorts() const;
    // Opens the tree's menu at the point and closes it again: the enabled entries.
    QStringList enabledMenuEntries(const QPoint &at, ContextMenuRun *run = nullptr);

    QTemporaryDir m_dir;
    // Recreated for every test, so each one starts with a new main window over a new project file.
    std::unique_ptr<MainWindowFixture> m_fixture;
};

void TestGroupTree::init()
{
    static int count = 0;
    // Each test and data row gets its own project file, and the global path points at it before
    // the window is built.
    g_strProjectFile = m_dir.filePath(QStringLiteral("groups%1.QXW").arg(++count));
    CDataBaseProject db(g_strProjectFile);
    db.close();
    // No catalogue: the texts are the program's source texts.
    m_fixture = std::make_unique<MainWindowFixture>(QString());
    g_pProjectModified->clear();
}

void TestGroupTree::cleanup()
{
    // tree() and scene() go through the fixture, so they are called only while it still exists.
    // The groups and outputs are removed before the window is destroyed.
    if (m_fixture && tree())
        tree()->clearGroups();
    if (m_fixture && scene())
        scene()->removeAllOutputItems();
    m_fixture.reset();
    g_pProjectModified->clear();
}

// Logs in a user of the type and shows sixteen default outputs.
void TestGroupTree::start(const QString &userType, const QString &rights)
{
    // The user type sets the level that gates clicks, Delete, F2 and the menu. The rights string,
    // empty by default, can add the "Global group" right.
    m_fixture->login(userType, rights);
    // The login's scene already holds the project's cells; the sixteen
    // default outputs replace them.
    scene()->removeAllOutputItems();
    scene()->createDefaultOutputItems();
    // The tree is shown so that clicks on its items reach the viewport.
    tree()->show();
}

void TestGroupTree::clickGroup(int index)
{
    QTreeWidgetItem *item = group(index);
    // Scrolling first keeps the item's rectangle inside the viewport, so the click lands on it.
    tree()->scrollToItem(item);
    QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, tree()->visualItemRect(item).center());
}

QList<int> TestGroupTree::selectedPorts() const
{
    QList<int> ports;
    // Only ports 1 to 16 have cells after start, so only these are read.
    for (int port = 1; port <= 16; ++port) {
        if (cell(port)->isSelected())
            ports << port;
    }
    return ports;
}

QStringList TestGroupTree::enabledMenuEntries(const QPoint &at, ContextMenuRun *run)
{
    QStringList enabled;
    // The menu holds control while it is open, so a 5 ms timer reads the enabled entries from the
    // active popup and stops after the first read.
    QTimer poll;
    connect(&poll, &QTimer::timeout, [&] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            poll.stop();
            for (QAction *action : menu->actions()) {
                if (action->isEnabled())
                    enabled << action->text();
            }
        }
    });
    poll.start(5);
    const ContextMenuRun seen = chooseFromContextMenu(tree(), QString(), at);
    // The run is passed back only when the caller asks for it, for checks such as whether a menu
    // appeared.
    if (run)
        *run = seen;
    return enabled;
}

void TestGroupTree::clickSelectsAndColours_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QList<int>>("ports");
    QTest::addColumn<QString>("answer");     // the question's button; empty: no question
    QTest::addColumn<QString>("question");
    QTest::addColumn<bool>("deleted");

    // Ports above 16 have no cell, so any member above 16 is missing.
    QTest::newRow("all outputs present: no question")
        << "User" << QList<int>{2, 5} << "" << "" << false;
    QTest::newRow("a missing output, Yes")
        << "User" << QList<int>{2, 5, 40} << "Yes"
        << "All the output port of the partition:\n2,5,40,There does not exist the output port of:\n"
           "40,Whether to remove the partition?"
        << true;
    QTest::newRow("a missing output, Cancel")
        << "Advanced User" << QList<int>{2, 5, 40} << "Cancel"
        << "All the output port of the partition:\n2,5,40,There does not exist the output port of:\n"
           "40,Whether to remove the partition?"
        << false;
    // The question lists all members 20 to a line and then the missing ones. With 16 + 9 members
    // the break comes after 33, the twentieth, and the missing ports are 30 to 38.
    QTest::newRow("25 outputs, two missing: a line break after the 20th")
        << "Administrators" << (range(1, 16) + range(30, 38)) << "Cancel"
        << "All the output port of the partition:\n1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,30,31,32,33\n"
           "34,35,36,37,38,There does not exist the output port of:\n30,31,32,33,34,35,36,37,38,"
           "Whether to remove the partition?"
        << false;
    // Guest is below level 2, so a click still selects the present members, but no question about
    // missing outputs is asked.
    QTest::newRow("below level 2 nothing is asked") << "Guest" << QList<int>{2, 5, 40} << "" << "" << false;
}

void TestGroupTree::clickSelectsAndColours()
{
    QFETCH(QString, user);
    QFETCH(QList<int>, ports);
    QFETCH(QString, answer);
    QFETCH(QString, question);
    QFETCH(bool, deleted);

    start(user);
    tree()->addGroup(QStringLiteral("Lobby"), ports, kCurrent, kPreview);
    cell(9)->setSelected(true);   // an earlier selection goes

    ModalAnswerer answerer;
    // A Yes is armed even when no question is expected, so an unexpected box would still be
    // answered and then caught by the timeout check.
    answerer.answerWith(ModalAnswerer::clickButton(answer.isEmpty() ? QStringLiteral("Yes") : answer), 300);
    clickGroup(0);
    if (answer.isEmpty()) {
        // QTRY_VERIFY waits until the answerer's 300 ms run out, which shows no box appeared.
        QTRY_VERIFY(answerer.timedOut());
    } else {
        QVERIFY(answerer.answered());
        QVERIFY2(answerer.seenText().contains(question), qPrintable(answerer.seenText()));
    }

    // Only members that have cells can be selected. Missing port 40 is skipped, and cell 9,
    // selected before the click, must no longer be selected.
    QList<int> present;
    for (int port : ports) {
        if (port <= 16)
            present << port;
    }
    QCOMPARE(selectedPorts(), present);
    QCOMPARE(tree()->topLevelItemCount(), deleted ? 0 : 1);
    for (int port : present) {
        // After Yes the group is removed and its present members go back to the default colours.
        QCOMPARE(output(port)->currentColor, deleted ? CTreeWidgetGroup::kDefaultCurrentColor : kCurrent);
        QCOMPARE(output(port)->previewColor, deleted ? CTreeWidgetGroup::kDefaultPreviewColor : kPreview);
    }
    if (deleted) {
        // Here the defaults are checked against fixed RGB values.
        QCOMPARE(output(2)->currentColor, QColor(199, 221, 235));
        QCOMPARE(output(5)->previewColor, QColor(235, 245, 251));
        QVERIFY(g_pSaveOutputGroup->m_listGroupItem.isEmpty());
    }
}

void TestGroupTree::releaseBelowTheItemsChangesNothing()
{
    start(QStringLiteral("User"));
    tree()->addGroup(QStringLiteral("Lobby"), {2, 5}, kCurrent, kPreview);
    cell(9)->setSelected(true);
    // A point 3 pixels above the viewport's bottom lies below the only item.
    QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, QPoint(5, tree()->viewport()->height() - 3));
    QCOMPARE(selectedPorts(), QList<int>{9});
    QCOMPARE(output(2)->currentColor, CTreeWidgetGroup::kDefaultCurrentColor);
}

void TestGroupTree::deleteKeyAndApplyColours()
{
    start(QStringLiteral("User"));
    tree()->addGroup(QStringLiteral("A"), {2, 3}, kCurrent, kPreview);
    tree()->addGroup(QStringLiteral("B"), {3, 4}, kOtherCurrent, kOtherPreview);
    clickGroup(0);
    QCOMPARE(output(3)->currentColor, kCurrent);

    // Delete removes the current group, the one just clicked, which is A.
    QTest::keyClick(tree(), Qt::Key_Delete);
    QCOMPARE(tree()->topLevelItemCount(), 1);
    QCOMPARE(g_pSaveOutputGroup->m_listGroupItem.size(), 1);
    QVERIFY(g_pProjectModified->groupsModified && g_pProjectModified->outputsModified);
    // Deleting resets the members even when another group holds them.
    QCOMPARE(output(3)->currentColor, CTreeWidgetGroup::kDefaultCurrentColor);

    // Output 9 belongs to no group, so the colour pass must reset it.
    output(9)->currentColor = Qt::red;   // no group: back to the default
    tree()->applyGroupColorsToMatrix();
    QCOMPARE(output(2)->currentColor, CTreeWidgetGroup::kDefaultCurrentColor);
    QCOMPARE(output(3)->currentColor, kOtherCurrent);
    QCOMPARE(output(4)->previewColor, kOtherPreview);
    QCOMPARE(output(9)->currentColor, CTreeWidgetGroup::kDefaultCurrentColor);

    // Two groups over one output: the later one wins.
    tree()->addGroup(QStringLiteral("C"), {4}, kCurrent, kPreview);
    tree()->applyGroupColorsToMatrix();
    QCOMPARE(output(4)->currentColor, kCurrent);
    QCOMPARE(output(3)->currentColor, kOtherCurrent);
}

void TestGroupTree::belowLevelTwoNothingChanges()
{
    start(QStringLiteral("Guest"));
    tree()->addGroup(QStringLiteral("A"), {2, 3}, kCurrent, kPreview);
    clickGroup(0);
    // For Guest, Delete and F2 are both blocked. If F2 did open a dialog, the answerer would
    // cancel it, so the timeout shows that none opened.
    QTest::keyClick(tree(), Qt::Key_Delete);
    ModalAnswerer answerer;
    answerer.answerWith(ModalAnswerer::clickButton(QStringLiteral("Cancel")), 300);
    QTest::keyClick(tree(), Qt::Key_F2);
    QTRY_VERIFY(answerer.timedOut());
    const QPoint at = tree()->visualItemRect(group(0)).center();
    // The menu shows every entry, none of them enabled.
    ContextMenuRun run;
    // The list of enabled entries is empty, while run.entries below lists every entry shown.
    QCOMPARE(enabledMenuEntries(at, &run), QStringList());
    QVERIFY(run.menuSeen);
    QCOMPARE(run.entries, (QStringList{"Delete Group", "Rename(F2)", "Delete List",
                                       "The global partition management"}));
    QCOMPARE(tree()->topLevelItemCount(), 1);
    QCOMPARE(group(0)->text(0), QStringLiteral("A"));
    QVERIFY(!g_pProjectModified->groupsModified);

    // No menu on the empty area.
    QVERIFY(!chooseFromContextMenu(tree(), QString(), QPoint(5, tree()->viewport()->height() - 3)).menuSeen);
}

void TestGroupTree::deleteList_data()
{
    QTest::addColumn<QString>("answer");
    QTest::newRow("Cancel keeps everything") << "Cancel";
    QTest::newRow("Yes empties the tree") << "Yes";
}

void TestGroupTree::deleteList()
{
    QFETCH(QString, answer);
    start(QStringLiteral("User"));
    tree()->addGroup(QStringLiteral("A"), {2, 40}, kCurrent, kPreview);
    tree()->addGroup(QStringLiteral("B"), {3}, kOtherCurrent, kOtherPreview);
    tree()->applyGroupColorsToMatrix();
    // A shared format on output 3 shows whether Delete List gives the output a new format or
    // changes the shared one.
    const auto bold = QSharedPointer<QTextCharFormat>::create();
    bold->setFont(QFont(QStringLiteral("Arial"), 20, QFont::Bold));
    output(3)->textFormat = bold;

    ModalAnswerer answerer;
    answerer.answerWith(ModalAnswerer::clickButton(answer));
    // Setting the current item by hand makes sure the menu acts on group B.
    tree()->setCurrentItem(group(1));   // as the right press does
    const QPoint at = tree()->visualItemRect(group(1)).center();
    QVERIFY(chooseFromContextMenu(tree(), QStringLiteral("Delete List"), at).chosen);
    QTRY_VERIFY(answerer.answered());
    QVERIFY(answerer.seenText().contains(QStringLiteral("Are you sure to delete all group?")));
    if (answer == QLatin1String("Cancel")) {
        QCOMPARE(tree()->topLevelItemCount(), 2);
        QCOMPARE(output(3)->currentColor, kOtherCurrent);
        QVERIFY(!g_pProjectModified->groupsModified);
        return;
    }
    QCOMPARE(tree()->topLevelItemCount(), 0);
    QVERIFY(g_pSaveOutputGroup->m_listGroupItem.isEmpty());
    QVERIFY(g_pProjectModified->groupsModified && g_pProjectModified->outputsModified);
    QCOMPARE(output(3)->currentColor, CTreeWidgetGroup::kDefaultCurrentColor);
    // Delete List resets each member's text format to 12-point normal "song typeface".
    QCOMPARE(output(3)->textFormat->font().pointSize(), 12);
    QCOMPARE(output(3)->textFormat->font().weight(), int(QFont::Normal));
    QCOMPARE(output(3)->textFormat->font().family(), QStringLiteral("song typeface"));
    QVERIFY(bold->font().bold());   // a shared format of other outputs is not changed
}

void TestGroupTree::renameWithF2()
{
    start(QStringLiteral("User"));
    tree()->addGroup(QStringLiteral("Lobby"), {7, 3}, kCurrent, kPreview);
    tree()->addGroup(QStringLiteral("Stage"), {1}, kCurrent, kPreview);
    // The groups are written to the file first, so the rename can be checked there.
    QVERIFY(tree()->rewriteAllInDB());
    clickGroup(0);

    // The old name is refused, then a new one taken.
    ModalAnswerer rename;
    // The answers are nested. Yes with the old name raises the refusal box, which the inner
    // answerer takes; then "Foyer" is typed and accepted in the same dialog.
    rename.answerWith([](QWidget *dialog) {
        ModalAnswerer refusal;
        refusal.answerWith(ModalAnswerer::clickButton(QStringLiteral("Yes")));
        ModalAnswerer::clickButton(QStringLiteral("Yes"))(dialog);
        QVERIFY(refusal.answered());
        QVERIFY(refusal.seenText().contains(QStringLiteral("Group name is a duplication name, please rename again.")));
        ModalAnswerer::typeAndClick(QString(), QStringLiteral("Foyer"), QStringLiteral("Yes"))(dialog);
    });
    QTest::keyClick(tree(), Qt::Key_F2);
    QVERIFY(rename.answered());
    QCOMPARE(group(0)->text(0), QStringLiteral("Foyer"));
    QCOMPARE(g_pSaveOutputGroup->getItemData(group(0))->m_strName, QStringLiteral("Foyer"));
    QVERIFY(g_pProjectModified->groupsModified);
    // The rename reaches the file: the group row and both member rows take the new name and keep
    // their order.
    QCOMPARE(sqlite3Text(g_strProjectFile, QStringLiteral("select cgi_Name from CGroupItem order by cgi_ID;"
                                                          "select cgid_Name,cgid_OutPort from CGroupItemData order by cgid_ID;")),
             QStringLiteral("Foyer\nStage\nFoyer|7\nFoyer|3\nStage|1"));

    // Cancel changes nothing.
    ModalAnswerer cancel;
    cancel.answerWith(ModalAnswerer::clickButton(QStringLiteral("Cancel")));
    QTest::keyClick(tree(), Qt::Key_F2);
    QVERIFY(cancel.answered());
    QCOMPARE(group(0)->text(0), QStringLiteral("Foyer"));
}

void TestGroupTree::globalUseFromMenuAndDialog()
{
    // The rights string "12" grants the right to change the global switch.
    start(QStringLiteral("User"), QStringLiteral("12"));   // the "Global group" right
    tree()->addGroup(QStringLiteral("A"), {2}, kCurrent, kPreview);
    const QPoint at = tree()->visualItemRect(group(0)).center();
    // Choosing the menu entry turns global use on and writes the config key at once.
    QVERIFY(chooseFromContextMenu(tree(), QStringLiteral("The global partition management"), at).chosen);
    QVERIFY(g_pAppStatus->globalGroupUse);
    QCOMPARE(m_fixture->folder().readConfig(ConfigKey::MatrixPlanGroupGlobalUse).toString(), QStringLiteral("true"));

    // The dialog shows the new state; unticking is kept before any button.
    ModalAnswerer answerer;
    bool checkedOnOpen = false;
    QString keptBeforeClose;
    answerer.answerWith([&](QWidget *dialog) {
        auto *box = dialog->findChild<QCheckBox *>();
        checkedOnOpen = box->isChecked() && box->isEnabled();
        box->click();
        keptBeforeClose = m_fixture->folder().readConfig(ConfigKey::MatrixPlanGroupGlobalUse).toString();
        ModalAnswerer::clickObject(QStringLiteral("m_pBtnClose"))(dialog);
    });
    // The ribbon button opens the setting dialog, which unticking then changes before any button
    // is pressed.
    m_fixture->button(QStringLiteral("globalGroupSetting"))->click();
    QVERIFY(answerer.answered());
    QVERIFY(checkedOnOpen);
    QCOMPARE(keptBeforeClose, QStringLiteral("false"));
    QVERIFY(!g_pAppStatus->globalGroupUse);
}

void TestGroupTree::globalSwitchNeedsTheRight()
{
    // A level-2 user without the "Global group" right: the ribbon button is
    // disabled, and so is the tree's switch.
    start(QStringLiteral("User"));
    QVERIFY(!m_fixture->button(QStringLiteral("globalGroupSetting"))->isEnabled());
    tree()->addGroup(QStringLiteral("A"), {2}, kCurrent, kPreview);
    tree()->setCurrentItem(group(0));
    const QPoint at = tree()->visualItemRect(group(0)).center();
    // Without the right, the global entry is missing from the enabled entries while the other
    // three are enabled.
    QCOMPARE(enabledMenuEntries(at), (QStringList{"Delete Group", "Rename(F2)", "Delete List"}));
    // The other entries stay usable.
    QVERIFY(chooseFromContextMenu(tree(), QStringLiteral("Delete Group"), at).chosen);
    QCOMPARE(tree()->topLevelItemCount(), 0);
}

void TestGroupTree::recolouredGroupsKeepTheirColours()
{
    start(QStringLiteral("User"));
    tree()->addGroup(QStringLiteral("Lobby"), {7, 3}, kCurrent, kPreview);
    tree()->addGroup(QStringLiteral("Stage"), {1}, kCurrent, kPreview);
    QVERIFY(tree()->rewriteAllInDB());
    // Only Lobby's row in the file takes the new colours; Stage keeps its own.
    tree()->updateGroupColorsInDB({QStringLiteral("Lobby")}, kOtherCurrent, kOtherPreview);
    QCOMPARE(sqlite3Text(g_strProjectFile, QStringLiteral("select cgi_Name,cgi_CurColor,cgi_PreColor from CGroupItem")),
             QStringLiteral("Lobby|#010203|#040506\nStage|#102030|#a0b0c0"));
    // The store follows, so a later save or colour pass keeps the new colours.
    QVERIFY(tree()->rewriteAllInDB());
    // The second rewrite still writes Lobby's new colours, so the in-memory store was updated
    // along with the file.
    QCOMPARE(sqlite3Text(g_strProjectFile, QStringLiteral("select cgi_CurColor from CGroupItem where cgi_Name='Lobby'")),
             QStringLiteral("#010203"));
    tree()->applyGroupColorsToMatrix();
    QCOMPARE(output(7)->currentColor, kOtherCurrent);
}

void TestGroupTree::noCurrentPlanEmptiesTheTree()
{
    start(QStringLiteral("User"));
    tree()->addGroup(QStringLiteral("A"), {2}, kCurrent, kPreview);
    // Loading the groups of the current plan empties both the tree and the global list.
    tree()->loadGroupsOfCurrentPlan();
    QCOMPARE(tree()->topLevelItemCount(), 0);
    QVERIFY(g_pSaveOutputGroup->m_listGroupItem.isEmpty());
}

void TestGroupTree::saveRestartAndOpen()
{
    start(QStringLiteral("User"));
    tree()->addGroup(QStringLiteral("Lobby"), {7, 3}, kCurrent, kPreview);
    tree()->addGroup(QStringLiteral("Stage"), {16, 1, 9}, kOtherCurrent, kOtherPreview);
    // The flag is set by hand, so the test can see the save clear it.
    g_pProjectModified->groupsModified = true;
    m_fixture->button(QStringLiteral("saveProjectButton"))->click();
    QVERIFY(!g_pProjectModified->groupsModified);
    // The save writes both groups with their colours as lower-case names and the members in their
    // member order.
    QCOMPARE(sqlite3Text(g_strProjectFile, QStringLiteral("select cgi_Name,cgi_CurColor,cgi_PreColor from CGroupItem")),
             QStringLiteral("Lobby|#102030|#a0b0c0\nStage|#010203|#040506"));
    QCOMPARE(sqlite3Text(g_strProjectFile, QStringLiteral("select cgid_Name,cgid_InPort,cgid_OutPort from CGroupItemData")),
             QStringLiteral("Lobby|0|7\nLobby|0|3\nStage|0|16\nStage|0|1\nStage|0|9"));

    // The next start shows the same groups, order, colours and members.
    tree()->clearGroups();
    m_fixture->rebuild();
    QCOMPARE(tree()->topLevelItemCount(), 2);
    const CSaveOutputGroupItemData *lobby = g_pSaveOutputGroup->getItemData(group(0));
    const CSaveOutputGroupItemData *stage = g_pSaveOutputGroup->getItemData(group(1));
    QVERIFY(lobby && stage);
    QCOMPARE(lobby->m_strName, QStringLiteral("Lobby"));
    QCOMPARE(lobby->m_listOutPort, (QList<int>{7, 3}));
    QCOMPARE(lobby->m_colorCurrent, kCurrent);
    QCOMPARE(lobby->m_colorPreview, kPreview);
    QCOMPARE(stage->m_listOutPort, (QList<int>{16, 1, 9}));

    // Opening another project replaces the groups with its own.
    const QString other = m_dir.filePath(QStringLiteral("other.QXW"));
    {
        CDataBaseProject db(other);
        db.close();
    }
    // The other project holds the single group Foyer with member 5.
    sqlite3(other, QStringLiteral("INSERT INTO CGroupItem (cgi_Name,cgi_CurColor,cgi_PreColor) VALUES ('Foyer','#111111','#222222');"
                                  "INSERT INTO CGroupItemData (cgid_Name,cgid_InPort,cgid_OutPort) VALUES ('Foyer',0,5);"));
    QVERIFY(m_fixture->widget().openProjectFile(other));
    QCOMPARE(tree()->topLevelItemCount(), 1);
    QCOMPARE(group(0)->text(0), QStringLiteral("Foyer"));
    QCOMPARE(g_pSaveOutputGroup->getItemData(group(0))->m_listOutPort, QList<int>{5});
    // Opening a project loads its groups without marking them modified.
    QVERIFY(!g_pProjectModified->groupsModified);
}

QTEST_MAIN(TestGroupTree)
#include "tst_grouptree.moc"
