// The input tree: port items after a scan and in place of an empty project,
// icons, look-ups, drag payloads, input rights and the no-signal filter.

#include "helper_inputs.h"

#include "app/cappstatus.h"
#include "app/cdatainput.h"
#include "app/configkeys.h"
#include "app/cprojectmodified.h"
#include "app/ctreewidgetsignalmgr.h"
#include "app/globals.h"
#include "inputs/ctreewidgetsignal.h"

#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QtTest>

namespace {

// Collects the column-0 text of the top-level items in row order.
QStringList texts(const CTreeWidgetSignal &tree)
{
    QStringList result;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        result.append(tree.topLevelItem(i)->text(0));
    return result;
}

// Walks the manager's item list rather than the tree rows, so the result follows that list's
// order, skipping hidden items and giving each port as a decimal string.
QStringList visiblePorts(const CTreeWidgetSignal &tree)
{
    QStringList ports;
    for (QTreeWidgetItem *item : g_pTreeWidgetSignalMgr->items) {
        if (!item->isHidden())
            ports.append(QString::number(g_pTreeWidgetSignalMgr->getInput(item)->port));
    }
    return ports;
}

// A tree of scanned inputs: port, card type, resolution, name.
struct ScannedInput
{
    int port;
    QString resolution;
    QString name;
};

// Clears the tree, creates one scanned record per entry with card type 5 and the given name, then
// overrides its resolution; the hideNoVideo rows rely on "noinput" meaning no signal. Items are
// built for the ports in the listed order, so list position becomes row.
void scanInto(CTreeWidgetSignal &tree, const QList<ScannedInput> &inputs)
{
    tree.removeAllInputItems();
    QList<int> ports;
    for (const ScannedInput &s : inputs) {
        CDataInput *input = InputTreeFixture::scanInput(s.port, 5, s.name);
        input->resolution = s.resolution;
        ports.append(s.port);
    }
    tree.createInputItems(ports);
}

// The tree's payload builder, open to a list of items in any order.
class PayloadTree : public CTreeWidgetSignal
{
public:
    using CTreeWidgetSignal::mimeData;
};

// Counts the drags the tree would start (the drag itself would block the test).
class DragCountingTree : public CTreeWidgetSignal
{
public:
    // Number of times the view asked to start a drag.
    int starts = 0;

protected:
    // Replaces QAbstractItemView::startDrag, so no blocking QDrag::exec runs and only the decision
    // to start is counted.
    void startDrag(Qt::DropActions) override { ++starts; }
};

// Column-0 model indexes in the given row order, which may differ from tree order.
QModelIndexList indexesOf(const CTreeWidgetSignal &tree, const QList<int> &rows)
{
    QModelIndexList indexes;
    for (int row : rows)
        indexes.append(tree.model()->index(row, 0));
    return indexes;
}

} // namespace

class TestTreeWidgetSignal : public QObject
{
    Q_OBJECT
private slots:
    void signalTypeIcon_data();
    void signalTypeIcon();
    void emptyProjectGivesPlaceholders();
    void portScanBuildsItems();
    void ipChannelItem();
    void lookups();
    void dragPayload_data();
    void dragPayload();
    void dragStartsOnlyFromPortItems_data();
    void dragStartsOnlyFromPortItems();
    void doubleClickNeitherExpandsNorEdits();
    void treeIsNoDropTarget();
    void inputLimit_data();
    void inputLimit();
    void hideNoVideo_data();
    void hideNoVideo();
    void hideNoVideoOnEmptyTreeWritesNothing();
    void treeGoneLeavesNoBinding();
};

// Signal adds "_On" to the family image, so 20 with a signal gives VGA_On.png while 4 without one
// gives VGA.png. Several card types share a family, such as 8 and 27 for HDBaseT. The custom types
// 0, 13, 15, 16 and 23 give Custom.png with or without a signal.
void TestTreeWidgetSignal::signalTypeIcon_data()
{
    QTest::addColumn<int>("cardType");
    QTest::addColumn<bool>("signal");
    QTest::addColumn<QString>("icon");
    const QString folder = QStringLiteral(":/newImages/signalType/");
    QTest::newRow("VGA 4") << 4 << false << folder + "VGA.png";
    QTest::newRow("VGA 20 with signal") << 20 << true << folder + "VGA_On.png";
    QTest::newRow("HDMI 18") << 18 << true << folder + "HDMI_On.png";
    QTest::newRow("DVI-D 14") << 14 << false << folder + "DVI-D.png";
    QTest::newRow("SDI 29") << 29 << true << folder + "SDI_On.png";
    QTest::newRow("HDBaseT 8") << 8 << false << folder + "HDBaseT.png";
    QTest::newRow("HDBaseT 27 with signal") << 27 << true << folder + "HDBaseT_On.png";
    QTest::newRow("YUV 21") << 21 << false << folder + "YUV.png";
    QTest::newRow("YC 10") << 10 << true << folder + "YC_On.png";
    QTest::newRow("CV 24") << 24 << true << folder + "CV_On.png";
    QTest::newRow("Fiber 26") << 26 << false << folder + "Fiber.png";
    QTest::newRow("DVI-I 19") << 19 << true << folder + "DVI-I_On.png";
    QTest::newRow("RJ45 28") << 28 << false << folder + "RJ45.png";
    QTest::newRow("IP 30") << 30 << true << folder + "IP_On.png";
    for (int custom : {0, 13, 15, 16, 23}) {
        QTest::addRow("custom %d", custom) << custom << false << folder + "Custom.png";
        QTest::addRow("custom %d with signal", custom) << custom << true << folder + "Custom.png";
    }
}

void TestTreeWidgetSignal::signalTypeIcon()
{
    QFETCH(int, cardType);
    QFETCH(bool, signal);
    QFETCH(QString, icon);
    InputTreeFixture f;
    QCOMPARE(CTreeWidgetSignal::getSignalTypeIcon(cardType, signal), icon);
    // The path must also exist in the resource bundle; on failure the message names the missing
    // image.
    QVERIFY2(QFile::exists(icon), qPrintable(icon));
}

// An empty project yields kDefaultInputCount placeholders, 16 here. Item n reads "[n]Inputn" and
// maps to a record with port n, default MCU and FPGA versions and no signal. Building them also
// marks the inputs as modified.
void TestTreeWidgetSignal::emptyProjectGivesPlaceholders()
{
    InputTreeFixture f;
    const auto tree = f.makeTree();

    QCOMPARE(tree->topLevelItemCount(), CTreeWidgetSignal::kDefaultInputCount);
    QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("[1]Input1"));
    QCOMPARE(tree->topLevelItem(15)->text(0), QStringLiteral("[16]Input16"));
    QCOMPARE(g_pTreeWidgetSignalMgr->items.size(), 16);
    const CDataInput *third = g_pTreeWidgetSignalMgr->getInput(tree->topLevelItem(2));
    QVERIFY(third);
    QCOMPARE(third->port, 3);
    QCOMPARE(third->name, QStringLiteral("[3]Input3"));
    QCOMPARE(third->mcuVersion, QStringLiteral("MCUVer 1.0"));
    QCOMPARE(third->fpgaVersion, QStringLiteral("FPGAVer 1.0"));
    QVERIFY(!third->hasSignal());
    QVERIFY(g_pProjectModified->inputsModified);
    QCOMPARE(tree->getInputPorts().size(), 16);
}

void TestTreeWidgetSignal::portScanBuildsItems()
{
    InputTreeFixture f;
    const auto tree = f.makeTree();
    tree->removeAllInputItems();
    // The flag is cleared first, so the later check proves that createInputItems itself sets it.
    g_pProjectModified->clear();
    InputTreeFixture::scanInput(5);
    CDataInput *seven = InputTreeFixture::scanInput(7);
    seven->textColor = Qt::red;
    // Collects every sigTotalItem emission; the single emission expected holds only the ports that
    // got items, {5, 7}.
    QList<QVector<int>> sent;
    QObject::connect(tree.get(), &CTreeWidgetSignal::sigTotalItem,
                     [&sent](QVector<int> &ports) { sent.append(ports); });

    // Port 0 and port 9 (no record) get no item.
    tree->createInputItems({0, 5, 9, 7});

    QCOMPARE(texts(*tree), QStringList({"[5]Input5", "[7]Input7"}));
    QVERIFY(g_pProjectModified->inputsModified);
    QCOMPARE(sent, QList<QVector<int>>({{5, 7}}));
    QCOMPARE(g_pTreeWidgetSignalMgr->getInputByPort(7), seven);
    QCOMPARE(seven->port, 7);
    // The record's text colour becomes the item's foreground, and a non-IP card leaves the item's
    // UserRole data empty.
    QCOMPARE(tree->topLevelItem(1)->foreground(0).color(), QColor(Qt::red));
    QVERIFY(tree->topLevelItem(0)->data(0, Qt::UserRole).isNull());

    // A name the operator gave survives the next rebuild.
    tree->removeAllInputItems();
    InputTreeFixture::scanInput(5, 5, QStringLiteral("Camera hall"));
    tree->createInputItems({5});
    QCOMPARE(texts(*tree), QStringList({"Camera hall"}));
}

// An IP card type marks column 0 with "ipchannel" and stores the port under UserRole in
// kPortColumn.
void TestTreeWidgetSignal::ipChannelItem()
{
    InputTreeFixture f;
    const auto tree = f.makeTree();
    tree->removeAllInputItems();
    InputTreeFixture::scanInput(3, CTreeWidgetSignal::kIpCardType);
    tree->createInputItems({3});

    const QTreeWidgetItem *item = tree->topLevelItem(0);
    QCOMPARE(item->data(0, Qt::UserRole).toString(), QStringLiteral("ipchannel"));
    QCOMPARE(item->data(CTreeWidgetSignal::kPortColumn, Qt::UserRole).toInt(), 3);
}

void TestTreeWidgetSignal::lookups()
{
    InputTreeFixture f;
    const auto tree = f.makeTree();
    // The placeholder tree has no current item, so the current port is 0.
    QCOMPARE(tree->getCurrentPort(), 0);
    scanInto(*tree, {{4, "noinput", "Cam"}, {9, "1920x1080", QString()}});
    // Row 1's text is blanked, yet the look-up by port still answers "[9]Input9", while
    // getInputNames skips the blank item and lists only "Cam".
    tree->topLevelItem(1)->setText(0, QString());

    QCOMPARE(tree->getFirstInputPort(), 4);
    QCOMPARE(tree->getInputNameByPort(4), QStringLiteral("Cam"));
    QCOMPARE(tree->getInputNameByPort(9), QStringLiteral("[9]Input9"));
    // Port 0 and port 5 have no item, so both give an empty name.
    QCOMPARE(tree->getInputNameByPort(0), QString());
    QCOMPARE(tree->getInputNameByPort(5), QString());
    QCOMPARE(tree->getInputNames(), QStringList({"Cam"}));
    QCOMPARE(tree->getInputPorts(), QStringList({"4", "9"}));
    tree->setCurrentItem(tree->topLevelItem(1));
    QCOMPARE(tree->getCurrentPort(), 9);
    tree->removeAllInputItems();
    // With no items left, the first port falls back to 0.
    QCOMPARE(tree->getFirstInputPort(), 0);
}

// Rows are 0 "AB" port 3, 1 "Cam" port 12 and 2 "Hall" port 8, with row 1 current. At level 2 a
// single drag carries the current item: dragging row 0 still yields "Cam". Levels 0 and 1 produce
// no data at all. Three items produce a data object with no format.
void TestTreeWidgetSignal::dragPayload_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QList<int>>("draggedRows");
    QTest::addColumn<bool>("produced");
    QTest::addColumn<QStringList>("formats");
    QTest::addColumn<QByteArray>("bytes");
    // The tree: ports 12 "Cam" (current, row 1), 3 "AB" (row 0), 8 "Hall" (row 2).
    // 00 00 00 0C, 00 00 00 06, then "Cam" in UTF-16 big-endian.
    const QByteArray cam = QByteArray::fromHex("0000000C" "00000006" "00430061006D");
    // By the same layout, "AB" gives port 3 and a 4-byte name, and "Hall" gives port 8 and an
    // 8-byte name.
    const QByteArray ab = QByteArray::fromHex("00000003" "00000004" "00410042");
    QTest::newRow("one item, level 2: the current item")
        << 2 << QList<int>{0} << true << QStringList{CTreeWidgetSignal::kMimeOneInput}
        << cam;
    QTest::newRow("one item, level 3")
        << 3 << QList<int>{1} << true << QStringList{CTreeWidgetSignal::kMimeOneInput}
        << cam;
    QTest::newRow("level 0: no drag") << 0 << QList<int>{1} << false << QStringList() << QByteArray();
    QTest::newRow("level 1: no drag") << 1 << QList<int>{1} << false << QStringList() << QByteArray();
    // Two items go in tree order (top to bottom), whatever order the list holds.
    const QByteArray hall = QByteArray::fromHex("00000008" "00000008" "00480061006C006C");
    QTest::newRow("two items, upper first")
        << 2 << QList<int>{0, 1} << true << QStringList{CTreeWidgetSignal::kMimeTwoInputs}
        << ab + cam;
    QTest::newRow("two items, lower first")
        << 2 << QList<int>{1, 0} << true << QStringList{CTreeWidgetSignal::kMimeTwoInputs}
        << ab + cam;
    QTest::newRow("two items apart, lower first")
        << 2 << QList<int>{2, 0} << true << QStringList{CTreeWidgetSignal::kMimeTwoInputs}
        << ab + hall;
    QTest::newRow("three items: no format")
        << 2 << QList<int>{0, 1, 2} << true << QStringList() << QByteArray();
}

// Each row is checked twice, through the tree's mimeData with items in row order and through the
// model with indexes, and both must agree.
void TestTreeWidgetSignal::dragPayload()
{
    QFETCH(int, level);
    QFETCH(QList<int>, draggedRows);
    QFETCH(bool, produced);
    QFETCH(QStringList, formats);
    QFETCH(QByteArray, bytes);
    InputTreeFixture f;
    PayloadTree tree;
    scanInto(tree, {{3, "noinput", "AB"}, {12, "noinput", "Cam"}, {8, "noinput", "Hall"}});
    tree.setCurrentItem(tree.topLevelItem(1));
    // The level is set after the items are built, so only the payload building sees it.
    f.setUserLevel(level);
    QList<QTreeWidgetItem *> items;
    for (int row : draggedRows)
        items.append(tree.topLevelItem(row));

    // The items in the order of the row, and what a drag start asks of the
    // tree's model (which orders them by itself).
    std::unique_ptr<QMimeData> data(tree.mimeData(items));
    // The returned QMimeData belongs to the caller, so unique_ptr frees it.
    std::unique_ptr<QMimeData> viaModel(tree.model()->mimeData(indexesOf(tree, draggedRows)));

    QCOMPARE(bool(data), produced);
    QCOMPARE(bool(viaModel), produced);
    if (!data)
        return;
    QCOMPARE(data->formats(), formats);
    QCOMPARE(viaModel->formats(), formats);
    if (!formats.isEmpty()) {
        QCOMPARE(data->data(formats.first()).toHex(), bytes.toHex());
        QCOMPARE(viaModel->data(formats.first()).toHex(), bytes.toHex());
    }
}

// Row 0 stays a plain port item, row 1 gets a camera child, and "camera" presses that child.
void TestTreeWidgetSignal::dragStartsOnlyFromPortItems_data()
{
    QTest::addColumn<QString>("pressed");
    QTest::addColumn<int>("starts");
    QTest::newRow("port item") << "port" << 1;
    QTest::newRow("port item with a camera list") << "channel" << 1;
    QTest::newRow("camera entry") << "camera" << 0;
}

void TestTreeWidgetSignal::dragStartsOnlyFromPortItems()
{
    QFETCH(QString, pressed);
    QFETCH(int, starts);
    InputTreeFixture f;
    // A tree built in an empty project fills itself with placeholders, so rows 0 and 1 exist
    // without makeTree.
    DragCountingTree tree;
    QTreeWidgetItem *port = tree.topLevelItem(0);
    QTreeWidgetItem *channel = tree.topLevelItem(1);
    QTreeWidgetItem *camera = new QTreeWidgetItem(channel, QStringList(QStringLiteral("camera")));
    channel->setExpanded(true);
    // The tree is shown and exposed so that visualItemRect gives real geometry and the mouse
    // events land on the item.
    tree.resize(200, 400);
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    QTreeWidgetItem *item = pressed == "port" ? port : pressed == "channel" ? channel : camera;

    const QPoint from = tree.visualItemRect(item).center();
    QTest::mousePress(tree.viewport(), Qt::LeftButton, Qt::NoModifier, from);
    QCOMPARE(tree.currentItem(), item);
    // Three moves of 15 px each, 45 px in all, each reporting the left button as held, so the view
    // sees a press followed by dragging motion.
    for (int step = 1; step <= 3; ++step) {
        QMouseEvent move(QEvent::MouseMove, from + QPoint(0, 15 * step), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(tree.viewport(), &move);
    }
    QTest::mouseRelease(tree.viewport(), Qt::LeftButton, Qt::NoModifier, from + QPoint(0, 45));

    // A press on a port item starts exactly one drag, whether or not it has children, while a
    // camera entry starts none.
    QCOMPARE(tree.starts, starts);
}

void TestTreeWidgetSignal::doubleClickNeitherExpandsNorEdits()
{
    InputTreeFixture f;
    const auto tree = f.makeTree();
    // The item is made editable and given a collapsed child, so a double-click that expanded it or
    // opened an editor would show.
    f.setUserLevel(3);
    QTreeWidgetItem *port = tree->topLevelItem(0);
    port->setFlags(port->flags() | Qt::ItemIsEditable);
    new QTreeWidgetItem(port, QStringList(QStringLiteral("camera")));
    port->setExpanded(false);
    tree->resize(200, 400);
    tree->show();
    QVERIFY(QTest::qWaitForWindowExposed(tree.get()));

    const QPoint at = tree->visualItemRect(port).center();
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);

    QVERIFY(!port->isExpanded());
    // An open editor would be a QLineEdit under the viewport.
    QVERIFY(!tree->viewport()->findChild<QLineEdit *>());
}

// Both the drag-enter and the drop carry the one-input format, both are refused, and the 16
// placeholders remain.
void TestTreeWidgetSignal::treeIsNoDropTarget()
{
    InputTreeFixture f;
    const auto tree = f.makeTree();
    QMimeData data;
    data.setData(CTreeWidgetSignal::kMimeOneInput, QByteArray(8, '\0'));
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tree->viewport(), &enter);
    QVERIFY(!enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tree->viewport(), &drop);
    QVERIFY(!drop.isAccepted());
    QCOMPARE(tree->topLevelItemCount(), 16);
}

// "first" is applied before "limit". An empty list keeps the earlier limit, and a list holding one
// empty entry hides every port. Matching compares text exactly, so "01" and " 2" match no port and
// only "4" shows.
void TestTreeWidgetSignal::inputLimit_data()
{
    QTest::addColumn<QStringList>("first");    // applied before
    QTest::addColumn<QStringList>("limit");
    QTest::addColumn<QStringList>("visible");
    QTest::addColumn<QStringList>("kept");
    QTest::newRow("ports 1 and 3") << QStringList() << QStringList{"1", "3"}
                                   << QStringList{"1", "3"} << QStringList{"1", "3"};
    QTest::newRow("empty list changes nothing") << QStringList{"2"} << QStringList()
                                                << QStringList{"2"} << QStringList{"2"};
    QTest::newRow("one empty entry hides all") << QStringList() << QStringList{""}
                                               << QStringList() << QStringList{""};
    QTest::newRow("text match only") << QStringList() << QStringList{"01", " 2", "4"}
                                     << QStringList{"4"} << QStringList{"01", " 2", "4"};
}

void TestTreeWidgetSignal::inputLimit()
{
    QFETCH(QStringList, first);
    QFETCH(QStringList, limit);
    QFETCH(QStringList, visible);
    QFETCH(QStringList, kept);
    InputTreeFixture f;
    const auto tree = f.makeTree();
    scanInto(*tree, {{1, "noinput", ""}, {2, "noinput", ""}, {3, "noinput", ""}, {4, "noinput", ""}});
    tree->setInputLimit(first);

    tree->setInputLimit(limit);

    QCOMPARE(visiblePorts(*tree), visible);
    QCOMPARE(tree->inputLimit(), kept);
}

// Ports 1 and 3 have a resolution and 2 and 4 read "noinput". Level 3 ignores the allowed list,
// level 2 shows only allowed ports, and hiding further drops ports without signal.
void TestTreeWidgetSignal::hideNoVideo_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QStringList>("allowed");
    QTest::addColumn<bool>("hide");
    QTest::addColumn<QStringList>("visible");
    // Ports 1 and 3 have a signal, 2 and 4 not.
    const QStringList all{"1", "2", "3", "4"};
    QTest::newRow("off, administrator: all") << 3 << QStringList{"1"} << false << all;
    QTest::newRow("off, user: the allowed") << 2 << QStringList{"2", "3"} << false << QStringList{"2", "3"};
    QTest::newRow("on, administrator: with signal") << 3 << QStringList() << true << QStringList{"1", "3"};
    QTest::newRow("on, user: allowed with signal") << 2 << QStringList{"2", "3"} << true << QStringList{"3"};
}

void TestTreeWidgetSignal::hideNoVideo()
{
    QFETCH(int, level);
    QFETCH(QStringList, allowed);
    QFETCH(bool, hide);
    QFETCH(QStringList, visible);
    InputTreeFixture f;
    const auto tree = f.makeTree();
    scanInto(*tree, {{1, "1920x1080", ""}, {2, "noinput", ""}, {3, "1280x720", ""}, {4, "noinput", ""}});
    // The limit is set before the level, so the level decides whether it applies.
    tree->setInputLimit(allowed);
    f.setUserLevel(level);

    tree->sl_ForbiddenAllNoVideo(hide);

    QCOMPARE(visiblePorts(*tree), visible);
    // The slot updates the application status and writes the choice to the config, whichever way
    // it goes.
    QCOMPARE(g_pAppStatus->hideNoVideoInputs, hide);
    QCOMPARE(f.folder().readConfig(ConfigKey::InputTreeHideNoVideo).toBool(), hide);
    QVERIFY(f.folder().hasConfig(ConfigKey::InputTreeHideNoVideo));
}

// On an empty tree the slot writes no config file and leaves the hide flag off.
void TestTreeWidgetSignal::hideNoVideoOnEmptyTreeWritesNothing()
{
    InputTreeFixture f;
    const auto tree = f.makeTree();
    tree->removeAllInputItems();

    tree->sl_ForbiddenAllNoVideo(true);

    QVERIFY(!QFile::exists(f.folder().configPath()));
    QVERIFY(!g_pAppStatus->hideNoVideoInputs);
}

// Destroying the tree empties the manager's item list and its item-to-input map, so no pointer to
// a deleted item is left behind.
void TestTreeWidgetSignal::treeGoneLeavesNoBinding()
{
    InputTreeFixture f;
    auto tree = f.makeTree();
    QCOMPARE(g_pTreeWidgetSignalMgr->items.size(), 16);
    tree.reset();
    QVERIFY(g_pTreeWidgetSignalMgr->items.isEmpty());
    QVERIFY(g_pTreeWidgetSignalMgr->inputByItem.isEmpty());
}

QTEST_MAIN(TestTreeWidgetSignal)
#include "tst_treewidgetsignal.moc"
