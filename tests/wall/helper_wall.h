#pragma once
// Fixtures for the wall tests: a device on this machine that receives the
// window commands (splice card present, splice log in a temporary folder),
// and a wall of 4 × 4 screens of 1280 × 720 pixels (320 × 180 scene units)
// with its screen cells and window manager.

#include "devicepeer.h"

#include "link/ctcpclient.h"

#include <QByteArray>
#include <QGraphicsView>
#include <QMimeData>
#include <QRectF>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

class CItemOpenWindow;
class CItemOpenWindowMgr;
class CSceneOpenWindow;
class Widget;

// A TCP client of the send facade connected to a DevicePeer, with the
// splice-card flag set. Restores the facade, the flag and the working
// folder when it goes.
class SpliceDevice
{
public:
    SpliceDevice();
    ~SpliceDevice();
    bool connect();
    // Every byte received within ms milliseconds (after the call).
    QByteArray receivedAfter(int ms = 100);

    DevicePeer peer;
    CTcpClient client;

private:
    QTemporaryDir m_dir;
    QString m_previousDir;
};

// The program-wide state record and window registry, made when missing.
void setUpWallGlobals();

// Sets up wall on scene: rows × columns screens of 1280 × 720 pixels, its
// cells built afresh, and a new window manager registered for it.
CItemOpenWindowMgr *setUpWall(CSceneOpenWindow *scene, int wall, int rows = 4, int columns = 4);
// Empties the wall's manager, drops its cells and unregisters the manager.
void tearDownWall(int wall);

// Opens a window as the scene does: counted on its screens, added to the
// scene, appended to the manager as its top window, given the next ID and
// layer. Null when the screens refuse it.
CItemOpenWindow *openWindow(CItemOpenWindowMgr *mgr, CSceneOpenWindow *scene, int wall,
                            const QRectF &rect);

// Answers every modal box that opens while it lives (with Escape, or Yes when
// confirm is set) and keeps the texts of each box: a test sees how many
// boxes an action showed and what they said, and no box can hang it.
class MessageBoxCounter : public QObject
{
    Q_OBJECT
public:
    explicit MessageBoxCounter(bool confirm = false);
    int count() const { return texts.size(); }
    QStringList texts;   // the label texts of each box, joined by "\n"

private:
    void poll();
    QTimer m_timer;
    bool m_bConfirm = false;
};

// The main window with its wall view, a device on this machine and wall
// kWall of 4 × 4 screens of 1280 × 720 pixels as the current wall, shown in
// a view of its own at scale 1 (scene point = viewport point).
class WallFixture
{
public:
    static const int kWall = 1;
    WallFixture();
    ~WallFixture();

    // Drops mime data at scene point p through the view.
    void drop(QMimeData *data, const QPointF &p);
    // A press at from and a release at to with the left button, through the view.
    void drawRect(const QPointF &from, const QPointF &to);
    // The windows of the wall's manager.
    QList<CItemOpenWindow *> windows() const;
    int countOn(int index) const;
    // Opens a window on the wall (openWindow below) and forgets what the
    // device heard meanwhile; null when the screens refuse it.
    CItemOpenWindow *open(const QRectF &rect);
    // The window commands the device heard (within 100 ms), then forgotten.
    QStringList takeCommands();

    bool ok = false;   // everything above was set up
    std::unique_ptr<SpliceDevice> device;
    std::unique_ptr<Widget> widget;
    CSceneOpenWindow *scene = nullptr;
    CItemOpenWindowMgr *mgr = nullptr;
    std::unique_ptr<QGraphicsView> view;
};

// Drag data of the input tree and of a preview tile.
QMimeData *inputDrag(int port, const QString &name = QStringLiteral("Input"));
QMimeData *twoInputsDrag(int port1, int port2);
QMimeData *previewDrag(quint32 player, int port);
// The window commands in the bytes the device received, e.g. "OPEN1,1,5,1,…".
QStringList windowCommands(const QByteArray &bytes);
