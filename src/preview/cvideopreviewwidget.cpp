/*
 * Implements the preview panel. initUi builds four fixed-size tiles in a grid and schedules their
 * players, and startTiles, restartIdleTiles and the stop functions manage those players
 * afterwards. Pages live in the CVideoPreviewWidgetMgr singleton: turnPage moves it,
 * applyCurrentPage copies the page's inputs and names into the tiles, routeCurrentPage sends one
 * switch per tile through g_pBaseHost, and the wall view rebinds its windows from the old inputs
 * to the new ones. The project tables CVideoPreview and CVideoPreviewProperty are read through
 * runProjectRead and written through runProjectTransaction. A drop from the input tree changes one
 * page slot, one tile and one switch, and the CReplyTargets overrides expose the tiles by index.
 */
#include "preview/cvideopreviewwidget.h"

#include "app/cdatabaseproject.h"
#include "app/configkeys.h"
#include "app/ctreewidgetsignalmgr.h"
#include "app/globals.h"
#include "app/projecttransaction.h"
#include "inputs/ctreewidgetsignal.h"
#include "link/cbasehost.h"
#include "link/cdlgcommunicate.h"
#include "mainwindow/widget.h"
#include "preview/cvideopreviewitem.h"
#include "preview/cvideopreviewwidgetmgr.h"
#include "splice/cdlgsplice.h"
#include "wall/carrangeview.h"

#include <QDataStream>
#include <QDebug>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QMimeData>
#include <QSqlQuery>
#include <QTimer>
#include <QTreeWidgetItem>

#include <array>

// The stream behind this format holds a qint32 port and then a QString name, the order dropEvent
// reads them in.
const char *const CVideoPreviewWidget::kInputDragFormat = "int-QString/CTreeWidgetSignal-port-name";

namespace {
namespace cvideopreviewwidget {

// The device's preview card streams tile 0 to 3 in this order.
const std::array<const char *, CVideoPreviewWidget::kTileCount> kStreamTemplates = {
    "rtsp://%1:6868/stream2", "rtsp://%1:6868/stream3", "rtsp://%1:6868/stream4",
    "rtsp://%1:6868/stream1"};

CVideoPreviewWidgetMgr *pager()
{
    return CVideoPreviewWidgetMgr::getInstance();
}

CArrangeView *wallView()
{
    // Null before the main window exists; callers then skip the wall step.
    return g_pWidget ? g_pWidget->getJointView() : nullptr;
}

// The stored page setup: the current page (-1 without a CVideoPreview row),
// whether the preview area is shown, and the paged inputs in query order.
struct StoredPages
{
    int currentPage = -1;
    bool hasRow = false;
    bool show = true;
    QList<int> inputs;
};

// Returns false when either query fails, and stored may then be partly filled. Only the first
// CVideoPreview row is read, and only the input column of each property row is used.
bool readStoredPages(const QString &projectFile, StoredPages &stored)
{
    return runProjectRead(projectFile, [&stored](CDataBaseProject &db) {
        QSqlQuery &query = db.query;
        if (!query.exec(QStringLiteral("SELECT vp_CurID, vp_IsShow FROM CVideoPreview")))
            return false;
        // With no row, hasRow stays false, currentPage stays -1 and show stays true.
        if (query.next()) {
            stored.hasRow = true;
            stored.currentPage = query.value(0).toInt();
            stored.show = query.value(1).toInt() != 0;
        }
        if (!query.exec(QStringLiteral("SELECT vpp_OneVideo, vpp_InPort, vpp_OutPort FROM CVideoPreviewProperty")))
            return false;
        while (query.next())
            stored.inputs.append(query.value(1).toInt());
        return true;
    });
}

} // namespace cvideopreviewwidget
} // namespace

// Accepting drops lets inputs be dragged in from the input tree. The page timer is not
// single-shot: after a turn it fires every kPageTurnPauseMs, and each firing only reopens page
// turns.
CVideoPreviewWidget::CVideoPreviewWidget(QWidget *parent) : QWidget(parent)
{
    setStyleSheet(QStringLiteral("border: 0px;"));
    setAcceptDrops(true);
    m_pageTimer = new QTimer(this);
    connect(m_pageTimer, &QTimer::timeout, this, &CVideoPreviewWidget::sl_timerout);
    // Emitting these signals runs the matching slot. Emitted on this widget's thread it runs at
    // once; emitted from another thread it is queued.
    connect(this, &CVideoPreviewWidget::si_ReName, this, &CVideoPreviewWidget::sl_ReName);
    connect(this, &CVideoPreviewWidget::si_RePlayVideo, this, &CVideoPreviewWidget::sl_RePlayVideo);
}

CVideoPreviewWidget::~CVideoPreviewWidget()
{
    // Only this panel's own registration is removed, so a different panel installed later stays
    // the reply target.
    if (&CReplyTargets::current() == this)
        CReplyTargets::install(nullptr);
}

QString CVideoPreviewWidget::streamAddress(int tile, const QString &deviceAddress)
{
    // An index outside 0 to 3 gives an empty address.
    if (tile < 0 || tile >= kTileCount)
        return QString();
    return QString::fromLatin1(cvideopreviewwidget::kStreamTemplates[size_t(tile)]).arg(deviceAddress);
}

QString CVideoPreviewWidget::deviceAddress()
{
    // Read on every call, so a changed Net/IP takes effect at the next start.
    return openConfig()->value(ConfigKey::NetIp, QString::fromLatin1(CDlgCommunicate::kFactoryAddress)).toString();
}

// ---- Tiles ----------------------------------------------------------------------

void CVideoPreviewWidget::initUi()
{
    // The device's preview outputs and the inputs routed to them stay what
    // the device reported, also when the scan's replies came before this rebuild.
    QList<int> outputs;
    // Saved before the tiles are deleted, so the rebuilt tiles keep the outputs and inputs the
    // device reported.
    QList<int> inputs;
    QStringList titles;
    for (const CVideoPreviewItem *tile : qAsConst(m_videoItemList)) {
        outputs.append(tile->m_previewOutput);
        inputs.append(tile->m_inputPort);
        titles.append(tile->title());
    }
    // Each tile's destructor releases its player and its pending start.
    qDeleteAll(m_videoItemList);   // each tile ends its player
    m_videoItemList.clear();
    // setLayout refuses a widget that already has a layout, so the old grid is deleted first. On
    // the first call m_grid is null.
    delete m_grid;
    m_grid = new QGridLayout;

    const QString address = deviceAddress();
    for (int column = 0; column < kTileCount; ++column) {
        auto *tile = new CVideoPreviewItem(this);
        tile->setObjectName(QStringLiteral("videoPreviewItem%1").arg(column));
        m_grid->addWidget(tile, 0, column);
        tile->setStreamAddress(streamAddress(column, address));
        tile->setFixedSize(kTileWidth, kTileHeight);
        // On the first call the lists are empty: output 0 (no switch is sent until a port scan),
        // input 0 and an empty title.
        tile->m_previewOutput = outputs.value(column, 0);
        tile->m_inputPort = inputs.value(column, 0);
        tile->setTitle(titles.value(column));
        // The animation shows until the player delivers its first frame.
        tile->schedulePlayMedia(kStartDelayMs);
        m_videoItemList.append(tile);
        emit tile->si_StartLoadMovie();
    }
    setLayout(m_grid);
}

void CVideoPreviewWidget::startTiles(int delayMs)
{
    const QString address = deviceAddress();
    // Scheduling again replaces a start that is still pending rather than adding a second one.
    for (int i = 0; i < m_videoItemList.size(); ++i) {
        m_videoItemList.at(i)->setStreamAddress(streamAddress(i, address));
        m_videoItemList.at(i)->schedulePlayMedia(delayMs);
    }
}

void CVideoPreviewWidget::initUiFromDB()
{
    // Starts the tiles and sets their inputs and titles from the current page, but sends no
    // switches to the device.
    startTiles(kLoadRestartMs);
    applyCurrentPage();
}

void CVideoPreviewWidget::sl_RePlayVideo(int)
{
    startTiles(kStartDelayMs);
}

void CVideoPreviewWidget::restartIdleTiles(int delayMs)
{
    for (CVideoPreviewItem *tile : qAsConst(m_videoItemList)) {
        // Tiles that already show frames keep their players. The others end their decoder now and
        // start again later.
        if (!tile->isPlaying()) {
            tile->releasePlayer();
            tile->schedulePlayMedia(delayMs);
        }
    }
}

void CVideoPreviewWidget::sl_playVideo()
{
    restartIdleTiles(kIdleRestartMs);
}

void CVideoPreviewWidget::stopAllVideos()
{
    // Every player ends and every tile shows the animation; no start is scheduled.
    for (CVideoPreviewItem *tile : qAsConst(m_videoItemList))
        tile->stopVideo();
}

void CVideoPreviewWidget::stopIdleVideos()
{
    for (CVideoPreviewItem *tile : qAsConst(m_videoItemList)) {
        if (!tile->isPlaying()) {
            qDebug() << "isPlaying stopVide";
            tile->stopVideo();
        }
    }
}

void CVideoPreviewWidget::refreshVideos()
{
    // Pairs each input of the current page with 0. For example, page [3, 5] gives
    // rebindWindowVideos([3, 5], [0, 0]), which unbinds the wall windows that show those inputs.
    QList<int> oldInputs;
    QList<int> noInputs;
    if (const CVideoPreviewWidgetMgr::Page *page = cvideopreviewwidget::pager()->getCurrentPage()) {
        for (int port : *page) {
            qDebug() << "nOldInputPort:" << port;
            oldInputs.append(port);
            noInputs.append(0);
        }
    }
    if (CArrangeView *view = cvideopreviewwidget::wallView())
        view->rebindWindowVideos(oldInputs, noInputs);
    // Only tiles that have a player are stopped.
    for (CVideoPreviewItem *tile : qAsConst(m_videoItemList)) {
        if (tile->player()) {
            qDebug() << "refresh isPlaying stopVide";
            tile->stopVideo();
        }
    }
}

void CVideoPreviewWidget::assignPreviewOutput(int port)
{
    // Round robin over the tiles. Any index below 0 or at least kBrowseTileWrap restarts at tile
    // 0: starting from kBrowseTileWrap, the first call fills tile 0 and sets 1, and the next fills
    // tile 1 and sets 2. setTileOutputPort ignores an index past the tile list.
    int tile = m_nNextOutputTile;
    if (m_nNextOutputTile < 0 || m_nNextOutputTile >= kBrowseTileWrap) {
        tile = 0;
        m_nNextOutputTile = 1;
    } else {
        ++m_nNextOutputTile;
    }
    setTileOutputPort(tile, port);
}

void CVideoPreviewWidget::sl_ReName(uint nPort)
{
    for (CVideoPreviewItem *tile : qAsConst(m_videoItemList)) {
        // Every tile showing the port is renamed. Nothing is renamed without the tree manager.
        if (tile->m_inputPort != int(nPort) || !g_pTreeWidgetSignalMgr)
            continue;
        // The tile keeps its title when the tree has no item for the port.
        if (const QTreeWidgetItem *item = g_pTreeWidgetSignalMgr->getItemByPort(int(nPort))) {
            tile->setTitle(item->text(0));
            tile->update();
        }
    }
}

// ---- Pages ------------------------------------------------------------------------

int CVideoPreviewWidget::pageCount() const
{
    return cvideopreviewwidget::pager()->getPages().size();
}

void CVideoPreviewWidget::sl_timerout()
{
    // Reopens page turns after the pause.
    m_bPageTurnAllowed = true;
}

void CVideoPreviewWidget::sl_nextPage()
{
    turnPage(true);
}

void CVideoPreviewWidget::sl_lastPage()
{
    turnPage(false);
}

void CVideoPreviewWidget::turnPage(bool forward)
{
    // Turns requested within kPageTurnPauseMs of the last one are dropped.
    if (!m_bPageTurnAllowed)
        return;
    CVideoPreviewWidgetMgr *mgr = cvideopreviewwidget::pager();
    const int before = mgr->getCurrentIndex();
    // Copied before the move, because the wall rebind needs the inputs of the page being left.
    const QList<int> oldInputs = mgr->getCurrentPage() ? *mgr->getCurrentPage() : QList<int>();

    // Restarting the timer measures the pause from this turn.
    m_pageTimer->stop();
    m_pageTimer->start(kPageTurnPauseMs);
    m_bPageTurnAllowed = false;

    const CVideoPreviewWidgetMgr::Page *page = forward ? mgr->nextPage() : mgr->lastPage();
    // When there is no page in that direction, the pause still applies and nothing else changes.
    if (!page)
        return;
    // The tiles take the new inputs and titles first, then each input is switched to its tile's
    // output.
    applyCurrentPage();
    routeCurrentPage();

    // before is the index before the turn. Going forward from before = 1 with 3 pages, the new
    // page is 2 and pages == before + 2, so Next is disabled. The texts are then before (new - 1)
    // and before + 2 (new + 1).
    if (g_pWidget) {
        const int pages = mgr->getPages().size();
        if (forward) {
            g_pWidget->setNextPageButtonEnabled(pages != before + 2);
            g_pWidget->setLastPageButtonEnabled(true);
            g_pWidget->setLastPageButtonText(before);
            g_pWidget->setNextPageButtonText(before + 2);
        } else {
            g_pWidget->setNextPageButtonEnabled(true);
            // Going back from before = 1 lands on page 0, so Last is disabled.
            g_pWidget->setLastPageButtonEnabled(before != 1);
            g_pWidget->setNextPageButtonText(before);
            g_pWidget->setLastPageButtonText(before - 2);
        }
    }
    // Tiles that already play keep running, because their streams stay the same and only the
    // inputs switched to their outputs change.
    restartIdleTiles(kPageTurnRestartMs);
    if (CArrangeView *view = cvideopreviewwidget::wallView())
        view->rebindWindowVideos(oldInputs, *mgr->getCurrentPage());
}

void CVideoPreviewWidget::applyCurrentPage()
{
    const CVideoPreviewWidgetMgr::Page *page = cvideopreviewwidget::pager()->getCurrentPage();
    // No change without a page, with an empty page, or before initUi has built tiles.
    if (!page || page->isEmpty() || m_videoItemList.isEmpty())
        return;
    // A page shorter than the tile row leaves the remaining tiles as they were. For example, a
    // page of 2 inputs leaves tiles 2 and 3 untouched.
    for (int i = 0; i < page->size() && i < m_videoItemList.size(); ++i) {
        CVideoPreviewItem *tile = m_videoItemList.at(i);
        tile->m_inputPort = page->at(i);
        // Without the tree manager, the title shows the translated error text.
        tile->setTitle(g_pTreeWidgetSignalMgr ? g_pTreeWidgetSignalMgr->getNameByPort(page->at(i))
                                              : CTreeWidgetSignalMgr::tr("Error, uninitialized"));
    }
}

// A tile whose preview output no port scan has reported yet (0) sends
// nothing: "%1V0." would switch the input to output 0 of the device.
void CVideoPreviewWidget::switchToTile(int input, const CVideoPreviewItem *tile) const
{
    // Nothing is sent without a host object either.
    if (tile->m_previewOutput <= 0 || !g_pBaseHost)
        return;
    g_pBaseHost->sendSwitchSingle(input, tile->m_previewOutput);
}

void CVideoPreviewWidget::routeCurrentPage()
{
    const CVideoPreviewWidgetMgr::Page *page = cvideopreviewwidget::pager()->getCurrentPage();
    if (!page)
        return;
    // Slot i of the page goes to tile i, up to the shorter of the two.
    for (int i = 0; i < page->size() && i < m_videoItemList.size(); ++i)
        switchToTile(page->at(i), m_videoItemList.at(i));
}

void CVideoPreviewWidget::updatePageButtons()
{
    if (!g_pWidget)
        return;
    const CVideoPreviewWidgetMgr *mgr = cvideopreviewwidget::pager();
    const int current = mgr->getCurrentIndex();
    const int pages = mgr->getPages().size();
    // The index is 0-based. With 3 pages and current 0, the texts are -1 and 1, Last is disabled
    // and Next is enabled; with current 2, Next is disabled.
    g_pWidget->setLastPageButtonText(current - 1);
    g_pWidget->setNextPageButtonText(current + 1);
    g_pWidget->setLastPageButtonEnabled(current != 0);
    g_pWidget->setNextPageButtonEnabled(current + 1 != pages);
}

void CVideoPreviewWidget::initPageData(const QList<int> &inputs)
{
    qDebug() << "--- init page data ---" << inputs;
    // The page layout is rebuilt from the scanned inputs.
    cvideopreviewwidget::pager()->rebuildPages(inputs);
    updatePageButtons();
}

void CVideoPreviewWidget::sl_initItemCount(QVector<int> &vInputs)
{
    cvideopreviewwidget::StoredPages stored;
    // When the read fails, the manager keeps its pages.
    if (!cvideopreviewwidget::readStoredPages(g_strProjectFile, stored))
        return;
    CVideoPreviewWidgetMgr *mgr = cvideopreviewwidget::pager();
    // With no stored row, or a stored -1, the scan's inputs are paged. Otherwise the stored inputs
    // and page are used and vInputs is not read.
    if (!stored.hasRow || stored.currentPage == -1) {
        mgr->rebuildPages(vInputs.toList());
        return;
    }
    mgr->appendPages(stored.inputs);
    mgr->setCurrentPage(stored.currentPage);
}

// ---- Project tables ---------------------------------------------------------------

void CVideoPreviewWidget::loadFromDB(const QString &projectFile)
{
    cvideopreviewwidget::StoredPages stored;
    if (!cvideopreviewwidget::readStoredPages(projectFile, stored))
        return;
    if (g_pWidget) {
        if (QGroupBox *box = g_pWidget->getVideoPreviewGroupBox())
            box->setVisible(!stored.hasRow || stored.show);
    }
    CVideoPreviewWidgetMgr *mgr = cvideopreviewwidget::pager();
    mgr->appendPages(stored.inputs);
    mgr->setCurrentPage(stored.currentPage);
    // The buttons still show the pages of the project before.
    updatePageButtons();
    // Restarts the tiles and fills them from the current page without sending switches.
    initUiFromDB();
}

namespace {
namespace cvideopreviewwidget {

bool deletePreviewRows(QSqlQuery &query)
{
    // When the first delete fails, the second is not run and false is returned.
    return query.exec(QStringLiteral("DELETE FROM CVideoPreview"))
           && query.exec(QStringLiteral("DELETE FROM CVideoPreviewProperty"));
}

} // namespace cvideopreviewwidget
} // namespace

bool CVideoPreviewWidget::deleteAllFromDB()
{
    return runProjectTransaction(g_strProjectFile, cvideopreviewwidget::deletePreviewRows);
}

bool CVideoPreviewWidget::savePagesToDB()
{
    return runProjectTransaction(g_strProjectFile, [](QSqlQuery &query) {
        // The pages are written only after both deletes succeed; any failure returns false.
        return cvideopreviewwidget::deletePreviewRows(query) && cvideopreviewwidget::pager()->saveAllToDB(query);
    });
}

// ---- Drops from the input tree ------------------------------------------------------

CVideoPreviewItem *CVideoPreviewWidget::tileAt(const QPoint &pos) const
{
    // The title and the video label cover the tile: the tile is their parent.
    for (QWidget *child = childAt(pos); child && child != this; child = child->parentWidget()) {
        // Only tiles in this panel's list count.
        if (auto *tile = qobject_cast<CVideoPreviewItem *>(child))
            return m_videoItemList.contains(tile) ? tile : nullptr;
    }
    return nullptr;
}

void CVideoPreviewWidget::mouseMoveEvent(QMouseEvent *event)
{
    // Accepting the move keeps it from reaching the parent widget.
    event->accept();
}

void CVideoPreviewWidget::dragEnterEvent(QDragEnterEvent *event)
{
    // Only drags from the input tree are taken. A tile's own drag format is ignored here, so a
    // tile cannot be dropped onto the panel.
    if (event->mimeData()->hasFormat(QLatin1String(kInputDragFormat)))
        event->acceptProposedAction();
    else
        event->ignore();
}

void CVideoPreviewWidget::dragMoveEvent(QDragMoveEvent *event)
{
    // Accepted only over a tile, so the gaps between tiles show no-drop.
    if (event->mimeData()->hasFormat(QLatin1String(kInputDragFormat)) && tileAt(event->pos()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void CVideoPreviewWidget::dropEvent(QDropEvent *event)
{
    CVideoPreviewItem *target = event->mimeData()->hasFormat(QLatin1String(kInputDragFormat))
                                    ? tileAt(event->posF().toPoint())
                                    : nullptr;
    if (!target) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();

    // A tile that already plays keeps its player: its stream stays the same, and only the input
    // switched to its output changes.
    if (!target->isPlaying()) {
        target->releasePlayer();
        target->schedulePlayMedia(kDropRestartMs);
    }
    QByteArray bytes = event->mimeData()->data(QLatin1String(kInputDragFormat));
    QDataStream stream(&bytes, QIODevice::ReadOnly);
    qint32 port = 0;
    QString name;
    stream >> port >> name;
    // Malformed data ends the drop here, after the restart but before any input changes.
    if (stream.status() != QDataStream::Ok)
        return;
    // Kept for the wall rebind after the tile takes the new input.
    const int oldInput = target->m_inputPort;
    CArrangeView *view = cvideopreviewwidget::wallView();

    bool shownElsewhere = false;
    for (int i = 0; i < m_videoItemList.size(); ++i) {
        CVideoPreviewItem *tile = m_videoItemList.at(i);
        if (tile != target) {
            // Records whether any other tile already shows the dropped port, whatever its position
            // in the list.
            shownElsewhere = shownElsewhere || tile->m_inputPort == port;
            continue;
        }
        // When the manager refuses the slot, the tile keeps its input and title and no switch is
        // sent.
        if (cvideopreviewwidget::pager()->setInputAt(i, port)) {
            tile->setTitle(name);
            tile->m_inputPort = port;
            switchToTile(port, tile);
            emit tile->si_StartLoadMovie();
        }
    }
    // 0: the windows showing the port stay with the tile that already plays it.
    if (view)
        view->rebindWindowVideo(oldInput, shownElsewhere ? 0 : port);
}

// ---- Reply targets ------------------------------------------------------------------

int CVideoPreviewWidget::previewTileCount() const
{
    return m_videoItemList.size();
}

int CVideoPreviewWidget::tileOutputPort(int tile) const
{
    // An out-of-range index gives 0, which switchToTile treats as having no output.
    return tile >= 0 && tile < m_videoItemList.size() ? m_videoItemList.at(tile)->m_previewOutput : 0;
}

void CVideoPreviewWidget::setTileOutputPort(int tile, int outputPort)
{
    // An index past the tile list is ignored, as in setTileInput.
    if (tile >= 0 && tile < m_videoItemList.size())
        m_videoItemList.at(tile)->m_previewOutput = outputPort;
}

int CVideoPreviewWidget::tileInputPort(int tile) const
{
    return tile >= 0 && tile < m_videoItemList.size() ? m_videoItemList.at(tile)->m_inputPort : 0;
}

void CVideoPreviewWidget::setTileInput(int tile, int inputPort, const QString &title)
{
    if (tile < 0 || tile >= m_videoItemList.size())
        return;
    m_videoItemList.at(tile)->m_inputPort = inputPort;
    m_videoItemList.at(tile)->setTitle(title);
}

QString CVideoPreviewWidget::signalTypeIconPath(int cardType) const
{
    return CTreeWidgetSignal::getSignalTypeIcon(cardType, false);
}

// The device's answer to the preview-card resolution query belongs to the
// splice dialog, which shows it.
void CVideoPreviewWidget::setPreviewCardResolution(const QString &text)
{
    // The text is dropped when there is no main window or no splice dialog.
    if (CDlgSplice *splice = g_pWidget ? g_pWidget->getSpliceDialog() : nullptr)
        splice->setPreviewCardResolution(text);
}

bool CVideoPreviewWidget::isNetworkLink() const
{
    // True only when the main window and its communication dialog exist and the active link is the
    // network link.
    return g_pWidget && g_pWidget->dlgCommunicate()
           && g_pWidget->dlgCommunicate()->activeLink == CDlgCommunicate::NetLink;
}
