#include "helper_previewwindow.h"

#include "devicepeer.h"
#include "modalanswerer.h"
#include "programfolder.h"
#include "sqlite3tool.h"

#include "app/cappstatus.h"
#include "app/configkeys.h"
#include "app/ctreewidgetsignalmgr.h"
#include "app/globals.h"
#include "app/startup.h"
#include "link/cdlgcommunicate.h"
#include "mainwindow/widget.h"
#include "matrix/cmainview.h"
#include "preview/cdlgpreviewvideopollsetting.h"
#include "preview/cvideopreviewitem.h"
#include "preview/cvideopreviewwidget.h"
#include "preview/cvideopreviewwidgetmgr.h"
#include "preview/playcontroller.h"
#include "protocol/creplytargets.h"
#include "wall/carrangeview.h"
#include "wall/citemopenwindow.h"
#include "wall/citemopenwindowmgr.h"
#include "wall/citemopenwindowtotalmgr.h"
#include "wall/copenwindowchildmgr.h"
#include "wall/csceneopenwindow.h"

#include <QAbstractButton>
#include <QDataStream>
#include <QDropEvent>
#include <QFile>
#include <QGroupBox>
#include <QMimeData>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTreeWidgetItem>
#include <QtTest>

#include <cstring>
#include <memory>

static void initResourcesOnce()
{
    // Resources and global managers are made only once per process, although setUpWindow runs
    // before each test.
    static bool done = false;
    if (done)
        return;
    done = true;
    Q_INIT_RESOURCE(corvexa);
    createGlobalManagers();
}


QByteArray PreviewWindow::scanReport(const QList<int> &inputs, const QList<int> &browseOutputs)
{
    // Inputs {1} and outputs {3} give "<Port/StartScanning><Port /1/In/HDMI/V1.0/V1.0><Port
    // /3/Out/Browse/V1.0/V1.0><Port/StopScanning>".
    QByteArray report = "<Port/StartScanning>";
    for (int port : inputs)
        report += QByteArray("<Port /") + QByteArray::number(port) + "/In/HDMI/V1.0/V1.0>";
    for (int port : browseOutputs)
        report += QByteArray("<Port /") + QByteArray::number(port) + "/Out/Browse/V1.0/V1.0>";
    return report + "<Port/StopScanning>";
}

QMimeData *PreviewWindow::inputDrag(int port, const QString &name)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // Writes a qint32 port, then the name. The caller owns the returned data, and drop() deletes
    // it.
    stream << qint32(port) << name;
    auto *data = new QMimeData;
    data->setData(QLatin1String(CVideoPreviewWidget::kInputDragFormat), bytes);
    return data;
}



const int PreviewWindow::kAfterPauseMs = CVideoPreviewWidget::kPageTurnPauseMs + 150;

bool PreviewWindow::waitForPageTurnPause()
{
    return QTest::qWaitFor([this] { return panel()->isPageTurnAllowed(); }, 15000);
}

CVideoPreviewWidget *PreviewWindow::panel()
{
    return m_widget->getVideoPreviewWidget();
}

CVideoPreviewItem *PreviewWindow::tile(int i)
{
    return panel()->items().at(i);
}

QPushButton *PreviewWindow::button(const char *name)
{
    return m_widget->findChild<QPushButton *>(QLatin1String(name));
}

void PreviewWindow::setUpWindow()
{
    initResourcesOnce();
    m_folder = std::make_unique<ProgramFolder>();
    // The program folder and project file globals are set before the Widget is built.
    g_strAppDir = m_folder->path();
    m_folder->writeConfig(ConfigKey::NetIp, QStringLiteral("127.0.0.1"));
    g_strProjectFile = m_folder->projectFolder() + QStringLiteral("preview.pjt");
    // A fresh status object and a destroyed preview manager instance keep the previous test's
    // state out of this one.
    delete g_pAppStatus;
    g_pAppStatus = new CAppStatus;
    CVideoPreviewWidgetMgr::destroyInstance();
    m_peer = std::make_unique<DevicePeer>();
    m_widget = std::make_unique<Widget>();
    g_pWidget = m_widget.get();
    w().getMainView()->initScene();
    w().setCurrentUser(1, QStringLiteral("admin"), QStringLiteral("Administrators"), {}, {}, {});
    w().setVideoPreviewAreaVisible(true);
    w().show();
    w().initVideoPreview();
    // On failure QVERIFY records it and returns from this function.
    QVERIFY(QTest::qWaitForWindowExposed(&w()));
}

void PreviewWindow::tearDownWindow()
{
    // The window registries outlive the window's scenes.
    for (int wall = 1; wall <= Widget::kWallCount; ++wall)
        g_pItemOpenWindowTotalMgr->removeWallWindows(wall);
    // The link is dropped while the window still exists.
    if (m_widget && m_widget->dlgCommunicate())
        m_widget->dlgCommunicate()->disconnectDevice();
    g_pWidget = nullptr;
    m_widget.reset();
    m_peer.reset();
    CVideoPreviewWidgetMgr::destroyInstance();
    g_bConnected = false;
    g_strAppDir.clear();
    // The folder goes last, after the global that held its path is cleared.
    m_folder.reset();
}

bool PreviewWindow::connectPeer()
{
    w().dlgCommunicate()->setNetAddress(QStringLiteral("127.0.0.1"), QString::number(m_peer->port()));
    // Not a port change: the connect neither stops the tiles nor restarts them
    // seconds later, in the middle of a test.
    w().dlgCommunicate()->lastNetPort = m_peer->port();
    // On a loaded machine the model answer may come after the main window's
    // answer time-out has dropped the link: the second connect is the one checked.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        m_peer->clearReceived();
        // The peer answers the model query, so the link goes on to the queries that follow.
        m_peer->addReply("/*Type;", "<ZLK-1600>\r\n");
        m_widget->findChild<QAbstractButton *>(QStringLiteral("connectCPUButton"))->click();
        // "<^MAP>" ends the queries that follow the model reply.
        if (m_peer->waitForText("/*Type;", 15000) && m_peer->waitForText("<^MAP>", 15000)) {
            // Pumping for the whole answer time-out lets a late drop of the link show before
            // g_bConnected is read.
            DevicePeer::pump(Widget::kConnectAnswerTimeoutMs);
            if (g_bConnected && g_pAppStatus->deviceAnswered) {
                m_peer->clearReceived();
                return true;
            }
        }
        qWarning("attempt %d: the device received only: %s", attempt, m_peer->received().constData());
        m_widget->dlgCommunicate()->disconnectDevice();
    }
    return false;
}

bool PreviewWindow::connectAndScan(const QList<int> &inputs, const QList<int> &browseOutputs)
{
    if (!connectPeer())
        return false;
    m_peer->send(scanReport(inputs, browseOutputs));
    // This is -1 when no outputs are listed, which passes the first wait at once. An empty inputs
    // list passes the second wait the same way.
    const int last = browseOutputs.size() - 1;
    return QTest::qWaitFor([&] {
        // The check expects the last output on tile last % kTileCount.
        return last < 0 || panel()->tileOutputPort(last % CVideoPreviewWidget::kTileCount) == browseOutputs.last();
    }, 15000) && QTest::qWaitFor([&] { return panel()->pageCount() > 0 || inputs.isEmpty(); }, 15000);
}

bool PreviewWindow::showFirstPage()
{
    // A previous-page turn on page 0 shows page 0 again (the pager does not wrap).
    m_peer->clearReceived();
    panel()->sl_lastPage();
    // The page's last switch command (a tile without an output sends none) has arrived.
    QByteArray last;
    if (const CVideoPreviewWidgetMgr::Page *page = CVideoPreviewWidgetMgr::getInstance()->getCurrentPage()) {
        for (int i = 0; i < page->size() && i < CVideoPreviewWidget::kTileCount; ++i) {
            // Only tiles with an output send a switch command. The last such tile gives the
            // awaited text of input, 'V', output and '.', for example "5V3." for input 5 on output
            // 3.
            if (tile(i)->m_previewOutput > 0)
                last = QByteArray::number(page->at(i)) + 'V' + QByteArray::number(tile(i)->m_previewOutput) + '.';
        }
    }
    // With no such tile nothing will arrive, so events are pumped for 300 ms and the command
    // counts as arrived.
    const bool arrived = last.isEmpty() ? (DevicePeer::pump(300), true) : m_peer->waitForText(last, 15000);
    const bool paused = waitForPageTurnPause();
    // Clearing after the pause leaves only later commands for the next check.
    m_peer->clearReceived();
    return arrived && paused && CVideoPreviewWidgetMgr::getInstance()->getCurrentIndex() == 0;
}

QByteArray PreviewWindow::receivedWithin(int ms)
{
    DevicePeer::pump(ms);
    const QByteArray bytes = m_peer->received();
    m_peer->clearReceived();
    return bytes;
}

QByteArray PreviewWindow::receivedOnce(const QByteArray &expected)
{
    // The wait's result is ignored. After at most 5 seconds, what arrived plus another 100 ms of
    // traffic is returned and cleared.
    m_peer->waitForText(expected, 5000);
    return receivedWithin(100);
}

void PreviewWindow::drop(QMimeData *data, const QPoint &pos)
{
    // As a drag over the panel delivers them: enter, move, drop.
    QDragEnterEvent enter(pos, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(panel(), &enter);
    QDragMoveEvent move(pos, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(panel(), &move);
    QDropEvent event(pos, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(panel(), &event);
    // sendEvent delivers each event at once, so data is done with here and is deleted.
    delete data;
}

CItemOpenWindow *PreviewWindow::openWindow(const QRectF &rect, int input)
{
    const int wall = g_pAppStatus->currentWall;
    CItemOpenWindowMgr *mgr = g_pItemOpenWindowTotalMgr->getMgr(wall);
    // A non-zero answer from the child manager refuses the rectangle, and no window is made.
    if (!mgr || COpenWindowChildMgr::getInstance()->addWindow(wall, rect) != 0)
        return nullptr;
    auto *window = new CItemOpenWindow;
    window->setWindowRect(rect);
    window->m_rectPreZoom = rect;
    w().getJointView()->getOpenWindowScene(wall)->addItem(window);
    mgr->m_listWindow.append(window);
    // The window id and the layer both come from the wall's manager.
    window->m_nWindowId = mgr->takeWindowId();
    window->setLayer(mgr->takeLayer());
    window->m_nInputPort = input;
    return window;
}

