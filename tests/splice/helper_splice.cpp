/*
 * Sets up a main window for the splice tests on a project file in a temporary directory, and links
 * it over local TCP to a test device peer. The constructor writes the wall rows into the project,
 * sets the global project path, builds the window, then hands the fixture's own connected client
 * to the host. `ok` turns true only after every step succeeds. The destructor undoes these steps
 * in reverse. `connectThroughWindow` swaps the fixture's client for a connection made by the
 * window itself.
 */
#include "helper_splice.h"

#include "helper_devicelink.h"

#include "app/cappstatus.h"
#include "app/cdatabaseproject.h"
#include "app/cdatamatrixoutput.h"
#include "app/cusableportmgr.h"
#include "app/globals.h"
#include "link/cbasehost.h"
#include "mainwindow/widget.h"
#include "wall/citemopenwindowtotalmgr.h"
#include "sqlite3tool.h"

#include <QDir>
#include <QHostAddress>
#include <QTest>

namespace {

// The device's port scan: one output port of a splice card.
const QByteArray kSpliceCardScan = "<Port/StartScanning>\r\n<Port /1/Out/PJ-HDMI/V1.0/V1.0>\r\n"
                                   "<Port/StopScanning>\r\n";

} // namespace

SpliceWindowFixture::SpliceWindowFixture(const QString &wallsSql)
{
    m_previousDir = QDir::currentPath();
    // The directory is changed before anything is written so the log lands in the temporary
    // directory; the destructor restores the previous one.
    QDir::setCurrent(m_dir.path());   // the splice log is written here
    m_project = m_dir.filePath(QStringLiteral("walls.QXW"));
    {
        CDataBaseProject db(m_project);
        db.close();
    }
    // By default wall 1 gets 4 rows by 4 columns, through wall 5 at 1 by 1.
    const QString sql = wallsSql.isEmpty() ? SpliceWindowFixture::wallsSql({{4, 4}, {3, 3}, {2, 2}, {2, 2}, {1, 1}})
                                           : wallsSql;
    // On a failed write `ok` stays false and no window is built, so the destructor skips the
    // registry cleanup.
    if (!sqlite3(m_project, sql).ok)
        return;
    // The path is set before the window is made so that the window is built on this project.
    g_strProjectFile = m_project;
    m_window = std::make_unique<MainWindowFixture>();
    if (g_pUsablePortMgr)
        g_pUsablePortMgr->clear();
    g_pAppStatus->spliceCardPresent = true;
    client.socket->connectToHost(QHostAddress::LocalHost, peer.port());
    // Waits up to 3000 ms for the client, then for the peer to see it; either failure leaves `ok`
    // false.
    if (!client.socket->waitForConnected(3000) || !peer.waitForClient())
        return;
    g_pBaseHost->setTcpClient(&client);
    ok = true;
}

SpliceWindowFixture::~SpliceWindowFixture()
{
    // The host is detached before the `client` member is destroyed after this body.
    g_pBaseHost->setTcpClient(nullptr);
    if (g_pAppStatus)
        g_pAppStatus->spliceCardPresent = false;
    if (g_pUsablePortMgr)
        g_pUsablePortMgr->clear();
    // The window registry outlives the main window: the walls' windows go first.
    if (m_window && g_pItemOpenWindowTotalMgr) {
        for (int wall = 1; wall <= Widget::kWallCount; ++wall)
            g_pItemOpenWindowTotalMgr->removeWallWindows(wall);
    }
    m_window.reset();
    QDir::setCurrent(m_previousDir);
}

CDlgScreenGroupSetting *SpliceWindowFixture::mapping()
{
    return widget().getScreenGroupDialog();
}

QString SpliceWindowFixture::wallsSql(const QList<QList<int>> &walls)
{
    QString sql = QStringLiteral("DELETE FROM CScreenParameters;");
    // Wall numbers count from 1, and a short inner list yields 0. For example, {3, 3} at index 1
    // writes VALUES (2, 3, 3, 1280, 720, 0).
    for (int i = 0; i < walls.size(); ++i)
        sql += QStringLiteral("INSERT INTO CScreenParameters (SP_ScreenWallNum, SP_Row, SP_Column, "
                              "SP_ResolutionWidth, SP_ResolutionHeight, SP_MarginPix) "
                              "VALUES (%1, %2, %3, 1280, 720, 0);")
                   .arg(i + 1)
                   .arg(walls[i].value(0))
                   .arg(walls[i].value(1));
    return sql;
}

void SpliceWindowFixture::addOutputPort(int port, int cardType, int audioState)
{
    auto *output = new CDataMatrixOutput;
    output->outputPort = port;
    output->cardType = cardType;
    output->audioState = audioState;
    g_pUsablePortMgr->setOutputPort(port, output);
    // Type 51 goes to the splice list; 50 goes to the ordinary list.
    if (cardType > 50)
        g_pUsablePortMgr->spliceOutputPorts.append(port);
    else
        g_pUsablePortMgr->outputPorts.append(port);
}

QString SpliceWindowFixture::takeReceived(int waitMs)
{
    DevicePeer::pump(waitMs);
    const QString text = QString::fromLatin1(peer.received());
    // Clearing the buffer means the next call returns only bytes that arrive afterwards.
    peer.clearReceived();
    return text;
}

void SpliceWindowFixture::rebuild()
{
    m_window->rebuild();
}

bool SpliceWindowFixture::connectThroughWindow()
{
    g_pBaseHost->setTcpClient(nullptr);
    client.socket->abort();
    // The program learns of the splice card as it does for an operator: from
    // the device's answer to the follow-up queries' port scan.
    g_pAppStatus->spliceCardPresent = false;
    // The reply is registered before connecting so it is ready when the query arrives.
    peer.addReply("/:ScanPortType;", kSpliceCardScan);
    if (!connectToAnsweringDevice(*m_window, peer))
        return false;
    if (!QTest::qWaitFor([] { return g_pAppStatus->spliceCardPresent.load(); }, 5000)) {
        qWarning("the program did not learn of the device's splice card from its port scan");
        return false;
    }
    return true;
}
