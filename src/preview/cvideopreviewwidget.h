#pragma once
// The preview panel: one row of four tiles, each playing one of the device's
// four preview streams. Each tile owns one device output of the "Browse"
// card type (its preview output); showing an input in a tile switches that
// input to the tile's output. The inputs are paged four at a time by the
// page manager (CVideoPreviewWidgetMgr): turning a page switches the page's
// inputs to the tiles, and an input dropped from the input tree onto a tile
// is switched to that tile. The page setup is stored in the project.
//
// The panel is the reply side's view of the tiles (CReplyTargets): the port
// scan gives the tiles their preview outputs and a switch reply names the
// input a tile shows, on the GUI thread.

#include "protocol/creplytargets.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>

class CVideoPreviewItem;
class QGridLayout;
class QTimer;

class CVideoPreviewWidget : public QWidget, public CReplyTargets
{
    Q_OBJECT
public:
    static constexpr int kTileCount = 4;
    static constexpr int kTileWidth = 260;
    static constexpr int kTileHeight = 166;
    static constexpr int kPageTurnPauseMs = 1000;
    // When the tiles' players start after initUi, sl_RePlayVideo, a page
    // turn, a drop and a project's loading.
    static constexpr int kStartDelayMs = 1000;
    static constexpr int kPageTurnRestartMs = 500;
    static constexpr int kDropRestartMs = 10;
    static constexpr int kLoadRestartMs = 10;
    static constexpr int kIdleRestartMs = 2000;
    // The drag data of the input tree: an input port and its name.
    static const char *const kInputDragFormat;

    explicit CVideoPreviewWidget(QWidget *parent = nullptr);
    ~CVideoPreviewWidget() override;

    // The stream of tile 0 to 3 on the device address, in the tiles' order
    // (stream2, stream3, stream4, stream1).
    static QString streamAddress(int tile, const QString &deviceAddress);
    // The device address of Config.ini (Net/IP), the factory address without one.
    static QString deviceAddress();

    // Builds the four tiles (replacing those of an earlier call) and starts
    // their players kStartDelayMs later.
    void initUi();
    QList<CVideoPreviewItem *> items() const { return m_videoItemList; }

    // The next "Browse" output of a port scan goes to the next tile in turn.
    void assignPreviewOutput(int port);

    // Project tables: restore the pages, the current page and the preview
    // area's visibility from a project file, show the current page on the
    // page buttons, then restart the tiles.
    void loadFromDB(const QString &projectFile);
    // Empties both preview tables of the current project.
    bool deleteAllFromDB();
    // A project save's preview step: both tables emptied and the manager's
    // pages written, in one transaction (all or nothing).
    bool savePagesToDB();

    // Pages the device's usable input ports (after a port scan).
    void initPageData(const QList<int> &inputs);
    int pageCount() const;
    // False for kPageTurnPauseMs after a page turn, which ignores turns meanwhile.
    bool isPageTurnAllowed() const { return m_bPageTurnAllowed; }

    void stopAllVideos();
    // Stops the tiles whose player has shown no picture yet.
    void stopIdleVideos();
    // Lets the wall windows go of the current page's tiles and stops the
    // playing tiles (the caller rebuilds the tiles with initUi).
    void refreshVideos();
    void adjustItemSize() {}

    // ---- CReplyTargets: the tiles as the reply side sees them -------------
    int previewTileCount() const override;
    int tileOutputPort(int tile) const override;
    void setTileOutputPort(int tile, int outputPort) override;
    int tileInputPort(int tile) const override;
    void setTileInput(int tile, int inputPort, const QString &title) override;
    int nextBrowseTile() const override { return m_nNextOutputTile; }
    void setNextBrowseTile(int tile) override { m_nNextOutputTile = tile; }
    QString signalTypeIconPath(int cardType) const override;
    void setPreviewCardResolution(const QString &text) override;
    bool isNetworkLink() const override;

signals:
    void si_ReName(uint nPort);
    void si_RePlayVideo(int nBroadCastPort);

public slots:
    void sl_initItemCount(QVector<int> &vInputs);
    void sl_nextPage();
    void sl_lastPage();
    void sl_playVideo();
    void sl_ReName(uint nPort);
    void sl_RePlayVideo(int nBroadCastPort);

private slots:
    void sl_timerout();

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void turnPage(bool forward);
    void applyCurrentPage();
    void routeCurrentPage();
    void updatePageButtons();
    void restartIdleTiles(int delayMs);
    void initUiFromDB();
    // Gives every tile its stream on the current device address and starts
    // it delayMs later.
    void startTiles(int delayMs);
    // The tile under pos (a point of the panel), or null.
    CVideoPreviewItem *tileAt(const QPoint &pos) const;
    void switchToTile(int input, const CVideoPreviewItem *tile) const;

    QList<CVideoPreviewItem *> m_videoItemList;
    int m_nNextOutputTile = kBrowseTileWrap;
    QTimer *m_pageTimer = nullptr;
    bool m_bPageTurnAllowed = true;
    QGridLayout *m_grid = nullptr;
};
