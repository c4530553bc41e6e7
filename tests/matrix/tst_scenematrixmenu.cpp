// The matrix cells' context menu in a main window, as the operator opens it
// with a right click: which entries it shows and enables for the user level,
// the link, the card, the audio state and the output groups, and what its
// commands do with the outputs, the groups and the device (commands read at
// a device on this machine).

#include "app/cappstatus.h"
#include "app/cdatabaseproject.h"
#include "app/cdatamatrixoutput.h"
#include "app/cdatamatrixoutputmgr.h"
#include "app/cdlginputormessage.h"
#include "app/cprojectmodified.h"
#include "app/csaveoutputgroupitemdata.h"
#include "app/cusableportmgr.h"
#include "app/globals.h"
#include "contextmenu.h"
#include "devicepeer.h"
#include "inputs/cdlgipcardsetting.h"
#include "link/cbasehost.h"
#include "link/ctcpclient.h"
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
#include <QHostAddress>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextCharFormat>
#include <QtTest>

#include <memory>

using Groups = QList<QList<int>>;
// Registers the list of port lists with Qt's meta-type system so QTest data columns can hold it.
// Each inner list is one group's member ports, for example {{1, 2}, {5, 6}} for two groups of two.
Q_DECLARE_METATYPE(Groups)

namespace {

// The rows every menuRows case shows first, in menu order. An empty string stands for a separator,
// and each case appends the card- and audio-specific rows after these.
const QStringList kCommonRows = {"Switch Preview Signal", "Cancel Preview Signal", "", "Rename", "Close Port",
                                 "Property", "Signal Adjust", "Font Setting", "Background Color Setting", "",
                                 "New Group", "Group Linkage", ""};
// The entries a level-0 user sees disabled, in menu order. There are no separators here because
// menuRows skips separators when it gathers disabled entries.
const QStringList kEditingRows = {"Switch Preview Signal", "Cancel Preview Signal", "Rename", "Close Port",
                                  "Signal Adjust", "Font Setting", "Background Color Setting", "New Group",
                                  "Group Linkage"};

// Builds the inclusive list first..last, so range(1, 16) holds 16 ports. If first is greater than
// last, the list is empty.
QList<int> range(int first, int last)
{
    QList<int> list;
    for (int port = first; port <= last; ++port)
        list << port;
    return list;
}

// Takes the list by value and returns it sorted, so callers can compare selections without
// depending on the scene's own order.
QList<int> sorted(QList<int> list)
{
    std::sort(list.begin(), list.end());
    return list;
}

// Counts the program's message boxes as they are shown.
class MessageBoxCounter : public QObject
{
public:
    // Filters on the application rather than on one widget, so it sees the Show event of any
    // dialog created later. The destructor removes the filter, so counting stops when the counter
    // leaves scope.
    MessageBoxCounter() { qApp->installEventFilter(this); }
    ~MessageBoxCounter() override { qApp->removeEventFilter(this); }
    int shown = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only CDlgInputOrMessage windows count. Returning false lets the Show event go on to the
        // dialog and to any ModalAnswerer waiting for it.
        if (event->type() == QEvent::Show && qobject_cast<CDlgInputOrMessage *>(watched))
            ++shown;
        return false;
    }
};

// An answer that types name into a group-naming dialog and presses its OK.
ModalAnswerer::Action nameGroup(const QString &name)
{
    // The name is captured by value because the action runs later, when the dialog appears. The
    // line edit and OK button are found by object name, so renaming them in the dialog breaks this
    // helper.
    return [name](QWidget *dialog) {
        dialog->findChild<QLineEdit *>(QStringLiteral("m_pLineEditName"))->setText(name);
        ModalAnswerer::clickObject(QStringLiteral("m_pBtnOK"))(dialog);
    };
}

} // namespace

// QtTest runs each private slot as a test. init and cleanup wrap every test function and every
// data row, and a slot ending in _data supplies the rows for the slot of the same name.
class TestSceneMatrixMenu : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void menuRows_data();
    void menuRows();
    void englishWording();
    void noMenu_data();
    void noMenu();
    void factorySetting_data();
    void factorySetting();
    void closeAll_data();
    void closeAll();
    void closeAllButOneInPartsOfFifteen();
    void newGroup();
    void newGroupNeedsTwoOutputs();
    void groupLinkage_data();
    void groupLinkage();
    void groupColoursNeverHoldZero();
    void fontOverWholeGroups();
    void backgroundColourRecoloursTouchedGroups_data();
    void backgroundColourRecoloursTouchedGroups();
    void wholeGroupRecolourSurvivesClickAndSave();
    void previewEntries();
    void rename_data();
    void rename();
    void audio_data();
    void audio();
    void dialogEntries_data();
    void dialogEntries();
    void ipCardDialogShownForOutput();

private:
    // Logs a user of the type in and shows outputs 1 to count.
    void start(const QString &userType, int count = 16);
    // Clears any earlier selection first, so afterwards exactly the given ports are selected.
    void select(const QList<int> &ports);
    // Sorted, so a check does not depend on the order in which the scene reports its selected
    // items.
    QList<int> selectedPorts() const;
    // Unsorted, in the scene's own order. Commands that send one entry per output are expected in
    // this order, so expected bytes are built from it.
    QList<int> sceneSelectionOrder() const;
    // Every group gets the fixed colours (10, 20, 30) and (40, 50, 60), so a test can tell whether
    // a command replaced them.
    void addGroup(const QString &name, const QList<int> &members);
    // Right click on the cell of port; chooses entry (none when empty).
    ContextMenuRun menuOn(int port, const QString &entry = QString());
    CSceneMatrix *scene() const { return m_fixture->widget().getMainView()->getScene(); }
    CTreeWidgetGroup *tree() const { return m_fixture->widget().getGroupTree(); }
    // The data record of an output, looked up by port in the global output manager. cell below
    // gives the graphics item for the same port.
    CDataMatrixOutput *output(int port) const { return g_pDataMatrixOutputMgr->getOutputByPort(port); }
    CItemMatrix *cell(int port) const { return g_pDataMatrixOutputMgr->getItemByPort(port); }
    // Lists the groups in the store's order, which groupLinkage relies on when the merged group
    // comes last.
    QList<CSaveOutputGroupItemData *> groups() const;
    // Returns everything the device peer has received since it was last cleared, not just the
    // bytes of the last command.
    QByteArray received(int atLeast = 0);

    // Holds one project file per test, so no test opens a project another test wrote.
    QTemporaryDir m_dir;
    std::unique_ptr<MainWindowFixture> m_fixture;
    // Parented to the test object, so Qt deletes it. The client below has no parent and is deleted
    // in cleanupTestCase.
    DevicePeer *m_peer = nullptr;
    CTcpClient *m_client = nullptr;
};

void TestSceneMatrixMenu::initTestCase()
{
    // One real TCP connection to a local peer serves the whole run. Commands the menu sends travel
    // over this socket, and the peer records them.
    m_peer = new DevicePeer(this);
    m_client = new CTcpClient;
    m_client->socket->connectToHost(QHostAddress::LocalHost, m_peer->port());
    // Waits up to 3000 ms for the client side, then for the peer to accept. Both must succeed
    // before any test runs.
    QVERIFY(m_client->socket->waitForConnected(3000) && m_peer->waitForClient());
    g_pBaseHost->setTcpClient(m_client);
}

void TestSceneMatrixMenu::cleanupTestCase()
{
    // Takes the client away from the global host before deleting it, so the host holds no pointer
    // to a deleted client.
    g_pBaseHost->setTcpClient(nullptr);
    delete m_client;
}

void TestSceneMatrixMenu::init()
{
    // The counter keeps rising across test functions and data rows, giving files menu1.QXW,
    // menu2.QXW and so on.
    static int count = 0;
    g_strProjectFile = m_dir.filePath(QStringLiteral("menu%1.QXW").arg(++count));
    // The project file is opened and closed here, before the main window is built on it.
    CDataBaseProject db(g_strProjectFile);
    db.close();
    // No catalogue: the texts are the program's source texts.
    m_fixture = std::make_unique<MainWindowFixture>(QString());
    // Defaults for every test: connected, send mode 1. menuRows and closeAllButOneInPartsOfFifteen
    // override them after start.
    g_bConnected = true;
    g_nSendMode = 1;
}

void TestSceneMatrixMenu::cleanup()
{
    // Groups and output items are cleared while the window still exists, because the accessors
    // below reach the scene and tree through the fixture.
    if (m_fixture) {
        tree()->clearGroups();
        if (scene())
            scene()->removeAllOutputItems();
    }
    // Destroying the window, then clearing the modified flags, means the next test's checks of
    // g_pProjectModified start from nothing.
    m_fixture.reset();
    g_pProjectModified->clear();
    // Gives bytes still in flight 20 ms to arrive before the peer is cleared, so they cannot show
    // up in the next test's received().
    DevicePeer::pump(20);
    m_peer->clearReceived();
}

void TestSceneMatrixMenu::start(const QString &userType, int count)
{
    m_fixture->login(userType);
    scene()->removeAllOutputItems();
    // Eight columns per row, rounding up. Sixteen outputs give 2 rows of 8, 288 give 36 rows, and
    // 5 would give 1 row of 5.
    scene()->m_nRows = (count + 7) / 8;
    scene()->m_nColumns = qMin(count, 8);
    scene()->createDefaultOutputItems();
    // Confirms that the default items match the requested count before any test relies on port
    // numbers up to count.
    QCOMPARE(g_pDataMatrixOutputMgr->items.size(), count);
    // Setting up the grid must not look like a user change, so later checks see only what the menu
    // command changed.
    g_pProjectModified->clear();
}

void TestSceneMatrixMenu::select(const QList<int> &ports)
{
    scene()->clearSelection();
    for (int port : ports)
        cell(port)->setSelected(true);
}

QList<int> TestSceneMatrixMenu::selectedPorts() const
{
    QList<int> ports;
    for (QGraphicsItem *item : scene()->selectedItems())
        ports << static_cast<CItemMatrix *>(item)->m_nOutPort;
    return sorted(ports);
}

QList<int> TestSceneMatrixMenu::sceneSelectionOrder() const
{
    QList<int> ports;
    for (QGraphicsItem *item : scene()->selectedItems())
        ports << static_cast<CItemMatrix *>(item)->m_nOutPort;
    return ports;
}

void TestSceneMatrixMenu::addGroup(const QString &name, const QList<int> &members)
{
    tree()->addGroup(name, members, QColor(10, 20, 30), QColor(40, 50, 60));
}

QList<CSaveOutputGroupItemData *> TestSceneMatrixMenu::groups() const
{
    QList<CSaveOutputGroupItemData *> list;
    for (QTreeWidgetItem *item : g_pSaveOutputGroup->m_listGroupItem)
        list << g_pSaveOutputGroup->getItemData(item);
    return list;
}

ContextMenuRun TestSceneMatrixMenu::menuOn(int port, const QString &entry)
{
    CMainView *view = m_fixture->widget().getMainView();
    // Clicks at (120, 70) inside the cell's own coordinates. A port of 0 or less clicks at scene
    // point (-500, -500), beside every cell.
    const QPoint at = port > 0 ? view->mapFromScene(cell(port)->mapToScene(QPointF(120, 70)))
                               : view->mapFromScene(QPointF(-500, -500));
    // The returned run reports whether a menu appeared, its entries with their enabled, checked
    // and shortcut states, and whether the entry was chosen.
    return chooseFromContextMenu(view, entry, at);
}

QByteArray TestSceneMatrixMenu::received(int atLeast)
{
    // Waits only when a byte count is given. An empty expectation still pumps 60 ms, so stray
    // bytes would be seen.
    if (atLeast > 0)
        m_peer->waitForBytes(atLeast);
    DevicePeer::pump(60);
    return m_peer->received();
}

// ---- Rows of the menu ------------------------------------------------------------

void TestSceneMatrixMenu::menuRows_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<bool>("previewMode");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<int>("cardType");
    QTest::addColumn<int>("audioState");
    QTest::addColumn<Groups>("groupList");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("disabled");
    QTest::addColumn<QStringList>("checked");

    // Rows for an HDBaseT card with audio. The audio pair appears after a separator.
    const QStringList hdbaset = kCommonRows + QStringList{"HDBaset setting", "", "Copy EDID To...",
                                                          "Factory Setting", "", "Audio On", "Audio Off"};
    // Level 2 without preview mode. Both preview entries are disabled, as are Signal Adjust (card
    // 8) and Group Linkage (no groups). Audio state 2 checks Audio Off.
    QTest::newRow("level 2, connected, HDBaseT with audio off")
        << "User" << true << false << QList<int>{5} << 8 << 2 << Groups() << hdbaset
        << QStringList{"Switch Preview Signal", "Cancel Preview Signal", "Signal Adjust", "Group Linkage"}
        << QStringList{"Audio Off"};
    // Guest with preview mode on. Every editing entry and the HDBaseT, EDID and factory entries
    // are disabled, while Property and both audio entries stay enabled.
    QTest::newRow("level 0: editing and device entries disabled, Property and audio not")
        << "Guest" << true << true << QList<int>{5} << 8 << 2 << Groups() << hdbaset
        << (kEditingRows + QStringList{"HDBaset setting", "Copy EDID To...", "Factory Setting"})
        << QStringList{"Audio Off"};
    // Card 16 shows IP Card Setting instead of HDBaseT and EDID. Not being connected disables it
    // and Factory Setting, and audio state 1 checks Audio On.
    QTest::newRow("not connected: IP card and factory setting disabled")
        << "Administrators" << false << false << QList<int>{3} << 16 << 1 << Groups()
        << (kCommonRows + QStringList{"IP Card Setting", "Factory Setting", "", "Audio On", "Audio Off"})
        << QStringList{"Switch Preview Signal", "Cancel Preview Signal", "Signal Adjust", "Group Linkage",
                       "IP Card Setting", "Factory Setting"}
        << QStringList{"Audio On"};
    // Card 18 shows neither card nor audio entries. With two outputs selected, Signal Adjust is
    // disabled.
    QTest::newRow("two multi-format outputs: no adjustment, no card entries")
        << "Advanced User" << true << true << QList<int>{2, 7} << 18 << 0 << Groups()
        << (kCommonRows + QStringList{"Factory Setting"})
        << QStringList{"Signal Adjust", "Group Linkage"} << QStringList();
    // The same card with one output enables Signal Adjust. Only Group Linkage, with no groups,
    // stays disabled.
    QTest::newRow("one multi-format output adjusts")
        << "User" << true << true << QList<int>{4} << 18 << 0 << Groups()
        << (kCommonRows + QStringList{"Factory Setting"}) << QStringList{"Group Linkage"} << QStringList();
    // Card 6 gives Copy EDID To... after a separator but no HDBaseT entry.
    QTest::newRow("DVI output: EDID copy without HDBaseT")
        << "User" << true << true << QList<int>{4} << 6 << 0 << Groups()
        << (kCommonRows + QStringList{"", "Copy EDID To...", "Factory Setting"})
        << QStringList{"Signal Adjust", "Group Linkage"} << QStringList();
    // Ports 2 and 9 lie one in a group and one outside it. New Group is disabled and Group Linkage
    // enabled.
    QTest::newRow("touching two groups: linkage only")
        << "User" << true << true << QList<int>{2, 9} << 5 << 0 << Groups{{1, 2}, {5, 6}}
        << (kCommonRows + QStringList{"Factory Setting"})
        << QStringList{"Signal Adjust", "New Group"} << QStringList();
    // Both ports are inside the same group, so neither group entry is enabled.
    QTest::newRow("inside one group: neither group entry")
        << "User" << true << true << QList<int>{1, 2} << 5 << 0 << Groups{{1, 2, 3}}
        << (kCommonRows + QStringList{"Factory Setting"})
        << QStringList{"Signal Adjust", "New Group", "Group Linkage"} << QStringList();
    // A single output that belongs to a group. The EDID row reappears because card 5 with one
    // selected output shows it, while with two selected (the rows above) it does not.
    QTest::newRow("one grouped output: neither group entry")
        << "User" << true << true << QList<int>{1} << 5 << 0 << Groups{{1, 2}}
        << (kCommonRows + QStringList{"", "Copy EDID To...", "Factory Setting"})
        << QStringList{"Signal Adjust", "New Group", "Group Linkage"} << QStringList();
}

void TestSceneMatrixMenu::menuRows()
{
    QFETCH(QString, user);
    QFETCH(bool, connected);
    QFETCH(bool, previewMode);
    QFETCH(QList<int>, selected);
    QFETCH(int, cardType);
    QFETCH(int, audioState);
    QFETCH(Groups, groupList);
    QFETCH(QStringList, entries);
    QFETCH(QStringList, disabled);
    QFETCH(QStringList, checked);

    start(user);
    // Set after start so the row's value replaces the default from init.
    g_bConnected = connected;
    g_pAppStatus->planPreviewMode = previewMode;
    // Card and audio state are set on the selected outputs only. The menu is opened on the first
    // of them.
    for (int port : selected) {
        output(port)->cardType = cardType;
        output(port)->audioState = audioState;
    }
    for (const QList<int> &members : groupList)
        addGroup(QStringLiteral("Group%1").arg(members.first()), members);
    select(selected);

    const ContextMenuRun run = menuOn(selected.first());
    QVERIFY(run.menuSeen);
    QCOMPARE(run.entries, entries);
    QStringList seenDisabled;
    QStringList seenChecked;
    // Separators are skipped, so the disabled and checked lists name real entries in menu order.
    for (int i = 0; i < run.entries.size(); ++i) {
        if (run.entries.at(i).isEmpty())
            continue;
        if (!run.enabled.at(i))
            seenDisabled << run.entries.at(i);
        if (run.checked.at(i))
            seenChecked << run.entries.at(i);
    }
    QCOMPARE(seenDisabled, disabled);
    QCOMPARE(seenChecked, checked);
    // The audio entries carry no shortcut.
    for (const QString &shortcut : run.shortcuts)
        QVERIFY(shortcut.isEmpty());
    // Opening the menu sends nothing.
    QVERIFY(received().isEmpty());
}

void TestSceneMatrixMenu::englishWording()
{
    // The default fixture is dropped first so only one main window exists. The new one loads the
    // ":/english" catalogue, whose wording differs from the source texts, for example "Attribute"
    // for "Property".
    m_fixture.reset();
    m_fixture = std::make_unique<MainWindowFixture>(QStringLiteral(":/english"));
    start(QStringLiteral("User"));
    output(2)->audioState = 0;
    select({2});
    const ContextMenuRun run = menuOn(2);
    // With audio state 0 and no card set, the list ends with the factory entry and has no card or
    // audio rows.
    QCOMPARE(run.entries, QStringList({"Switch Preview Signal", "Cancel Preview Signal", "", "Rename",
                                       "Close Port", "Attribute", "Signal Adjustment", "Font Settings",
                                       "Background Color Setting", "", "New Partition",
                                       "Partition Combination", "", "Restore Factory Setting"}));
}

void TestSceneMatrixMenu::noMenu_data()
{
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<int>("clicked");   // 0: beside every cell
    // With no selection, a click on a cell shows no menu.
    QTest::newRow("nothing selected") << QList<int>() << 3;
    // Port 0 makes menuOn click beside every cell, so a selection alone does not bring up the
    // menu.
    QTest::newRow("beside the cells") << QList<int>{3} << 0;
}

void TestSceneMatrixMenu::noMenu()
{
    QFETCH(QList<int>, selected);
    QFETCH(int, clicked);
    start(QStringLiteral("User"));
    select(selected);
    QVERIFY(!menuOn(clicked).menuSeen);
}

// ---- Outputs ------------------------------------------------------------------------

void TestSceneMatrixMenu::factorySetting_data()
{
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("restoreAll");
    // Several outputs get one question and then one DefaultOut command each.
    QTest::newRow("three outputs, one question") << QList<int>{9, 2, 5} << "Yes" << false;
    // When all 16 outputs are selected, the single command $AllDefaultOut! replaces the per-port
    // commands.
    QTest::newRow("every output: one restore-all") << range(1, 16) << "Yes" << true;
    QTest::newRow("Cancel sends nothing") << QList<int>{9, 2, 5} << "Cancel" << false;
}

void TestSceneMatrixMenu::factorySetting()
{
    QFETCH(QList<int>, selected);
    QFETCH(QString, answer);
    QFETCH(bool, restoreAll);

    start(QStringLiteral("User"));
    select(selected);
    QByteArray expected;
    if (answer == QLatin1String("Yes")) {
        if (restoreAll) {
            expected = "$AllDefaultOut!";
        } else {
            // Built in the scene's order. If that order is 9, 2, 5, the bytes are
            // "$9DefaultOut!$2DefaultOut!$5DefaultOut!".
            for (int port : sceneSelectionOrder())
                expected += "$" + QByteArray::number(port) + "DefaultOut!";
        }
    }
    MessageBoxCounter boxes;
    ModalAnswerer answerer;
    answerer.answerWith(ModalAnswerer::clickButton(answer));
    QVERIFY(menuOn(selected.first(), QStringLiteral("Factory Setting")).chosen);
    QVERIFY(answerer.answered());
    QVERIFY(answerer.seenText().contains(QStringLiteral("Will all output channels restore factory Settings?")));
    // Exactly one question box, whatever the number of outputs.
    QCOMPARE(boxes.shown, 1);
    QCOMPARE(received(expected.size()), expected);
    // Restoring factory settings is a device command and leaves the project unmodified.
    QVERIFY(!g_pProjectModified->any());
}

void TestSceneMatrixMenu::closeAll_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("view");
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<int>("previewAfter");
    // In view 0, a confirmed close also clears every output's preview input to 0.
    QTest::newRow("Yes in the matrix view") << "Yes" << 0 << QByteArray("All$.") << 0;
    // In view 1, the same bytes are sent but the preview inputs keep their value 4.
    QTest::newRow("Yes in the splice view") << "Yes" << 1 << QByteArray("All$.") << 4;
    // Cancel sends nothing and keeps the preview inputs.
    QTest::newRow("Cancel") << "Cancel" << 0 << QByteArray() << 4;
}

void TestSceneMatrixMenu::closeAll()
{
    QFETCH(QString, answer);
    QFETCH(int, view);
    QFETCH(QByteArray, sent);
    QFETCH(int, previewAfter);

    start(QStringLiteral("User"));
    g_pAppStatus->currentView = view;
    for (int port = 1; port <= 16; ++port)
        output(port)->previewInputPort = 4;
    // With every output selected, Close Port asks one question in a message box. dialogEntries
    // shows that a partial selection opens CDlgCloseOutput instead.
    select(range(1, 16));
    MessageBoxCounter boxes;
    ModalAnswerer answerer;
    answerer.answerWith(ModalAnswerer::clickButton(answer));
    QVERIFY(menuOn(7, QStringLiteral("Close Port")).chosen);
    QVERIFY(answerer.seenText().contains(QStringLiteral("Do yout want to close all channel？")));
    QCOMPARE(boxes.shown, 1);
    QCOMPARE(received(sent.size()), sent);
    for (int port = 1; port <= 16; ++port)
        QCOMPARE(output(port)->previewInputPort, previewAfter);
    // The project counts as modified only when the close was sent.
    QCOMPARE(g_pProjectModified->outputsModified, !sent.isEmpty());
}

void TestSceneMatrixMenu::closeAllButOneInPartsOfFifteen()
{
    // All ports except port 1 are selected (287 of 288), so the close goes through the
    // CDlgCloseOutput list dialog, one table row per output.
    start(QStringLiteral("User"), 288);
    // In send mode 2 the close is sent as "0R" commands listing ports.
    g_nSendMode = 2;
    select(range(2, 288));
    QByteArray expected;
    QList<int> ports = range(2, 288);
    // At most 15 ports per command, in ascending order. For 287 ports that is 19 full commands
    // plus one of 2, hence 20 'R's below.
    for (int start = 0; start < ports.size(); start += 15) {
        QByteArrayList numbers;
        for (int port : ports.mid(start, 15))
            numbers << QByteArray::number(port);
        expected += "0R" + numbers.join(',') + '.';
    }
    QString seenClass;
    int rows = 0;
    ModalAnswerer answerer;
    answerer.answerWith([&](QWidget *dialog) {
        seenClass = QString::fromLatin1(dialog->metaObject()->className());
        rows = dialog->findChild<QTableWidget *>()->rowCount();
        ModalAnswerer::clickButton(QStringLiteral("Yes"))(dialog);
    });
    QVERIFY(menuOn(100, QStringLiteral("Close Port")).chosen);
    QCOMPARE(seenClass, QStringLiteral("CDlgCloseOutput"));
    QCOMPARE(rows, 287);
    const QByteArray bytes = received(expected.size());
    QCOMPARE(bytes.count('R'), 20);
    QCOMPARE(bytes, expected);
}

// ---- Groups ----------------------------------------------------------------------------

void TestSceneMatrixMenu::newGroup()
{
    start(QStringLiteral("User"));
    // Starts on tab 0 so the switch to the group tab at the end is visible.
    m_fixture->widget().getTabWidget()->setCurrentIndex(0);
    select({6, 2, 4});
    ModalAnswerer answerer;
    answerer.answerWith(nameGroup(QStringLiteral("Lobby")));
    QVERIFY(menuOn(6, QStringLiteral("New Group")).chosen);
    QVERIFY(answerer.answered());

    const QList<CSaveOutputGroupItemData *> made = groups();
    QCOMPARE(made.size(), 1);
    QCOMPARE(made.first()->m_strName, QStringLiteral("Lobby"));
    // Stored sorted, although the selection was 6, 2, 4.
    QCOMPARE(made.first()->m_listOutPort, QList<int>({2, 4, 6}));
    QCOMPARE(tree()->topLevelItemCount(), 1);
    QVERIFY(g_pProjectModified->outputsModified);
    QVERIFY(g_pProjectModified->groupsModified);
    QCOMPARE(m_fixture->widget().getTabWidget()->currentIndex(), 1);
    // Every member takes the group's current and preview colours.
    for (int port : {2, 4, 6}) {
        QCOMPARE(output(port)->currentColor, made.first()->m_colorCurrent);
        QCOMPARE(output(port)->previewColor, made.first()->m_colorPreview);
    }
    // A freshly drawn group colour has every channel above 0 and is opaque.
    for (const QColor &colour : {made.first()->m_colorCurrent, made.first()->m_colorPreview}) {
        QVERIFY(colour.red() > 0 && colour.green() > 0 && colour.blue() > 0);
        QCOMPARE(colour.alpha(), 255);
    }
    // Output 3 is outside the group and keeps the default colour (199, 221, 235).
    QCOMPARE(output(3)->currentColor, QColor(199, 221, 235));
    // Making a group is local to the project and sends nothing to the device.
    QVERIFY(received().isEmpty());
}

void TestSceneMatrixMenu::newGroupNeedsTwoOutputs()
{
    start(QStringLiteral("User"));
    select({3});
    ModalAnswerer answerer;
    answerer.answerWith(ModalAnswerer::clickButton(QStringLiteral("Yes")));
    // With only one output, the entry shows a message instead of the naming dialog. No group is
    // made and nothing is marked modified.
    QVERIFY(menuOn(3, QStringLiteral("New Group")).chosen);
    QVERIFY(answerer.seenText().contains(
        QStringLiteral("New partition number must be greater than one, please choose again!")));
    QVERIFY(groups().isEmpty());
    QVERIFY(!g_pProjectModified->any());
}

void TestSceneMatrixMenu::groupLinkage_data()
{
    QTest::addColumn<Groups>("before");
    QTest::addColumn<QList<int>>("selected");
    // Groups are listed in store order, and the merged group is appended last.
    QTest::addColumn<Groups>("after");   // in store order, the merged group last
    QTest::addColumn<QString>("answer");

    QTest::newRow("outputs 3 and 11 merge P {2,3} and Q {11,12}")
        << Groups{{2, 3}, {11, 12}} << QList<int>{3, 11} << Groups{{2, 3, 11, 12}} << "Yes";
    // Port 2 pulls group {1, 2} into the merge. Group {5, 6} is not touched, and port 9 joins as a
    // lone output.
    QTest::newRow("outputs 2 and 9: A {1,2} goes, B {5,6} stays")
        << Groups{{1, 2}, {5, 6}} << QList<int>{2, 9} << Groups{{5, 6}, {1, 2, 9}} << "Yes";
    // Port 1 takes in {1, 2}. {2, 7} shares port 2 with it and is merged too, giving {1, 2, 4, 7}.
    // {14, 15} stays.
    QTest::newRow("a group reached through an earlier one goes too")
        << Groups{{1, 2}, {2, 7}, {14, 15}} << QList<int>{1, 4} << Groups{{14, 15}, {1, 2, 4, 7}} << "Yes";
    QTest::newRow("Cancel changes nothing")
        << Groups{{2, 3}, {11, 12}} << QList<int>{3, 11} << Groups{{2, 3}, {11, 12}} << "Cancel";
}

void TestSceneMatrixMenu::groupLinkage()
{
    QFETCH(Groups, before);
    QFETCH(QList<int>, selected);
    QFETCH(Groups, after);
    QFETCH(QString, answer);

    start(QStringLiteral("User"));
    for (const QList<int> &members : before)
        addGroup(QStringLiteral("Group%1").arg(members.first()), members);
    select(selected);
    // The naming answerer is armed only inside the question's action, after Yes is clicked, so it
    // answers the naming dialog that follows and nothing else. After Cancel it stays unarmed and
    // reports no answer.
    ModalAnswerer naming;
    ModalAnswerer question;
    question.answerWith([&](QWidget *box) {
        ModalAnswerer::clickButton(answer)(box);
        naming.answerWith(nameGroup(QStringLiteral("Merged")));
    });
    QVERIFY(menuOn(selected.first(), QStringLiteral("Group Linkage")).chosen);
    QVERIFY(question.seenText().contains(QStringLiteral("Merge partitions, delete overlapping partitions")));
    QCOMPARE(naming.answered(), answer == QLatin1String("Yes"));

    Groups members;
    for (const CSaveOutputGroupItemData *group : groups())
        members << group->m_listOutPort;
    QCOMPARE(members, after);
    QCOMPARE(tree()->topLevelItemCount(), after.size());
    if (answer != QLatin1String("Yes")) {
        QVERIFY(!g_pProjectModified->any());
        return;
    }
    const CSaveOutputGroupItemData *merged = groups().last();
    QCOMPARE(merged->m_strName, QStringLiteral("Merged"));
    // After a merge, the selection becomes exactly the merged group's ports.
    QCOMPARE(selectedPorts(), merged->m_listOutPort);
    for (int port : merged->m_listOutPort)
        QCOMPARE(output(port)->currentColor, merged->m_colorCurrent);
    // The merged group gets a newly drawn colour rather than one inherited from the groups it
    // replaced.
    QVERIFY(merged->m_colorCurrent != QColor(10, 20, 30));
    QVERIFY(g_pProjectModified->outputsModified && g_pProjectModified->groupsModified);
    QCOMPARE(m_fixture->widget().getTabWidget()->currentIndex(), 1);
}

void TestSceneMatrixMenu::groupColoursNeverHoldZero()
{
    // Every seed the time of day can give, for both colours of a group.
    for (uint seed = 0; seed < 60000 + 100; ++seed) {
        const QColor colour = CSceneMatrix::drawGroupColor(seed);
        // Reports the first failing seed with its colour as ARGB hex.
        if (colour.red() == 0 || colour.green() == 0 || colour.blue() == 0 || colour.alpha() != 255)
            QFAIL(qPrintable(QStringLiteral("seed %1 draws %2").arg(seed).arg(colour.name(QColor::HexArgb))));
    }
    // The same seed always draws the same colour. Two seeds 100 apart draw different colours.
    QCOMPARE(CSceneMatrix::drawGroupColor(1234), CSceneMatrix::drawGroupColor(1234));
    QVERIFY(CSceneMatrix::drawGroupColor(1234) != CSceneMatrix::drawGroupColor(1334));
}

void TestSceneMatrixMenu::fontOverWholeGroups()
{
    start(QStringLiteral("User"));
    addGroup(QStringLiteral("Lobby"), {3, 8});
    // Port 8 belongs to group {3, 8} and port 12 to no group.
    select({8, 12});
    ModalAnswerer answerer;
    answerer.answerWith([](QWidget *dialog) {
        dialog->findChild<QAbstractButton *>(QStringLiteral("m_pBtnBold"))->click();
        ModalAnswerer::clickObject(QStringLiteral("m_pBtnYes"))(dialog);
    });
    QVERIFY(menuOn(8, QStringLiteral("Font Setting")).chosen);
    QVERIFY(answerer.answered());
    // Because port 8 was selected, the font spreads to the whole group: port 3 is set bold too and
    // added to the selection.
    QCOMPARE(selectedPorts(), QList<int>({3, 8, 12}));
    for (int port : {3, 8, 12}) {
        QVERIFY(output(port)->textFormat);
        QCOMPARE(output(port)->textFormat->fontWeight(), int(QFont::Bold));
        QVERIFY(output(port)->font.bold());
    }
    // An output neither selected nor grouped keeps its font.
    QVERIFY(!output(5)->font.bold());
    // Each output holds its own format.
    QVERIFY(output(3)->textFormat != output(8)->textFormat);
    QVERIFY(g_pProjectModified->outputsModified);
}

void TestSceneMatrixMenu::backgroundColourRecoloursTouchedGroups_data()
{
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<bool>("groupRecoloured");
    // Selecting part of a group is enough for the group's stored colours to change.
    QTest::newRow("some members: the group takes the colours") << QList<int>{3} << true;
    QTest::newRow("the whole group: the group takes the colours") << QList<int>{3, 8} << true;
    QTest::newRow("the whole group and another output") << QList<int>{8, 3, 5} << true;
    // Port 5 is outside the group, so the group keeps (10, 20, 30).
    QTest::newRow("outside the group: the group keeps its colours") << QList<int>{5} << false;
}

void TestSceneMatrixMenu::backgroundColourRecoloursTouchedGroups()
{
    QFETCH(QList<int>, selected);
    QFETCH(bool, groupRecoloured);

    start(QStringLiteral("User"));
    addGroup(QStringLiteral("Lobby"), {3, 8});
    select(selected);
    ModalAnswerer answerer;
    answerer.answerWith([](QWidget *dialog) {
        // Every spin box in the dialog is set to 77, so the resulting current colour is (77, 77,
        // 77).
        const QList<QSpinBox *> spins = dialog->findChildren<QSpinBox *>();
        for (QSpinBox *spin : spins)
            spin->setValue(77);
        ModalAnswerer::clickObject(QStringLiteral("m_pBtnYes"))(dialog);
    });
    QVERIFY(menuOn(selected.first(), QStringLiteral("Background Color Setting")).chosen);
    QVERIFY(answerer.answered());
    const QList<int> recoloured = groupRecoloured ? QList<int>{3, 8} : QList<int>{};
    // Both the group members (when touched) and the selected outputs turn grey and end up
    // selected.
    for (int port : recoloured + selected) {
        QCOMPARE(output(port)->currentColor, QColor(77, 77, 77));
        QVERIFY(cell(port)->isSelected());
    }
    // Output 4 is neither selected nor grouped, so it keeps the default colour.
    QCOMPARE(output(4)->currentColor, QColor(199, 221, 235));
    // The group's stored colour follows whether the selection touched the group.
    QCOMPARE(groups().first()->m_colorCurrent == QColor(77, 77, 77), groupRecoloured);
    QVERIFY(g_pProjectModified->outputsModified);
}

// A group recoloured whole keeps its new colour: a click on it in the group
// tree gives its cells the group's colour, and the project stores it.
void TestSceneMatrixMenu::wholeGroupRecolourSurvivesClickAndSave()
{
    start(QStringLiteral("User"));
    addGroup(QStringLiteral("G"), {1, 2});
    for (int port : {1, 2}) {
        output(port)->currentColor = QColor(10, 20, 30);
        output(port)->previewColor = QColor(40, 50, 60);
    }
    // Both flags are set by hand so the save writes groups and outputs alike.
    g_pProjectModified->groupsModified = true;
    g_pProjectModified->outputsModified = true;
    QVERIFY(m_fixture->widget().saveProject());
    // #0a141e is (10, 20, 30) written as hex, the group's fixed addGroup colour.
    QCOMPARE(sqlite3Text(g_strProjectFile, QStringLiteral("SELECT cgi_Name || '|' || cgi_CurColor FROM CGroupItem")),
             QStringLiteral("G|#0a141e"));
    select({1, 2});
    ModalAnswerer answerer;
    answerer.answerWith([](QWidget *dialog) {
        // Only the three current-colour spin boxes are set, to red (200, 0, 0).
        const QList<int> red = {200, 0, 0};
        const char *const channels[] = {"R", "G", "B"};
        for (int c = 0; c < 3; ++c)
            dialog->findChild<QSpinBox *>(QStringLiteral("m_pSpinCur") + QLatin1String(channels[c]))
                ->setValue(red.at(c));
        ModalAnswerer::clickObject(QStringLiteral("m_pBtnYes"))(dialog);
    });
    QVERIFY(menuOn(1, QStringLiteral("Background Color Setting")).chosen);
    QVERIFY(answerer.answered());

    QTreeWidgetItem *group = g_pSaveOutputGroup->m_listGroupItem.first();
    const QRect at = tree()->visualItemRect(group);
    QVERIFY(at.isValid());
    // Clicking the group item reapplies the group's colour to its cells. This only keeps them red
    // if the recolour also updated the group's own colour.
    QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, at.center());
    QCOMPARE(tree()->currentItem(), group);
    for (int port : {1, 2}) {
        QCOMPARE(output(port)->currentColor, QColor(200, 0, 0));
        QVERIFY(cell(port)->isSelected());
    }
    QCOMPARE(groups().first()->m_colorCurrent, QColor(200, 0, 0));
    // Whatever the save rewrites, the group's rows included.
    g_pProjectModified->groupsModified = true;
    QVERIFY(m_fixture->widget().saveProject());
    // #c80000 is (200, 0, 0). The group row and both output rows hold it after the second save.
    QCOMPARE(sqlite3Text(g_strProjectFile, QStringLiteral("SELECT cgi_Name || '|' || cgi_CurColor FROM CGroupItem")),
             QStringLiteral("G|#c80000"));
    QCOMPARE(sqlite3Text(g_strProjectFile, QStringLiteral("SELECT COUNT(*) FROM COutMatrix WHERE "
                                                          "com_PortOut IN (1, 2) AND com_CurColor = '#c80000'")),
             QStringLiteral("2"));
}

// ---- Preview inputs, names, audio ------------------------------------------------------

void TestSceneMatrixMenu::previewEntries()
{
    start(QStringLiteral("User"));
    g_pAppStatus->planPreviewMode = true;
    // By port: 2 previews input 3, 4 previews input 5, 5 previews input 3, and every other port
    // previews input 0.
    const QList<int> previews = {0, 3, 0, 5, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int port = 1; port <= 16; ++port)
        output(port)->previewInputPort = previews.at(port - 1);
    select({5, 2, 4, 9});
    QVERIFY(menuOn(5, QStringLiteral("Switch Preview Signal")).chosen);
    // One V command per preview input, listing its outputs. Input 3 gives "3V2,5." (6 bytes) and
    // input 5 gives "5V4." (4 bytes), 10 in all. Port 9 previews input 0 and is left out.
    QCOMPARE(received(10), QByteArray("3V2,5.5V4."));
    // Switching the preview only sends to the device and leaves the project unmodified.
    QVERIFY(!g_pProjectModified->outputsModified);

    QVERIFY(menuOn(5, QStringLiteral("Cancel Preview Signal")).chosen);
    // Cancel clears the preview input of each selected output and marks outputs modified.
    for (int port : {2, 4, 5})
        QCOMPARE(output(port)->previewInputPort, 0);
    QCOMPARE(output(1)->previewInputPort, 0);
    QVERIFY(g_pProjectModified->outputsModified);
    // The peer's buffer was not cleared in between, so the same bytes mean Cancel sent nothing
    // more.
    QCOMPARE(received(), QByteArray("3V2,5.5V4."));
}

void TestSceneMatrixMenu::rename_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("nameAfter");
    QTest::newRow("a new name for every selected output") << "Hall" << "Hall";
    // An empty name changes no output and marks nothing modified.
    QTest::newRow("an empty name changes nothing") << "" << "Output5";
}

void TestSceneMatrixMenu::rename()
{
    QFETCH(QString, typed);
    QFETCH(QString, nameAfter);
    start(QStringLiteral("User"));
    select({5, 6});
    // The dialog shows the name of the first output in scene order.
    const QString firstName = QStringLiteral("Output%1").arg(sceneSelectionOrder().first());
    QString shownName;
    ModalAnswerer answerer;
    answerer.answerWith([&](QWidget *dialog) {
        auto *edit = dialog->findChild<QLineEdit *>();
        shownName = edit->text();
        edit->setText(typed);
        ModalAnswerer::clickObject(QStringLiteral("m_pBtnOK"))(dialog);
        // With an empty name the dialog stays open after OK, so Cancel closes it.
        if (dialog->isVisible())
            ModalAnswerer::clickObject(QStringLiteral("m_pBtnCancel"))(dialog);
    });
    QVERIFY(menuOn(5, QStringLiteral("Rename")).chosen);
    QVERIFY(answerer.answered());
    QCOMPARE(shownName, firstName);
    QCOMPARE(output(5)->name, nameAfter);
    // A typed name goes to every selected output. Port 7, not selected, keeps its name.
    QCOMPARE(output(6)->name, typed.isEmpty() ? QStringLiteral("Output6") : nameAfter);
    QCOMPARE(output(7)->name, QStringLiteral("Output7"));
    QCOMPARE(g_pProjectModified->outputsModified, !typed.isEmpty());
}

void TestSceneMatrixMenu::audio_data()
{
    QTest::addColumn<int>("stateBefore");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("stateAfter");
    QTest::addColumn<QByteArray>("sent");
    // State 1 is on and 2 is off, as the checked rows in menuRows show.
    QTest::newRow("off") << 1 << "Audio Off" << 2 << QByteArray("$5AudioOff!");
    QTest::newRow("on") << 2 << "Audio On" << 1 << QByteArray("$5AudioOn!");
    // Choosing Audio On when audio is already on still sends the command.
    QTest::newRow("on again") << 1 << "Audio On" << 1 << QByteArray("$5AudioOn!");
}

void TestSceneMatrixMenu::audio()
{
    QFETCH(int, stateBefore);
    QFETCH(QString, entry);
    QFETCH(int, stateAfter);
    QFETCH(QByteArray, sent);

    // The port scan's record is the cell's own: both follow.
    start(QStringLiteral("Guest"));
    output(5)->audioState = stateBefore;
    auto *scanned = new CDataMatrixOutput;
    scanned->audioState = stateBefore;
    // Registers a second record for port 5 in the usable-port manager. The command must update it
    // as well as the cell's own record.
    g_pUsablePortMgr->setOutputPort(5, scanned);
    select({5});
    QVERIFY(menuOn(5, entry).chosen);
    QCOMPARE(received(sent.size()), sent);
    QCOMPARE(output(5)->audioState, stateAfter);
    QCOMPARE(scanned->audioState, stateAfter);
    // The test owns the record: it removes it from the manager's map and then deletes it, so the
    // manager keeps no pointer to it.
    g_pUsablePortMgr->outputs.remove(5);
    delete scanned;
}

// ---- Entries that open dialogs -------------------------------------------------------------

void TestSceneMatrixMenu::dialogEntries_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<int>("cardType");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("dialogClass");
    // The text is matched anywhere in what the dialog shows.
    QTest::addColumn<QString>("shownText");   // a text the dialog shows; empty: none checked
    QTest::addColumn<QByteArray>("sent");     // what opening the dialog sends

    // A Guest may open Property. One output opens CDlgOutputProperty.
    QTest::newRow("property of one output") << "Guest" << QList<int>{4} << 5 << "Property"
                                           << "CDlgOutputProperty" << "" << QByteArray();
    // Two outputs open CDlgMultiOutputProperty instead.
    QTest::newRow("property of several outputs") << "Guest" << QList<int>{4, 2} << 5 << "Property"
                                                << "CDlgMultiOutputProperty" << "" << QByteArray();
    QTest::newRow("HDBaseT card, one output") << "User" << QList<int>{7} << 8 << "HDBaset setting"
                                             << "CDlgHDBasetSetting" << "(Output7)" << QByteArray();
    QTest::newRow("EDID copy") << "User" << QList<int>{7} << 6 << "Copy EDID To..." << "CDlgEDIDCopy" << ""
                               << QByteArray();
    QTest::newRow("close some outputs") << "User" << QList<int>{7, 3} << 5 << "Close Port"
                                       << "CDlgCloseOutput" << "Close the video port below:" << QByteArray();
    QTest::newRow("signal adjust of a multi-format output")
        << "User" << QList<int>{9} << 20 << "Signal Adjust" << "CDlgOutputSignalAdjust" << "[OUT]Output9"
        << QByteArray("SetVGAOut9.");
}

void TestSceneMatrixMenu::dialogEntries()
{
    QFETCH(QString, user);
    QFETCH(QList<int>, selected);
    QFETCH(int, cardType);
    QFETCH(QString, entry);
    QFETCH(QString, dialogClass);
    QFETCH(QString, shownText);
    QFETCH(QByteArray, sent);

    start(user);
    for (int port : selected)
        output(port)->cardType = cardType;
    select(selected);
    QString seenClass;
    ModalAnswerer answerer;
    answerer.answerWith([&](QWidget *dialog) {
        seenClass = QString::fromLatin1(dialog->metaObject()->className());
        // Closing at once ends the dialog's modal loop, so only what the dialog did on opening is
        // checked.
        dialog->close();
    });
    QVERIFY(menuOn(selected.first(), entry).chosen);
    QCOMPARE(seenClass, dialogClass);
    if (!shownText.isEmpty())
        QVERIFY2(answerer.seenText().contains(shownText), qPrintable(answerer.seenText()));
    QCOMPARE(received(sent.size()), sent);
}

void TestSceneMatrixMenu::ipCardDialogShownForOutput()
{
    start(QStringLiteral("User"));
    // Card 16 is the card that offers IP Card Setting, as the not-connected row of menuRows shows.
    output(6)->cardType = 16;
    select({6});
    // The dialog already exists in the main window and is opened without a modal loop, so no
    // ModalAnswerer is needed and its state is read directly.
    CDlgIpCardSetting *dialog = m_fixture->widget().getIpCardSettingDialog();
    QVERIFY(dialog);
    QVERIFY(menuOn(6, QStringLiteral("IP Card Setting")).chosen);
    QVERIFY(dialog->isVisible());
    QVERIFY(!dialog->isModal());
    // The dialog is tied to the clicked output, port 6, with port kind 1.
    QCOMPARE(dialog->port(), 6);
    QCOMPARE(dialog->m_nPortKind, 1);
    // Closed so the visible dialog does not carry into the next test.
    dialog->close();
}

// Creates the application and runs every private slot. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestSceneMatrixMenu)
#include "tst_scenematrixmenu.moc"
