/*
 * Sets up what the wall tests share: a SpliceDevice whose CTcpClient is connected to a DevicePeer
 * on this machine and installed in g_pBaseHost, the program-wide globals, walls with rebuilt
 * screen cells and their own window managers, and WallFixture, which shows the main widget's wall
 * in a view of its own. Tests act through the view (drop, drawRect) or through openWindow, then
 * read what the device heard with takeCommands. g_pAppStatus, g_pItemOpenWindowTotalMgr, g_pWidget
 * and the COpenWindowChildMgr singleton are shared across tests, so each setup has a matching
 * teardown that must run before the next one.
 */
#include "helper_wall.h"

#include "app/cappstatus.h"
#include "app/cprojectmodified.h"
#include "app/globals.h"
#include "link/cbasehost.h"
#include "wall/citemopenwindow.h"
#include "wall/citemopenwindowmgr.h"
#include "wall/citemopenwindowtotalmgr.h"
#include "wall/copenwindowchildmgr.h"
#include "wall/csceneopenwindow.h"

#include "mainwindow/widget.h"
#include "modalanswerer.h"
#include "wall/carrangeview.h"
#include "wall/copenwindowchild.h"
#include "wall/wallneighbours.h"

#include <QApplication>
#include <QDataStream>
#include <QDir>
#include <QDropEvent>
#include <QHostAddress>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QtTest>

SpliceDevice::SpliceDevice()
{
    setUpWallGlobals();
    // This is saved so the destructor can restore the working folder.
    m_previousDir = QDir::currentPath();
    QDir::setCurrent(m_dir.path());   // the splice log is written here
    g_pAppStatus->spliceCardPresent = true;
}

SpliceDevice::~SpliceDevice()
{
    // client is a member and is destroyed only after this body runs, so it is removed from
    // g_pBaseHost first; otherwise the facade would keep a dangling pointer.
    g_pBaseHost->setTcpClient(nullptr);
    g_pAppStatus->spliceCardPresent = false;
    QDir::setCurrent(m_previousDir);
}

bool SpliceDevice::connect()
{
    client.socket->connectToHost(QHostAddress::LocalHost, peer.port());
    // The call waits up to 3 s for the TCP connection and then for the peer to accept it. It
    // installs the client only on success, so a false return leaves g_pBaseHost untouched.
    if (!client.socket->waitForConnected(3000) || !peer.waitForClient())
        return false;
    g_pBaseHost->setTcpClient(&client);
    return true;
}

QByteArray SpliceDevice::receivedAfter(int ms)
{
    // Events are pumped for ms milliseconds so bytes already sent can reach the peer. The callers
    // here clear peer.received() after reading it, so the next read starts empty.
    DevicePeer::pump(ms);
    return peer.received();
}

void setUpWallGlobals()
{
    // Each object is created only while its pointer is null, so repeated calls (SpliceDevice and
    // setUpWall both make them) keep the existing objects.
    if (!g_pAppStatus)
        g_pAppStatus = new CAppStatus;
    if (!g_pItemOpenWindowTotalMgr)
        g_pItemOpenWindowTotalMgr = new CItemOpenWindowTotalMgr;
    if (!g_pProjectModified)
        g_pProjectModified = new CProjectModified;
}

CItemOpenWindowMgr *setUpWall(CSceneOpenWindow *scene, int wall, int rows, int columns)
{
    setUpWallGlobals();
    // The grid and the resolution must be set before createScreenCells, which builds the cells
    // from them; the defaults give 4 × 4 = 16 cells.
    scene->m_nSceneNum = wall;
    scene->m_nRow = rows;
    scene->m_nColumn = columns;
    scene->setScreenResolution(1280, 720);
    // The wall's old cells are dropped first, so the cells are built afresh rather than added to
    // the old ones.
    COpenWindowChildMgr::getInstance()->removeWall(wall);
    scene->createScreenCells();
    auto *mgr = new CItemOpenWindowMgr;
    // The result of setMgr is deleted here; deleting null does nothing on a first call.
    delete g_pItemOpenWindowTotalMgr->setMgr(wall, mgr);
    return mgr;
}

void tearDownWall(int wall)
{
    // The windows are removed while the manager is still registered; the manager is then
    // unregistered before it is deleted, so the registry never points at freed memory. A wall
    // without a manager only loses its cells.
    if (CItemOpenWindowMgr *mgr = g_pItemOpenWindowTotalMgr->getMgr(wall)) {
        mgr->removeAllWindows(wall);
        g_pItemOpenWindowTotalMgr->setMgr(wall, nullptr);
        delete mgr;
    }
    COpenWindowChildMgr::getInstance()->removeWall(wall);
}

CItemOpenWindow *openWindow(CItemOpenWindowMgr *mgr, CSceneOpenWindow *scene, int wall,
                            const QRectF &rect)
{
    // A nonzero result means the screens refused the rect; nothing is then created, and the caller
    // gets null.
    if (COpenWindowChildMgr::getInstance()->addWindow(wall, rect) != 0)
        return nullptr;
    auto *window = new CItemOpenWindow;
    window->setWindowRect(rect);
    window->m_rectPreZoom = rect;
    // After addItem, the scene owns the window and deletes it along with itself.
    scene->addItem(window);
    mgr->m_listWindow.append(window);
    mgr->m_pTopWindow = window;
    window->m_nWindowId = mgr->takeWindowId();
    window->setLayer(mgr->takeLayer());
    return window;
}

MessageBoxCounter::MessageBoxCounter(bool confirm)
    : m_bConfirm(confirm)
{
    // The timer polls instead of waiting for a signal. A modal box runs its own event loop, and
    // this timer keeps firing inside that loop.
    m_timer.setInterval(20);
    connect(&m_timer, &QTimer::timeout, this, &MessageBoxCounter::poll);
    m_timer.start();
}

void MessageBoxCounter::poll()
{
    QWidget *modal = QApplication::activeModalWidget();
    // The "counted" property marks a box already handled, so a box that is still open at the next
    // 20 ms tick is neither counted nor answered twice.
    if (!modal || !modal->isVisible() || modal->property("counted").toBool())
        return;
    modal->setProperty("counted", true);
    texts << ModalAnswerer::labelTexts(modal);
    if (m_bConfirm)
        ModalAnswerer::clickButton(QStringLiteral("Yes"))(modal);
    else
        ModalAnswerer::pressKey(Qt::Key_Escape)(modal);
}

WallFixture::WallFixture()
{
    device = std::make_unique<SpliceDevice>();
    // The constructor returns early on any failure and leaves ok false; a test must check ok
    // before it uses the members.
    if (!device->connect()) {
        qWarning("WallFixture: the device did not connect");
        return;
    }
    widget = std::make_unique<Widget>();
    g_pWidget = widget.get();
    g_pAppStatus->currentWall = kWall;
    g_pAppStatus->copiedInputPort = 0;
    scene = widget->getJointView()->getOpenWindowScene(kWall);
    mgr = setUpWall(scene, kWall);
    // WallNeighbours gets the user level through this source; the fixture pins it to 2, and the
    // destructor resets it.
    WallNeighbours::setUserLevelSource([] { return 2; });
    view = std::make_unique<QGraphicsView>(scene);
    view->setFrameShape(QFrame::NoFrame);
    view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The view is larger than the 1280 × 720 scene and has no scroll bars and top-left alignment,
    // so the whole wall shows at scale 1.
    view->resize(1320, 760);
    view->show();
    if (!QTest::qWaitForWindowExposed(view.get())) {
        qWarning("WallFixture: the view was not shown");
        return;
    }
    // The main window tells the device the grids of its first walls.
    device->receivedAfter();
    // The grid commands sent at start-up are discarded, so a test sees only the commands its own
    // actions produce.
    device->peer.clearReceived();
    ok = true;
}

WallFixture::~WallFixture()
{
    // The teardown runs in reverse order of setup: the view goes before the scene it shows, the
    // wall goes while the widget's scene still exists, g_pWidget is cleared before the widget is
    // deleted, and the device goes last.
    view.reset();
    tearDownWall(kWall);
    WallNeighbours::setUserLevelSource(nullptr);
    WallNeighbours::setCurrentInputSource(nullptr);
    WallNeighbours::setPreviewTileSource(nullptr);
    g_pWidget = nullptr;
    widget.reset();
    device.reset();
}

void WallFixture::drop(QMimeData *data, const QPointF &p)
{
    const QPoint at = view->mapFromScene(p);
    // Enter, move and drop are sent in turn, as a real drag would send them. All three events
    // refer to data, so it is deleted only after the last one has been sent.
    QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &enter);
    QDragMoveEvent move(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &move);
    QDropEvent dropped(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &dropped);
    delete data;
}

void WallFixture::drawRect(const QPointF &from, const QPointF &to)
{
    QWidget *port = view->viewport();
    const QPoint a = view->mapFromScene(from);
    const QPoint b = view->mapFromScene(to);
    QTest::mousePress(port, Qt::LeftButton, Qt::NoModifier, a);
    // The move reports LeftButton as held, so the scene sees a drag between the press and the
    // release.
    QMouseEvent move(QEvent::MouseMove, b, port->mapToGlobal(b), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(port, &move);
    QTest::mouseRelease(port, Qt::LeftButton, Qt::NoModifier, b);
}

QList<CItemOpenWindow *> WallFixture::windows() const
{
    return mgr->m_listWindow;
}

int WallFixture::countOn(int index) const
{
    return COpenWindowChildMgr::getInstance()->getChild(kWall, index)->m_nItemCount;
}

CItemOpenWindow *WallFixture::open(const QRectF &rect)
{
    // What the device heard while the window opened is drained for 20 ms and then cleared, so
    // takeCommands later returns only the action under test.
    CItemOpenWindow *window = openWindow(mgr, scene, kWall, rect);
    device->receivedAfter(20);
    device->peer.clearReceived();
    return window;
}

QStringList WallFixture::takeCommands()
{
    const QStringList commands = windowCommands(device->receivedAfter(100));
    device->peer.clearReceived();
    return commands;
}

QMimeData *inputDrag(int port, const QString &name)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // The payload is a qint32 port followed by the name, in QDataStream format, under a mime type
    // that spells out that layout.
    stream << qint32(port) << name;
    auto *data = new QMimeData;
    data->setData(QStringLiteral("int-QString/CTreeWidgetSignal-port-name"), bytes);
    return data;
}

QMimeData *twoInputsDrag(int port1, int port2)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << qint32(port1) << QStringLiteral("One") << qint32(port2) << QStringLiteral("Two");
    auto *data = new QMimeData;
    data->setData(
        QStringLiteral("int-QString-int-QString/CTreeWidgetSignal-port1-name1-port2-name2"), bytes);
    return data;
}

QMimeData *previewDrag(quint32 player, int port)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // The player number is written as a qint32, although it arrives as a quint32.
    stream << qint32(player) << qint32(port);
    auto *data = new QMimeData;
    data->setData(QStringLiteral("application/x-DisplaytItemData"), bytes);
    return data;
}

QStringList windowCommands(const QByteArray &bytes)
{
    QStringList commands;
    // The pattern keeps the text between "<#" and ">" only when it is uppercase letters followed
    // by digits, commas or hyphens. For "<#VIR3,2,3><#TitleRight3,3>" it yields only "VIR3,2,3",
    // because lowercase letters stop the match. The bytes are read as Latin-1, one character per
    // byte.
    static const QRegularExpression command(QStringLiteral("<#([A-Z]+[-0-9,]*)>"));
    auto it = command.globalMatch(QString::fromLatin1(bytes));
    while (it.hasNext())
        commands << it.next().captured(1);
    return commands;
}
