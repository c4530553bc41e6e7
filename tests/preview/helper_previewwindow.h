#pragma once
// A main window for the preview tests, as start-up builds it, with its own
// program folder (Net/IP 127.0.0.1) and project file, an administrator
// logged in, the preview area shown and the tiles built; a device on this
// machine to link it to, and the ways a test drives the panel.

#include "devicepeer.h"
#include "programfolder.h"

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QRectF>

#include <memory>

class CItemOpenWindow;
class CVideoPreviewItem;
class CVideoPreviewWidget;
class QMimeData;
class QPushButton;
class Widget;

class PreviewWindow
{
public:
    // The page-turn pause of the panel, with room to spare.
    static const int kAfterPauseMs;
    // Waits until the pause after a page turn is over (a loaded machine may
    // run the panel's timer late); false after a generous time-out.
    bool waitForPageTurnPause();

    // Builds the window (call from init()) and takes it down (cleanup()).
    void setUpWindow();
    void tearDownWindow();

    Widget &w() { return *m_widget; }
    CVideoPreviewWidget *panel();
    CVideoPreviewItem *tile(int i);
    QPushButton *button(const char *name);

    bool connectPeer();
    // Connects, reports a port scan and waits until the tiles have their outputs.
    bool connectAndScan(const QList<int> &inputs, const QList<int> &browseOutputs);
    // The tiles take page 0 the way a page turn gives it.
    bool showFirstPage();
    QByteArray receivedWithin(int ms);
    // What arrived once expected has (or after a few seconds), a little later.
    QByteArray receivedOnce(const QByteArray &expected);
    // An enter, a move and a drop at pos of the panel, as a drag delivers them.
    void drop(QMimeData *data, const QPoint &pos);
    // A window of the current wall showing input.
    CItemOpenWindow *openWindow(const QRectF &rect, int input);

    // A port-scan report with the inputs and the "Browse" outputs.
    static QByteArray scanReport(const QList<int> &inputs, const QList<int> &browseOutputs);
    // The input tree's drag data of one input.
    static QMimeData *inputDrag(int port, const QString &name);

protected:
    std::unique_ptr<ProgramFolder> m_folder;
    std::unique_ptr<Widget> m_widget;
    std::unique_ptr<DevicePeer> m_peer;
};
