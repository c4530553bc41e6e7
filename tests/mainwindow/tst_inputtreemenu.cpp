// The input tree's context menu in the main window: the full, folder and
// camera menus with their enable rules, rename of the selected inputs (menu
// and F2) with the preview panel told, the factory setting, and the edit
// level below which only Property and the filter act. Bytes are read at a
// loopback peer.

#include "helper_mainwindow.h"

#include "app/cappstatus.h"
#include "app/cdatainput.h"
#include "app/cprojectmodified.h"
#include "app/ctreewidgetsignalmgr.h"
#include "app/cusableportmgr.h"
#include "app/globals.h"
#include "contextmenu.h"
#include "devicepeer.h"
#include "inputs/cameralistitems.h"
#include "inputs/ctreewidgetsignal.h"
#include "link/cbasehost.h"
#include "link/ctcpclient.h"
#include "mainwindow/widget.h"
#include "modalanswerer.h"
#include "preview/cvideopreviewwidget.h"

#include <QHostAddress>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// Port and card type of the inputs the tests build.
const QList<QPair<int, int>> kInputs = {{2, 5}, {3, 5}, {5, 16}, {8, 8}, {14, 27}};

// The entries that every input's menu begins with, in order; an empty string is an entry with no
// text, which the tests skip when they check enable states. The per-card rows in menus_data append
// their own tail to this list.
const QStringList kHead = {"Rename", "Property", "Signal adjust", "Color setting", "",
                           "Input signal charactor setting", "", "Hide all no-video input"};

} // namespace

class TestInputTreeMenu : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void menus_data();
    void menus();
    void rename_data();
    void rename();
    void factorySetting_data();
    void factorySetting();
    void belowEditLevel();
    void colourCancelled();

private:
    // Logs in as userType with the same ports as kInputs, rebuilds the tree from kInputs, and
    // hangs folder "Hall" with camera "Gate" under IP input 5. It then shows the window. init
    // calls it with "Administrators", and belowEditLevel calls it again with no user type, which
    // replaces m_folder and m_camera.
    void build(const QString &userType);
    QTreeWidgetItem *item(int port) const { return g_pTreeWidgetSignalMgr->getItemByPort(port); }
    QPoint pointOf(QTreeWidgetItem *target) const { return m_tree->visualItemRect(target).center(); }
    // The first port becomes the current item, and the menu is later opened at it; every listed
    // port ends up selected. For example, {8, 2} makes 8 current with 2 also selected.
    void select(const QList<int> &ports);
    // Pumps events for waitMs, then hands over and clears what the peer has received, so each call
    // sees only the bytes sent since the previous call.
    QByteArray sent(int waitMs = 120);

    std::unique_ptr<MainWindowFixture> m_fixture;
    std::unique_ptr<DevicePeer> m_peer;
    // The link the host writes through. It is connected to the loopback peer in init, and bytes
    // from menu actions arrive at m_peer.
    std::unique_ptr<CTcpClient> m_client;
    CTreeWidgetSignal *m_tree = nullptr;
    // The folder and camera children made by build under input 5. They are rebuilt on every build
    // call.
    QTreeWidgetItem *m_folder = nullptr;
    QTreeWidgetItem *m_camera = nullptr;
};

void TestInputTreeMenu::init()
{
    m_fixture = std::make_unique<MainWindowFixture>(QString());   // source texts
    m_peer = std::make_unique<DevicePeer>();
    m_client = std::make_unique<CTcpClient>();
    m_client->socket->connectToHost(QHostAddress::LocalHost, m_peer->port());
    // Both ends must be connected before the host is given this client; otherwise sent() could
    // miss the first bytes.
    QVERIFY(m_client->socket->waitForConnected(3000) && m_peer->waitForClient());
    g_pBaseHost->setTcpClient(m_client.get());
    m_tree = m_fixture->widget().getSignalTree();
    build(QStringLiteral("Administrators"));
}

void TestInputTreeMenu::cleanup()
{
    // The host is detached first, so it is not left holding the client that the next line
    // destroys.
    g_pBaseHost->setTcpClient(nullptr);
    m_client.reset();
    m_peer.reset();
    m_fixture.reset();
}

void TestInputTreeMenu::build(const QString &userType)
{
    // The third argument lists the ports of kInputs: 2, 3, 5, 8 and 14.
    m_fixture->login(userType, QString(), QStringLiteral("2,3,5,8,14"), QString());
    m_tree->removeAllInputItems();
    g_pUsablePortMgr->clear();
    QList<int> ports;
    for (const auto &entry : kInputs) {
        auto *input = new CDataInput;
        input->cardType = entry.second;
        g_pUsablePortMgr->inputPorts.append(entry.first);
        g_pUsablePortMgr->setInputPort(entry.first, input);
        ports << entry.first;
    }
    m_tree->createInputItems(ports);
    // Only input 5 (card 16, the IP card) gets a folder and a camera beneath it. Both are expanded
    // below so that pointOf finds them on screen.
    m_folder = CameraListItems::createChild(item(5), CameraListItems::kFolderTag);
    CameraListItems::setFolder(m_folder, QStringLiteral("Hall"));
    m_camera = CameraListItems::createChild(m_folder, CameraListItems::kCameraTag);
    CameraListItems::setCamera(m_camera, {"Gate", "10.0.0.5", "", "", "", "", "", ""});
    item(5)->setExpanded(true);
    m_folder->setExpanded(true);
    // Cleared after building, so inputsModified reflects only the action the test itself takes.
    g_pProjectModified->clear();
    m_fixture->widget().show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_fixture->widget()));
}

void TestInputTreeMenu::select(const QList<int> &ports)
{
    m_tree->clearSelection();
    m_tree->setCurrentItem(item(ports.first()));
    for (int port : ports)
        item(port)->setSelected(true);
}

QByteArray TestInputTreeMenu::sent(int waitMs)
{
    DevicePeer::pump(waitMs);
    const QByteArray bytes = m_peer->received();
    m_peer->clearReceived();
    return bytes;
}

void TestInputTreeMenu::menus_data()
{
    QTest::addColumn<QString>("under");      // "camera", "folder", an input port, or "space"
    QTest::addColumn<bool>("hideAll");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("disabled");

    QTest::newRow("camera") << "camera" << false << QStringList{"Active camera", "Delete camera"} << QStringList();
    QTest::newRow("folder") << "folder" << false << QStringList{"Add group", "Add camera", "Delete camera"}
                            << QStringList();
    QTest::newRow("IP input 5") << "5" << false
                                << kHead + QStringList{"", "IP card setting", "Add group", "Add camera", "",
                                                       "Factory setting"}
                                << QStringList{"Signal adjust"};
    QTest::newRow("HDMI input 3") << "3" << false << kHead + QStringList{"HDMI setting", "", "Factory setting"}
                                  << QStringList{"Signal adjust"};
    QTest::newRow("HDBaseT input 8") << "8" << false
                                     << kHead + QStringList{"HDBaset setting", "", "Factory setting"}
                                     << QStringList{"Signal adjust"};
    QTest::newRow("card 27 input 14") << "14" << false << kHead + QStringList{"", "Factory setting"}
                                      << QStringList();
    // On empty space a menu comes only when every input is hidden. It is then the full input menu,
    // with its first four entries turned off. With the inputs shown, no menu opens at all.
    QTest::newRow("empty space, every input hidden")
        << "space" << true << kHead + QStringList{"", "Factory setting"}
        << QStringList{"Rename", "Property", "Signal adjust", "Color setting"};
    QTest::newRow("empty space, inputs shown") << "space" << false << QStringList() << QStringList();
}

void TestInputTreeMenu::menus()
{
    QFETCH(QString, under);
    QFETCH(bool, hideAll);
    QFETCH(QStringList, entries);
    QFETCH(QStringList, disabled);
    QTreeWidgetItem *target = under == QLatin1String("camera") ? m_camera
        : under == QLatin1String("folder")                      ? m_folder
        : under == QLatin1String("space")                       ? nullptr
                                                                : item(under.toInt());
    // The current input when the menu opens on empty space: port 14.
    m_tree->setCurrentItem(target ? target : item(14));
    if (hideAll) {
        for (QTreeWidgetItem *input : g_pTreeWidgetSignalMgr->items)
            input->setHidden(true);
    }
    // Five pixels in from the bottom-left of the viewport. The next line proves that no item lies
    // there, so the click really lands on empty space.
    const QPoint at = target ? pointOf(target) : QPoint(5, m_tree->viewport()->height() - 5);
    QVERIFY(target || !m_tree->itemAt(at));
    const ContextMenuRun run = chooseFromContextMenu(m_tree, QString(), at);
    // An empty entry list means that no menu is expected.
    QCOMPARE(run.menuSeen, !entries.isEmpty());
    QCOMPARE(run.entries, entries);
    for (int i = 0; i < run.entries.size(); ++i) {
        if (run.entries.at(i).isEmpty())
            continue;
        // Each entry that has text must be enabled exactly when the row does not list it as
        // disabled.
        QCOMPARE(run.enabled.at(i), !disabled.contains(run.entries.at(i)));
    }
    // Only the input menus, which begin with Rename, carry the F2 shortcut on their first entry.
    // The camera menu and the folder menu are recognised by their own entries and skipped.
    if (!entries.isEmpty() && !entries.contains(QStringLiteral("Active camera"))
        && !entries.contains(QStringLiteral("Add group")))
        QCOMPARE(run.shortcuts.at(0), QStringLiteral("F2"));
}

void TestInputTreeMenu::rename_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::addColumn<QString>("name");
    QTest::newRow("menu") << false << "Desk";
    QTest::newRow("F2") << true << "Desk";
    QTest::newRow("cancelled") << false << "";
}

void TestInputTreeMenu::rename()
{
    QFETCH(bool, byKey);
    QFETCH(QString, name);
    // Input 3 becomes current and 14 is also selected, so one answer renames both.
    select({3, 14});
    const QStringList before = {item(3)->text(0), item(14)->text(0)};
    QSignalSpy told(m_fixture->widget().getVideoPreviewWidget(), &CVideoPreviewWidget::si_ReName);
    ModalAnswerer answerer;
    QString offered;
    // Records the name the dialog offers. An empty row name presses Cancel; any other name is
    // typed in and confirmed with OK.
    answerer.answerWith([&](QWidget *dialog) {
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("m_pLineEditName"));
        offered = edit->text();
        if (name.isEmpty()) {
            dialog->findChild<QPushButton *>(QStringLiteral("m_pBtnCancel"))->click();
            return;
        }
        edit->setText(name);
        dialog->findChild<QPushButton *>(QStringLiteral("m_pBtnOK"))->click();
    });
    if (byKey)
        QTest::keyClick(m_tree, Qt::Key_F2);
    else
        QVERIFY(chooseFromContextMenu(m_tree, QStringLiteral("Rename"), pointOf(item(3))).chosen);
    QVERIFY(answerer.answered());
    QCOMPARE(offered, QStringLiteral("Input3"));   // the text after "]"
    if (name.isEmpty()) {
        QCOMPARE(QStringList({item(3)->text(0), item(14)->text(0)}), before);
        QCOMPARE(told.count(), 0);
        QVERIFY(!g_pProjectModified->inputsModified);
        return;
    }
    // Each item keeps its own port prefix: "[3]" and "[14]" each get "Desk" after them.
    QCOMPARE(item(3)->text(0), QStringLiteral("[3]Desk"));
    QCOMPARE(item(14)->text(0), QStringLiteral("[14]Desk"));
    QCOMPARE(g_pTreeWidgetSignalMgr->getInputByPort(14)->name, QStringLiteral("Desk"));
    // The preview is told once per renamed input, in selection order, with the port as the first
    // argument.
    QCOMPARE(told.count(), 2);
    QCOMPARE(QList<uint>({told.at(0).at(0).toUInt(), told.at(1).at(0).toUInt()}), QList<uint>({3, 14}));
    QVERIFY(g_pProjectModified->inputsModified);
}

void TestInputTreeMenu::factorySetting_data()
{
    QTest::addColumn<QList<int>>("ports");
    QTest::addColumn<QByteArray>("bytes");
    // Bytes go out in selection order, one message per port. The third row shows that selecting
    // all five inputs sends the single message "$AllDefaultIn!" instead.
    QTest::newRow("8 then 2") << QList<int>{8, 2} << QByteArray("$8DefaultIn!$2DefaultIn!");
    QTest::newRow("2 then 8") << QList<int>{2, 8} << QByteArray("$2DefaultIn!$8DefaultIn!");
    QTest::newRow("every input") << QList<int>{2, 3, 5, 8, 14} << QByteArray("$AllDefaultIn!");
}

void TestInputTreeMenu::factorySetting()
{
    QFETCH(QList<int>, ports);
    QFETCH(QByteArray, bytes);
    select(ports);
    ModalAnswerer noQuestion;
    // Any dialog that appears is dismissed with Escape. The check after the action proves that
    // none came, so the command is sent without asking.
    noQuestion.answerWith(ModalAnswerer::pressKey(Qt::Key_Escape), 300);
    QVERIFY(chooseFromContextMenu(m_tree, QStringLiteral("Factory setting"), pointOf(item(ports.first()))).chosen);
    QCOMPARE(sent(), bytes);
    QVERIFY(!noQuestion.answered());
}

void TestInputTreeMenu::belowEditLevel()
{
    build(QString());   // no user type: level 0
    QCOMPARE(m_fixture->widget().getUserLevel(), 0);
    select({3});
    const ContextMenuRun run = chooseFromContextMenu(m_tree, QString(), pointOf(item(3)));
    QStringList enabled;
    for (int i = 0; i < run.entries.size(); ++i) {
        if (run.enabled.at(i) && !run.entries.at(i).isEmpty())
            enabled << run.entries.at(i);
    }
    // Below the edit level, only Property and the hide entry stay enabled on an input's menu.
    QCOMPARE(enabled, QStringList({"Property", "Hide all no-video input"}));
    // The camera's menu still opens, but both of its entries are off.
    QCOMPARE(chooseFromContextMenu(m_tree, QString(), pointOf(m_camera)).enabled, QList<bool>({false, false}));

    // Neither F2 nor a slot reached another way acts.
    ModalAnswerer answerer;
    answerer.answerWith(ModalAnswerer::pressKey(Qt::Key_Escape), 300);
    QTest::keyClick(m_tree, Qt::Key_F2);
    // The slots are called directly as well, which shows that they guard themselves and do not
    // rely only on the menu's enable states.
    m_tree->sl_DefaultIn();
    m_tree->sl_SetTextColor();
    QVERIFY(!answerer.answered());
    // Nothing reached the peer, and the next line shows that the name did not change.
    QCOMPARE(sent(), QByteArray());
    QCOMPARE(item(3)->text(0), QStringLiteral("[3]Input3"));
}

void TestInputTreeMenu::colourCancelled()
{
    select({3, 14});
    const QColor before = item(3)->foreground(0).color();
    ModalAnswerer answerer;
    // Escape closes the colour dialog without choosing a colour. The checks below expect no change
    // in colour and no modified flag.
    answerer.answerWith(ModalAnswerer::pressKey(Qt::Key_Escape));
    QVERIFY(chooseFromContextMenu(m_tree, QStringLiteral("Color setting"), pointOf(item(3))).chosen);
    QVERIFY(answerer.answered());
    QCOMPARE(item(3)->foreground(0).color(), before);
    QVERIFY(!g_pProjectModified->inputsModified);
}

QTEST_MAIN(TestInputTreeMenu)
#include "tst_inputtreemenu.moc"
