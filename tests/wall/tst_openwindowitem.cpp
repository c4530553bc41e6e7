// One open window on wall 1 (4 × 4 screens of 1280 × 720 pixels, title
// scale s = 1280 / 1200): its painting, the pointer regions and title
// buttons, the window menu and its rights, copy and paste, closing one
// window and all windows at a device on this machine.

#include "helper_wall.h"

#include "app/cappstatus.h"
#include "app/cdatainput.h"
#include "app/ctreewidgetsignalmgr.h"
#include "app/cprojectmodified.h"
#include "app/globals.h"
#include "fontawesome/fontawesomehelp.h"
#include "wall/citemopenwindow.h"
#include "wall/citemopenwindowmgr.h"
#include "wall/copenwindowchild.h"
#include "wall/copenwindowchildmgr.h"
#include "wall/csceneopenwindow.h"
#include "wall/wallneighbours.h"

#include <QMenu>
#include <QTreeWidgetItem>
#include <QPainter>
#include <QtTest>

#include <memory>

namespace {

// Title decorations scale by s ≈ 1.0667. The title strip and each title-button square are 25s ≈
// 26.67 scene units, and int(25 * s) = 26 is the pixel size used by the checks below.
const double s = 1280.0 / 1200.0;

// An input known to the input registry while it lives.
class KnownInput
{
public:
    // Makes the global input registry if none exists yet, then files a new input under this
    // object's own tree item and adds the item to the list. The item's address is the key for
    // both.
    KnownInput(int port, const QString &name)
    {
        if (!g_pTreeWidgetSignalMgr)
            g_pTreeWidgetSignalMgr = new CTreeWidgetSignalMgr;
        auto *input = new CDataInput;
        input->port = port;
        input->name = name;
        g_pTreeWidgetSignalMgr->setInput(&m_item, input);
        g_pTreeWidgetSignalMgr->items << &m_item;
    }
    // Removes the item from the list and then its input, so the port is unknown again once the
    // object goes out of scope.
    ~KnownInput()
    {
        g_pTreeWidgetSignalMgr->removeItem(&m_item);
        g_pTreeWidgetSignalMgr->removeInput(&m_item);
    }

private:
    // Its address is the key in the registry, so the input stays registered exactly as long as
    // this member lives.
    QTreeWidgetItem m_item;
};

// Black pixels (text) in an area of an image.
int blackPixels(const QImage &image, const QRect &area)
{
    int black = 0;
    // Counts opaque black only: render fills the image with transparent first, so pixels that are
    // never painted can't match. Both bounds are inclusive, as QRect's right() and bottom() are.
    for (int x = area.left(); x <= area.right(); ++x)
        for (int y = area.top(); y <= area.bottom(); ++y)
            black += image.pixel(x, y) == qRgb(0, 0, 0);
    return black;
}

// The menu's entries by text, separators left out.
QMap<QString, QAction *> entries(QMenu *menu)
{
    QMap<QString, QAction *> map;
    // Entries with the same text would overwrite each other, so a map size of 15 means 15 distinct
    // texts.
    for (QAction *action : menu->actions())
        if (!action->isSeparator())
            map.insert(action->text(), action);
    return map;
}

} // namespace

// Each case builds a fresh wall fixture with wall 1 on show. Windows are opened through the shared
// helper, and the commands the device receives are read back through sent().
class TestOpenWindowItem : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void newWindowDefaults();
    void titleButtonsShownByWidth_data();
    void titleButtonsShownByWidth();
    void videoAreaAndInputName();
    void inputNameShown_data();
    void inputNameShown();
    void hoverRegions_data();
    void hoverRegions();
    void menuEntriesFollowLockAndLevel_data();
    void menuEntriesFollowLockAndLevel();
    void pasteNeedsCopiedInput();
    void closeLastWindowClearsCounts();
    void closeMiddleWindowKeepsLayersDense();
    void closeNeedsEditLevel();
    void closeAllAsksFirst_data();
    void closeAllAsksFirst();
    void lockToggles();
    void maximizeRefusedByLimits();
    void screenshot();

private:
    // The input is set after the window exists; a window the wall refuses gives null, and no input
    // is set.
    CItemOpenWindow *open(const QRectF &rect, int input = 5)
    {
        CItemOpenWindow *window = openWindow(m_wall->mgr, m_wall->scene, WallFixture::kWall, rect);
        if (window)
            window->m_nInputPort = input;
        return window;
    }
    // Image pixel (x, y) shows the scene point area.topLeft() + (x, y), one pixel per scene unit.
    QImage render(const QRectF &area);
    // Window commands that arrive within 150 ms.
    QStringList sent() { return windowCommands(m_wall->device->receivedAfter(150)); }

    std::unique_ptr<WallFixture> m_wall;
};

void TestOpenWindowItem::initTestCase()
{
    // The resources and the icon font must be loaded before any window paints its title-button
    // glyphs.
    Q_INIT_RESOURCE(corvexa);
    Q_INIT_RESOURCE(fontawesome);
    initFontAwesome();
}

void TestOpenWindowItem::init()
{
    m_wall = std::make_unique<WallFixture>();
    QVERIFY(m_wall->ok);
    // Clears the project's modified flags, so the wallsModified checks see only this case's
    // changes.
    g_pProjectModified->clear();
}

void TestOpenWindowItem::cleanup()
{
    m_wall.reset();
}

QImage TestOpenWindowItem::render(const QRectF &area)
{
    // toSize rounds the area's size: a width of 200s (213.33) gives a 213-pixel image.
    QImage image(area.size().toSize(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    m_wall->scene->render(&painter, QRectF(QPointF(0, 0), area.size()), area);
    return image;
}

void TestOpenWindowItem::newWindowDefaults()
{
    CItemOpenWindow window;
    QCOMPARE(window.boundingRect(), QRectF(0, 0, 253, 159));
    QCOMPARE(window.m_color.alpha(), 170);
    QVERIFY(window.m_color.red() < 255 && window.m_color.green() < 255
            && window.m_color.blue() < 255);
    QCOMPARE(window.m_nHoverRegion, int(CItemOpenWindow::Body));
    QCOMPARE(window.m_nHoverButton, int(CItemOpenWindow::NoButton));
    QCOMPARE(window.m_nNoLiveVideo, 1);
    QVERIFY(!(window.flags() & QGraphicsItem::ItemIsMovable));
    QVERIFY(window.acceptHoverEvents());
    QVERIFY(window.acceptDrops());
    // Outside any scene there is nothing to take a scale from, so the decoration scale is 0.
    QCOMPARE(window.decorationScale(), 0.0);   // in no scene
}

void TestOpenWindowItem::titleButtonsShownByWidth_data()
{
    QTest::addColumn<double>("width");   // multiples of s
    QTest::addColumn<int>("buttons");
    // Each button needs a whole 25s square. At 60s (64) the squares from the right start at 37 and
    // 10; the third would start at -16, so only two buttons show.
    QTest::newRow("40s: Close only") << 40.0 << 1;
    QTest::newRow("60s: Close and Reducing down") << 60.0 << 2;
    QTest::newRow("90s: three") << 90.0 << 3;
    QTest::newRow("110s: all four") << 110.0 << 4;
}

void TestOpenWindowItem::titleButtonsShownByWidth()
{
    QFETCH(double, width);
    QFETCH(int, buttons);
    const QRectF rect(0, 0, width * s, 159);
    CItemOpenWindow *window = open(rect);
    QVERIFY(window);
    const QImage image = render(rect);
    // The glyphs are white on the light-grey title strip, one per square of
    // 25s from the right edge.
    for (int i = 1; i <= 4; ++i) {
        // Square i starts at width - 25s × i, and a negative start is clamped to 0 so a partly
        // hidden square is still scanned. For 90s = 96 the starts are 69, 42, 16 and -10, which
        // becomes 0.
        const int left = int(rect.width() - 25 * s * i);
        int white = 0;
        for (int x = qMax(0, left); x < left + int(25 * s); ++x)
            for (int y = 1; y < int(25 * s); ++y)
                white += image.pixel(x, y) == qRgb(255, 255, 255);
        // A square must hold white exactly when its index is within the expected count; the
        // failure message names the square.
        QVERIFY2((white > 0) == (i <= buttons), qPrintable(QString::number(i)));
    }
}

void TestOpenWindowItem::videoAreaAndInputName()
{
    const QRectF tall(0, 0, 300, 159);
    CItemOpenWindow *window = open(tall);
    QVERIFY(window);
    // Alpha 170 matches the default, so the blend below is that of a normal window.
    window->m_color = QColor(10, 200, 30, 170);
    const QImage image = render(tall);
    // Below the title strip the window shows its translucent colour over
    // its light-grey body.
    const QColor below = image.pixelColor(150, 100);
    // Expected green: (200 × 170 + 192 × 85) / 255 = 50320 / 255 ≈ 197, the colour over light grey
    // (192) with 85 = 255 - 170. A difference of up to 2 is allowed for rounding.
    QVERIFY2(qAbs(below.green() - (200 * 170 + 192 * 85) / 255) <= 2,
             qPrintable(below.name()));
    // (150, 10) lies inside the 26-pixel title strip, which is plain light grey.
    QCOMPARE(image.pixelColor(150, 10), QColor(Qt::lightGray));
}

void TestOpenWindowItem::inputNameShown_data()
{
    QTest::addColumn<int>("input");
    QTest::addColumn<double>("height");
    QTest::addColumn<bool>("shown");
    QTest::newRow("known input") << 5 << 159.0 << true;
    QTest::newRow("input 0") << 0 << 159.0 << false;
    QTest::newRow("unknown input") << 99 << 159.0 << false;   // the placeholder inputs are 1 to 16
    // 50s = 53.33 leaves 26.67 below the strip; 51s = 54.4 leaves 27.73, which is where the name
    // starts to show.
    QTest::newRow("50s high: no name") << 5 << 50 * s << false;
    QTest::newRow("51s high: name") << 5 << 51 * s << true;
}

void TestOpenWindowItem::inputNameShown()
{
    QFETCH(int, input);
    QFETCH(double, height);
    QFETCH(bool, shown);
    // Only input 5 is registered, as Camera; inputs 0 and 99 have no name to draw.
    KnownInput known(5, QStringLiteral("Camera"));
    const QRectF rect(0, 0, 300, height);
    CItemOpenWindow *window = open(rect, input);
    QVERIFY(window);
    // A near-white colour keeps the body light, so only text can be pure black.
    window->m_color = QColor(250, 250, 250, 170);
    const QImage image = render(rect);
    // Below the title strip, inside the outline.
    const QRect body(2, int(25 * s) + 2, 296, int(height - 25 * s) - 4);
    QCOMPARE(blackPixels(image, body) > 0, shown);
}

void TestOpenWindowItem::hoverRegions_data()
{
    // w = 200s ≈ 213.33. Points for edges and corners sit 2 units inside the window's border.
    const double w = 200 * s;
    const double h = 159;
    QTest::addColumn<QPointF>("at");   // item coordinates
    QTest::addColumn<int>("region");
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("tooltip");
    QTest::newRow("(2s, 2s): top-left corner") << QPointF(2, 2) << 5 << 4 << "";
    // (11, 11) is about 10s: inside the title strip, away from the edges and the buttons.
    QTest::newRow("(10s, 10s): title move") << QPointF(11, 11) << 8 << 4 << "";
    // The button test looks at the position only: the corner is also on Close.
    QTest::newRow("top-right corner") << QPointF(w - 2, 2) << 4 << 0 << "Close";
    QTest::newRow("bottom-right corner") << QPointF(w - 2, h - 2) << 6 << 4 << "";
    QTest::newRow("bottom-left corner") << QPointF(2, h - 2) << 7 << 4 << "";
    QTest::newRow("top edge") << QPointF(100, 2) << 2 << 4 << "";
    QTest::newRow("left edge") << QPointF(2, 100) << 0 << 4 << "";
    QTest::newRow("right edge") << QPointF(w - 2, 100) << 1 << 4 << "";
    QTest::newRow("bottom edge") << QPointF(100, h - 2) << 3 << 4 << "";
    QTest::newRow("body") << QPointF(100, 100) << 11 << 4 << "";
    // The button points lie 11, 37, 64 and 91 from the right edge, one in each 25s square
    // (0–26.67, 26.67–53.33, 53.33–80 and 80–106.67). y = 13 is halfway down the strip.
    QTest::newRow("Close at (w - 10s, 12s)") << QPointF(w - 11, 13) << 11 << 0 << "Close";
    QTest::newRow("Reducing down") << QPointF(w - 37, 13) << 11 << 2 << "Reducing down";
    QTest::newRow("MaximumSize") << QPointF(w - 64, 13) << 11 << 1 << "MaximumSize";
    QTest::newRow("Apply") << QPointF(w - 91, 13) << 11 << 3 << "Apply";
}

void TestOpenWindowItem::hoverRegions()
{
    QFETCH(QPointF, at);
    QFETCH(int, region);
    QFETCH(int, button);
    QFETCH(QString, tooltip);
    // At (400, 300), 213 × 159, the window leaves scene point (100, 100) outside it for the leave
    // check below.
    const QRectF rect(400, 300, 200 * s, 159);
    CItemOpenWindow *window = open(rect);
    QVERIFY(window);
    QWidget *port = m_wall->view->viewport();
    // The item point goes to scene and then to viewport pixels; the move is sent to the viewport,
    // as a real pointer move would be.
    const QPoint p = m_wall->view->mapFromScene(rect.topLeft() + at);
    QMouseEvent move(QEvent::MouseMove, p, port->mapToGlobal(p), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(port, &move);
    QCOMPARE(window->m_nHoverRegion, region);
    QCOMPARE(window->m_nHoverButton, button);
    render(rect);   // the tooltip follows the painted button
    QCOMPARE(window->toolTip(), tooltip);

    // Leaving clears the button and keeps the region.
    const QPoint outside = m_wall->view->mapFromScene(QPointF(100, 100));
    QMouseEvent away(QEvent::MouseMove, outside, port->mapToGlobal(outside), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(port, &away);
    QCOMPARE(window->m_nHoverButton, 4);
    QCOMPARE(window->m_nHoverRegion, region);
}

void TestOpenWindowItem::menuEntriesFollowLockAndLevel_data()
{
    QTest::addColumn<bool>("locked");
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("layers");
    QTest::addColumn<bool>("zoom");
    QTest::addColumn<bool>("close");
    QTest::newRow("unlocked, level 2") << false << 2 << true << true << true;
    QTest::newRow("unlocked, level 3") << false << 3 << true << true << true;
    QTest::newRow("locked, level 2") << true << 2 << false << false << true;
    QTest::newRow("unlocked, level 1") << false << 1 << true << false << false;
    QTest::newRow("locked, level 0") << true << 0 << false << false << false;
}

void TestOpenWindowItem::menuEntriesFollowLockAndLevel()
{
    QFETCH(bool, locked);
    QFETCH(int, level);
    QFETCH(bool, layers);
    QFETCH(bool, zoom);
    QFETCH(bool, close);
    // The user level comes from this lambda for the whole case. In these rows the zoom entries
    // need level 2 or more and no lock, the layer entries need only no lock, and both close
    // entries need level 2 or more whatever the lock.
    WallNeighbours::setUserLevelSource([level] { return level; });
    CItemOpenWindow *window = open(QRectF(0, 0, 200, 100));
    QVERIFY(window);
    window->setLatched(locked);
    std::unique_ptr<QMenu> menu(window->createContextMenu());
    const auto map = entries(menu.get());
    // 15 distinct texts: the 14 checked below and Paste.
    QCOMPARE(map.size(), 15);
    for (const char *text : {"The layer placed at the top", "The bottom of the layer set",
                             "The layer up", "The layer down"})
        QCOMPARE(map.value(text)->isEnabled(), layers);
    for (const char *text : {"Zoom into a single screen", "Zoom to the screen",
                             "To maximize to all screens",
                             "All Windows and scaling to a single screen"})
        QCOMPARE(map.value(text)->isEnabled(), zoom);
    QCOMPARE(map.value("Close")->isEnabled(), close);
    QCOMPARE(map.value("Close all layers")->isEnabled(), close);
    for (const char *text : {"The lock position", "Window Property", "Porperty", "Copy"})
        QVERIFY(map.value(text)->isEnabled());
    QVERIFY(map.value("The lock position")->isCheckable());
    QCOMPARE(map.value("The lock position")->isChecked(), locked);
    QVERIFY(!map.value("Paste")->isEnabled());
}

void TestOpenWindowItem::pasteNeedsCopiedInput()
{
    // IDs and layers follow the order of opening (1, 2, 3); the inputs are 0, 12 and 3.
    CItemOpenWindow *none = open(QRectF(0, 0, 200, 100), 0);
    CItemOpenWindow *source = open(QRectF(400, 0, 200, 100), 12);
    CItemOpenWindow *target = open(QRectF(800, 0, 200, 100), 3);
    QVERIFY(none && source && target);
    // Copying a window whose input is 0 leaves nothing to paste.
    none->sl_Copy();
    std::unique_ptr<QMenu> before(target->createContextMenu());
    QVERIFY(!entries(before.get()).value("Paste")->isEnabled());

    source->sl_Copy();
    std::unique_ptr<QMenu> after(target->createContextMenu());
    QAction *paste = entries(after.get()).value("Paste");
    QVERIFY(paste->isEnabled());
    // Paste sets the target's input and sends OPEN with the target's own ID and layer (3) and
    // input 12. Its 800, 200 and 100 become 3200, 800 and 400.
    paste->trigger();
    QCOMPARE(target->m_nInputPort, 12);
    QCOMPARE(sent(), QStringList{"OPEN1,3,12,3,3200,0,800,400"});
    QVERIFY(g_pProjectModified->wallsModified);
}

void TestOpenWindowItem::closeLastWindowClearsCounts()
{
    CItemOpenWindow *window = open(QRectF(100, 100, 400, 200));   // screens 1, 2, 5, 6
    QVERIFY(window);
    // A count left over from elsewhere: the empty wall zeroes every count.
    COpenWindowChildMgr::getInstance()->getChild(WallFixture::kWall, 16)->m_nItemCount = 3;
    // The spy counts 1 straight after trigger, so the item is deleted during the call rather than
    // later.
    QSignalSpy deleted(window, &QObject::destroyed);
    std::unique_ptr<QMenu> menu(window->createContextMenu());
    entries(menu.get()).value("Close")->trigger();
    QCOMPARE(deleted.count(), 1);
    // CLOSE carries the wall and the window ID.
    QCOMPARE(sent(), QStringList{"CLOSE1,1"});
    QVERIFY(m_wall->windows().isEmpty());
    QVERIFY(m_wall->scene->items().isEmpty());
    for (int index = 1; index <= 16; ++index)
        QCOMPARE(m_wall->countOn(index), 0);
    // The first slots of the ID and layer tables go back to 0 when the last window closes.
    QCOMPARE(m_wall->mgr->m_nWindowIds[0], 0);
    QCOMPARE(m_wall->mgr->m_nLayers[0], 0);
    QVERIFY(g_pProjectModified->wallsModified);
}

void TestOpenWindowItem::closeMiddleWindowKeepsLayersDense()
{
    CItemOpenWindow *bottom = open(QRectF(0, 0, 200, 100));
    CItemOpenWindow *middle = open(QRectF(0, 0, 200, 100));
    CItemOpenWindow *top = open(QRectF(0, 0, 200, 100));
    QVERIFY(bottom && middle && top);
    QCOMPARE(m_wall->countOn(1), 3);
    middle->closeWindow();
    QCOMPARE(sent(), QStringList{"CLOSE1,2"});
    // Layers 1, 2, 3 become 1, 2: the window above the closed one moves down one, and its z value
    // follows its layer.
    QCOMPARE(bottom->m_nLayer, 1);
    QCOMPARE(top->m_nLayer, 2);
    QCOMPARE(top->zValue(), 2.0);
    QCOMPARE(m_wall->windows(), (QList<CItemOpenWindow *>{bottom, top}));
    QCOMPARE(m_wall->countOn(1), 2);
    // The freed ID is the next one given.
    QCOMPARE(m_wall->mgr->takeWindowId(), 2);
}

void TestOpenWindowItem::closeNeedsEditLevel()
{
    // Level 1 is below what closing and zooming need, as the menu rows show.
    WallNeighbours::setUserLevelSource([] { return 1; });
    CItemOpenWindow *window = open(QRectF(0, 0, 200, 100));
    QVERIFY(window);
    // The counter would answer yes, so a count of 0 shows that no box was shown at all.
    MessageBoxCounter boxes(true);
    window->sl_Close();
    window->sl_CloseAllItem();
    window->sl_ZoomIntoAScreen();
    QCOMPARE(sent(), QStringList());
    QCOMPARE(boxes.count(), 0);
    QCOMPARE(m_wall->windows().size(), 1);
    // Zooming into a screen is refused too, and the rect stays as it was.
    QCOMPARE(window->windowRect(), QRectF(0, 0, 200, 100));
}

void TestOpenWindowItem::closeAllAsksFirst_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::newRow("Yes") << true;
    QTest::newRow("Cancel") << false;
}

void TestOpenWindowItem::closeAllAsksFirst()
{
    QFETCH(bool, confirm);
    CItemOpenWindow *first = open(QRectF(0, 0, 200, 100));
    // The second window, at device 1600–2400 by 800–1200, lies on screen 6, so screen 1 counts
    // only the first.
    QVERIFY(first && open(QRectF(400, 200, 200, 100)));
    MessageBoxCounter boxes(confirm);
    first->sl_CloseAllItem();
    QCOMPARE(boxes.count(), 1);
    QVERIFY(boxes.texts.first().contains("Sure to delete all layers?"));
    QVERIFY(boxes.texts.first().contains("Remove all layers"));
    // On Yes every window goes with one grid line rather than one CLOSE per window; Cancel sends
    // nothing and marks nothing modified.
    QCOMPARE(sent(), confirm ? QStringList{"VIR1,4,4"} : QStringList());
    QCOMPARE(m_wall->windows().size(), confirm ? 0 : 2);
    QCOMPARE(m_wall->scene->items().size(), confirm ? 0 : 2);
    QCOMPARE(m_wall->countOn(1), confirm ? 0 : 1);
    QCOMPARE(g_pProjectModified->wallsModified, confirm);
}

void TestOpenWindowItem::lockToggles()
{
    CItemOpenWindow *window = open(QRectF(0, 0, 200, 100));
    QVERIFY(window);
    // Each call flips the lock. A locked window is drawn at half opacity, and neither call sends
    // anything.
    window->sl_LatchedPos();
    QVERIFY(window->m_bLatched);
    QCOMPARE(window->opacity(), 0.5);
    QVERIFY(g_pProjectModified->wallsModified);
    window->sl_LatchedPos();
    QCOMPARE(window->opacity(), 1.0);
    QCOMPARE(sent(), QStringList());
}

void TestOpenWindowItem::maximizeRefusedByLimits()
{
    CItemOpenWindow *window = open(QRectF(0, 0, 200, 100));
    QVERIFY(window);
    // With screen 7's count raised to 4 the full-wall window is refused, and both the rect and the
    // device stay as they were.
    COpenWindowChildMgr::getInstance()->getChild(WallFixture::kWall, 7)->m_nItemCount = 4;
    std::unique_ptr<QMenu> menu(window->createContextMenu());   // records the old geometry
    MessageBoxCounter boxes;
    entries(menu.get()).value("To maximize to all screens")->trigger();
    QCOMPARE(boxes.count(), 1);
    QVERIFY(boxes.texts.first().contains("No more than two layers"));
    QCOMPARE(window->windowRect(), QRectF(0, 0, 200, 100));
    QCOMPARE(sent(), QStringList());

    // The same menu is used again after the count is cleared, so the geometry it recorded still
    // applies.
    COpenWindowChildMgr::getInstance()->getChild(WallFixture::kWall, 7)->m_nItemCount = 0;
    entries(menu.get()).value("To maximize to all screens")->trigger();
    // Maximised to the whole scene, 1280 × 720, which the device gets as 5120 × 2880: four screens
    // each way.
    QCOMPARE(window->windowRect(), QRectF(0, 0, 1280, 720));
    QCOMPARE(sent(), QStringList{"RESIZE1,1,0,0,5120,2880"});
    // Screen 16, the far corner, now counts the window.
    QCOMPARE(m_wall->countOn(16), 1);
}

// Under a display (CORVEXA_WALL_SHOT names the file) the wall is saved as
// the operator sees it.
void TestOpenWindowItem::screenshot()
{
    const QString file = qEnvironmentVariable("CORVEXA_WALL_SHOT");
    // An unset or empty variable skips the case, so it runs only when a file is named.
    if (file.isEmpty())
        QSKIP("CORVEXA_WALL_SHOT not set");
    KnownInput known(5, QStringLiteral("Camera 5"));
    CItemOpenWindow *window = open(QRectF(330, 20, 600, 300), 5);
    // A second window with input 0 shows a window without a name.
    QVERIFY(window && open(QRectF(40, 400, 200, 120), 0));
    // Set directly so that Close is drawn as hovered without any mouse event.
    window->m_nHoverButton = CItemOpenWindow::CloseButton;
    m_wall->view->raise();
    // 300 ms of event processing lets the view show and paint before it is grabbed.
    QTest::qWait(300);
    QVERIFY(m_wall->view->grab().save(file));
}

QTEST_MAIN(TestOpenWindowItem)
#include "tst_openwindowitem.moc"
