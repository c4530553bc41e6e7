// The preview panel in a main window linked to a device on this machine: the
// port scan's "Browse" outputs given to the tiles in turn, the tiles'
// streams, page turns and the switch commands they send (at most one turn a
// second, none before a scan has named the tiles' outputs), drops from the
// input tree and the wall windows they rebind, idle tiles restarted, and a
// tile shown full screen and put back.

#include "helper_decoders.h"
#include "helper_previewwindow.h"
#include "modalanswerer.h"
#include "sqlite3tool.h"

#include "app/configkeys.h"
#include "app/ctreewidgetsignalmgr.h"
#include "app/globals.h"
#include "link/cdlgcommunicate.h"
#include "mainwindow/widget.h"
#include "preview/cdlgpreviewvideopollsetting.h"
#include "preview/cvideopreviewitem.h"
#include "preview/cvideopreviewwidget.h"
#include "preview/cvideopreviewwidgetmgr.h"
#include "preview/playcontroller.h"
#include "protocol/creplytargets.h"
#include "wall/carrangeview.h"
#include "wall/citemopenwindow.h"

#include <QDataStream>
#include <QFile>
#include <QGroupBox>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTableWidget>
#include <QTreeWidgetItem>
#include <QtTest>

#include <cstring>
#include <memory>

class TestPreviewPanel : public QObject, public PreviewWindow
{
    Q_OBJECT

private slots:
    void init() { setUpWindow(); }
    void cleanup() { tearDownWindow(); }
    void panelAnswersForTheTiles();
    void browseOutputsGoToTheTilesInTurn_data();
    void browseOutputsGoToTheTilesInTurn();
    void tilesPlayTheirStreams();
    void pageTurnsSwitchThePageToTheTiles();
    void pageTurnBeforeAnyScanSendsNothing();
    void dropSwitchesAndRebindsWindows_data();
    void dropSwitchesAndRebindsWindows();
    void dropOutsideATileOrOfAnotherFormatChangesNothing_data();
    void dropOutsideATileOrOfAnotherFormatChangesNothing();
    void idleTileIsRestartedByAPageTurn();
    void doubleClickShowsTheTileFullScreenAndBack();
};

void TestPreviewPanel::panelAnswersForTheTiles()
{
    QCOMPARE(&CReplyTargets::current(), static_cast<CReplyTargets *>(panel()));
    QCOMPARE(panel()->previewTileCount(), 4);
    panel()->setTileInput(2, 7, QStringLiteral("[7]Camera"));
    QCOMPARE(tile(2)->m_inputPort, 7);
    QCOMPARE(tile(2)->title(), QStringLiteral("[7]Camera"));
    QCOMPARE(panel()->tileInputPort(2), 7);
    // Out of range: nothing, and no crash.
    panel()->setTileInput(4, 1, QString());
    QCOMPARE(panel()->tileOutputPort(-1), 0);
}

void TestPreviewPanel::browseOutputsGoToTheTilesInTurn_data()
{
    QTest::addColumn<QList<int>>("firstScan");
    QTest::addColumn<QList<int>>("secondScan");
    QTest::addColumn<QList<int>>("outputs");
    QTest::newRow("four, then the same four") << QList<int>{5, 6, 7, 8} << QList<int>{5, 6, 7, 8}
                                              << QList<int>{5, 6, 7, 8};
    QTest::newRow("five, then one: the second scan starts at the first tile")
        << QList<int>{5, 6, 7, 8, 9} << QList<int>{11} << QList<int>{11, 6, 7, 8};
    QTest::newRow("three, then four: the outputs stay on their tiles")
        << QList<int>{5, 6, 7} << QList<int>{5, 6, 7, 8} << QList<int>{5, 6, 7, 8};
}

void TestPreviewPanel::browseOutputsGoToTheTilesInTurn()
{
    QFETCH(QList<int>, firstScan);
    QFETCH(QList<int>, secondScan);
    QVERIFY(connectAndScan({1, 2}, firstScan));
    m_peer->send(scanReport({1, 2}, secondScan));
    DevicePeer::pump(500);
    const auto tileOutputs = [this] {
        return QList<int>{panel()->tileOutputPort(0), panel()->tileOutputPort(1), panel()->tileOutputPort(2),
                          panel()->tileOutputPort(3)};
    };
    QFETCH(QList<int>, outputs);
    QTRY_COMPARE_WITH_TIMEOUT(tileOutputs(), outputs, 5000);

    // The panel's own entry turns the same way.
    panel()->setNextBrowseTile(CReplyTargets::kBrowseTileWrap);
    for (int port : {31, 32, 33, 34, 35})
        panel()->assignPreviewOutput(port);
    QCOMPARE(panel()->tileOutputPort(0), 35);
    QCOMPARE(panel()->tileOutputPort(3), 34);
    QCOMPARE(panel()->nextBrowseTile(), 1);
}

void TestPreviewPanel::tilesPlayTheirStreams()
{
    QCOMPARE(tile(0)->streamAddress(), QStringLiteral("rtsp://127.0.0.1:6868/stream2"));
    QCOMPARE(tile(1)->streamAddress(), QStringLiteral("rtsp://127.0.0.1:6868/stream3"));
    QCOMPARE(tile(2)->streamAddress(), QStringLiteral("rtsp://127.0.0.1:6868/stream4"));
    QCOMPARE(tile(3)->streamAddress(), QStringLiteral("rtsp://127.0.0.1:6868/stream1"));
    // The players start a second after the tiles were built, on those streams.
    QVERIFY(!tile(0)->player());
    QVERIFY(tile(0)->isLoading());
    QTRY_VERIFY_WITH_TIMEOUT(tile(0)->player() && tile(3)->player(), 3000);
    QCOMPARE(tile(0)->player()->getStreamAddress(), QStringLiteral("rtsp://127.0.0.1:6868/stream2"));
    QCOMPARE(tile(3)->player()->getStreamAddress(), QStringLiteral("rtsp://127.0.0.1:6868/stream1"));

    // A rebuild ends the old tiles' players with them.
    QPointer<PlayController> old = tile(0)->player();
    w().initVideoPreview();
    QVERIFY(old.isNull());
}

void TestPreviewPanel::pageTurnsSwitchThePageToTheTiles()
{
    QVERIFY(connectAndScan({1, 2, 3, 4, 5, 6, 7, 8, 9}, {21, 22, 23, 24}));
    QCOMPARE(panel()->pageCount(), 3);
    receivedWithin(200);

    button("nextButton")->click();
    // A second click within the same second turns nothing.
    button("nextButton")->click();
    QCOMPARE(receivedOnce("8V24."), QByteArray("5V21.6V22.7V23.8V24."));
    QCOMPARE(receivedWithin(300), QByteArray());
    QCOMPARE(CVideoPreviewWidgetMgr::getInstance()->getCurrentIndex(), 1);

    QVERIFY(waitForPageTurnPause());
    button("nextButton")->click();
    QCOMPARE(receivedOnce("9V21."), QByteArray("9V21."));
    const QStringList titles = {tile(1)->title(), tile(2)->title(), tile(3)->title()};
    QCOMPARE(tile(0)->m_inputPort, 9);
    QCOMPARE(tile(1)->m_inputPort, 6);
    QCOMPARE(tile(3)->m_inputPort, 8);

    // On the last page the next-page button is disabled; a next page (as the
    // page polling turns it) is the same page, sent again.
    QVERIFY(!button("nextButton")->isEnabled());
    QVERIFY(waitForPageTurnPause());
    panel()->sl_nextPage();
    QCOMPARE(receivedOnce("9V21."), QByteArray("9V21."));
    QCOMPARE(tile(1)->m_inputPort, 6);
    QCOMPARE(tile(2)->m_inputPort, 7);
    QCOMPARE(tile(3)->m_inputPort, 8);
    QCOMPARE(QStringList({tile(1)->title(), tile(2)->title(), tile(3)->title()}), titles);

    QVERIFY(waitForPageTurnPause());
    button("lastButton")->click();
    QCOMPARE(receivedOnce("8V24."), QByteArray("5V21.6V22.7V23.8V24."));
    QCOMPARE(button("lastButton")->text(), QStringLiteral("1"));
}

void TestPreviewPanel::pageTurnBeforeAnyScanSendsNothing()
{
    QVERIFY(connectPeer());
    panel()->initPageData({1, 2, 3, 4, 5, 6, 7, 8});
    receivedWithin(100);
    button("nextButton")->click();
    QCOMPARE(CVideoPreviewWidgetMgr::getInstance()->getCurrentIndex(), 1);
    QCOMPARE(tile(0)->m_inputPort, 5);
    QCOMPARE(receivedWithin(300), QByteArray());
    // A drop sends nothing either.
    drop(inputDrag(3, QStringLiteral("[3]Three")), tile(0)->geometry().center());
    QCOMPARE(tile(0)->m_inputPort, 3);
    QCOMPARE(receivedWithin(300), QByteArray());
}

void TestPreviewPanel::dropSwitchesAndRebindsWindows_data()
{
    QTest::addColumn<int>("port");
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<bool>("newWindowLinked");
    // Windows showing an input another tile already plays stay as they are.
    QTest::newRow("input shown on tile 1") << 2 << QByteArray("2V23.") << false;
    QTest::newRow("input shown nowhere") << 9 << QByteArray("9V23.") << true;
}

void TestPreviewPanel::dropSwitchesAndRebindsWindows()
{
    QFETCH(int, port);
    // Tile 2 shows a picture: a frame segment of its stream, as a decoder writes it.
    ForgedSegment frame(tile(2)->streamAddress());
    QVERIFY(frame.create(12 + 2 * 8));
    frame.writeHeader(2, 2);
    QVERIFY(connectAndScan({1, 2, 3, 4, 5, 6, 7, 8, 9}, {21, 22, 23, 24}));
    QTRY_VERIFY_WITH_TIMEOUT(tile(1)->player() && tile(2)->isPlaying(), 5000);
    QVERIFY(showFirstPage());
    QVERIFY(tile(2)->isPlaying());
    QVERIFY(!tile(2)->isLoading());
    QCOMPARE(tile(1)->m_inputPort, 2);
    QCOMPARE(tile(2)->m_inputPort, 3);
    receivedWithin(100);

    CItemOpenWindow *showingOld = openWindow(QRectF(0, 0, 100, 100), 3);
    CItemOpenWindow *showingNew = openWindow(QRectF(400, 0, 100, 100), port);
    QVERIFY(showingOld && showingNew);
    w().getJointView()->rebindWindowVideo(3, 0);
    QCOMPARE(showingOld->m_pPlayController.data(), tile(2)->player());
    QVERIFY(!showingNew->m_pPlayController);

    drop(inputDrag(port, QStringLiteral("[%1]Dropped").arg(port)), tile(2)->geometry().center());
    QFETCH(QByteArray, command);
    QCOMPARE(receivedOnce(command), command);
    QCOMPARE(tile(2)->m_inputPort, port);
    QCOMPARE(tile(2)->title(), QStringLiteral("[%1]Dropped").arg(port));
    QCOMPARE(CVideoPreviewWidgetMgr::getInstance()->getCurrentPage()->at(2), port);
    // The window of the old input lets go of the tile.
    QVERIFY(tile(2)->player()->getDisplayItem() != showingOld);
    QCOMPARE(showingOld->m_nNoLiveVideo, 1);
    QFETCH(bool, newWindowLinked);
    QCOMPARE(showingNew->m_pPlayController.data(), newWindowLinked ? tile(2)->player() : nullptr);
    QCOMPARE(tile(2)->player()->getDisplayItem() == showingNew, newWindowLinked);
}

void TestPreviewPanel::dropOutsideATileOrOfAnotherFormatChangesNothing_data()
{
    QTest::addColumn<bool>("onTile");
    QTest::addColumn<QString>("format");
    QTest::newRow("outside every tile") << false << QString::fromLatin1(CVideoPreviewWidget::kInputDragFormat);
    QTest::newRow("another format") << true << QStringLiteral("application/x-DisplaytItemData");
}

void TestPreviewPanel::dropOutsideATileOrOfAnotherFormatChangesNothing()
{
    QFETCH(bool, onTile);
    QFETCH(QString, format);
    QVERIFY(connectAndScan({1, 2, 3, 4}, {21, 22, 23, 24}));
    QVERIFY(showFirstPage());
    QMimeData *data = inputDrag(9, QStringLiteral("[9]Nine"));
    data->setData(format, data->data(QLatin1String(CVideoPreviewWidget::kInputDragFormat)));
    if (format != QLatin1String(CVideoPreviewWidget::kInputDragFormat))
        data->removeFormat(QLatin1String(CVideoPreviewWidget::kInputDragFormat));
    const QPoint pos = onTile ? tile(1)->geometry().center()
                              : QPoint(tile(3)->geometry().right() + 5, tile(3)->geometry().center().y());
    drop(data, pos);
    QCOMPARE(receivedWithin(300), QByteArray());
    QCOMPARE(tile(1)->m_inputPort, 2);
    QCOMPARE(tile(3)->m_inputPort, 4);
    QCOMPARE(*CVideoPreviewWidgetMgr::getInstance()->getCurrentPage(), QList<int>({1, 2, 3, 4}));
}

void TestPreviewPanel::idleTileIsRestartedByAPageTurn()
{
    panel()->initPageData({1, 2, 3, 4, 5});
    // No decoder program in this program folder: no tile ever shows a frame.
    QTRY_VERIFY_WITH_TIMEOUT(tile(0)->player(), 3000);
    QPointer<PlayController> first = tile(0)->player();
    QTest::qWait(300);
    QVERIFY(tile(0)->isLoading());
    QVERIFY(!tile(0)->isPlaying());

    button("nextButton")->click();
    QVERIFY(first.isNull());
    QVERIFY(!tile(0)->player());
    QVERIFY(tile(0)->isPlayMediaPending());
    QTRY_VERIFY_WITH_TIMEOUT(tile(0)->player(), 2000);
    QVERIFY(tile(0)->isLoading());
}

QTEST_MAIN(TestPreviewPanel)
// Every pixel of a 2 × 2 frame in one colour.
static void paintFrame(ForgedSegment &frame, QRgb colour)
{
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            frame.writePixel(x, y, 8, colour);
}

// The colour at the middle of the tile's picture.
static QRgb pictureCentre(CVideoPreviewItem *tile)
{
    const QImage picture = tile->videoLabel()->pixmap(Qt::ReturnByValue).toImage();
    return picture.isNull() ? 0 : picture.pixel(picture.width() / 2, picture.height() / 2);
}

void TestPreviewPanel::doubleClickShowsTheTileFullScreenAndBack()
{
    CVideoPreviewItem *t = tile(1);
    ForgedSegment frame(t->streamAddress());
    QVERIFY(frame.create(12 + 2 * 8));
    paintFrame(frame, qRgb(200, 0, 0));
    frame.writeHeader(2, 2);
    QTRY_VERIFY_WITH_TIMEOUT(t->isPlaying() && pictureCentre(t) == qRgb(200, 0, 0), 5000);
    const QRect inPanel = t->geometry();
    QCOMPARE(inPanel.size(), QSize(260, 166));

    QTest::mouseDClick(t, Qt::LeftButton, Qt::NoModifier, QPoint(130, 80));
    QVERIFY(t->isWindow());
    QVERIFY(t->isFullScreen());
    const QRect screen = t->screen()->geometry();
    QTRY_COMPARE_WITH_TIMEOUT(t->geometry(), screen, 5000);
    // The picture fills the screen and goes on moving.
    paintFrame(frame, qRgb(0, 200, 0));
    QTRY_VERIFY_WITH_TIMEOUT(pictureCentre(t) == qRgb(0, 200, 0), 5000);
    QCOMPARE(t->videoLabel()->pixmap(Qt::ReturnByValue).size(), t->videoLabel()->size());
    // Inside the tile's one-pixel border, below its title.
    QCOMPARE(t->videoLabel()->width(), screen.width() - 2);
    QCOMPARE(t->videoLabel()->height(), screen.height() - CVideoPreviewItem::kTitleHeight - 2);
    // The frames that keep coming leave it at the screen's size.
    QTest::qWait(300);
    QVERIFY(t->isFullScreen());
    QCOMPARE(t->geometry(), screen);

    QTest::mouseDClick(t, Qt::LeftButton, Qt::NoModifier, QPoint(130, 80));
    QVERIFY(!t->isWindow());
    QVERIFY(!t->isFullScreen());
    QCOMPARE(t->parentWidget(), static_cast<QWidget *>(panel()));
    QTRY_COMPARE_WITH_TIMEOUT(t->geometry(), inPanel, 5000);
    QVERIFY(t->isVisible());
    paintFrame(frame, qRgb(0, 0, 200));
    QTRY_VERIFY_WITH_TIMEOUT(pictureCentre(t) == qRgb(0, 0, 200), 5000);
    QCOMPARE(t->videoLabel()->pixmap(Qt::ReturnByValue).size(), t->videoLabel()->size());
}

#include "tst_previewpanel.moc"
