// Live video of the windows on wall 1: the window's own copy of a frame, the
// colour when the frame goes, and the links between windows and the preview
// tiles' players made by drops and by the page changes of the preview panel.

#include "helper_wall.h"

#include "preview/playcontroller.h"
#include "wall/citemopenwindow.h"
#include "wall/citemopenwindowmgr.h"
#include "wall/csceneopenwindow.h"
#include "wall/wallneighbours.h"

#include <QPainter>
#include <QtTest>

#include <memory>

class TestWindowVideo : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void frameIsCopiedAndColourComesBack();
    void videoSizeBelowTitle();
    void previewDropLinksCarriedPlayer_data();
    void previewDropLinksCarriedPlayer();
    void inputDropFindsTilePlayer_data();
    void inputDropFindsTilePlayer();
    void playerFeedsOneWindowAtATime();
    void pageChangeRebindsFirstWindowOfEachInput();

private:
    // Opens through the shared openWindow helper and only then sets the input port; returns null
    // when the open fails.
    CItemOpenWindow *open(const QRectF &rect, int input)
    {
        CItemOpenWindow *window = openWindow(m_wall->mgr, m_wall->scene, WallFixture::kWall, rect);
        if (window)
            window->m_nInputPort = input;
        return window;
    }
    // Renders one scene unit at p into a 1 × 1 image, giving the colour the scene paints at that
    // point.
    QColor colourAt(const QPointF &p)
    {
        QImage image(1, 1, QImage::Format_ARGB32);
        QPainter painter(&image);
        m_wall->scene->render(&painter, QRectF(0, 0, 1, 1), QRectF(p, QSizeF(1, 1)));
        return image.pixelColor(0, 0);
    }

    std::unique_ptr<WallFixture> m_wall;
    std::unique_ptr<PlayController> m_player;
};

void TestWindowVideo::init()
{
    m_wall = std::make_unique<WallFixture>();
    QVERIFY(m_wall->ok);
    m_player = std::make_unique<PlayController>();
    PlayController *player = m_player.get();
    // Three preview tiles: input 3 without a player, input 5 with m_player, and a second input-5
    // tile without one, so a lookup must take the first tile of an input.
    WallNeighbours::setPreviewTileSource([player] {
        return QList<WallNeighbours::PreviewTile>{{3, nullptr}, {5, player}, {5, nullptr}};
    });
}

void TestWindowVideo::cleanup()
{
    // The wall goes first, so its windows are gone before the player they may be linked to.
    m_wall.reset();
    m_player.reset();
}

void TestWindowVideo::frameIsCopiedAndColourComesBack()
{
    CItemOpenWindow *window = open(QRectF(0, 0, 300, 160), 0);
    QVERIFY(window);
    // A semi-transparent blue, the colour tested below once the frame is gone.
    window->m_color = QColor(0, 0, 255, 170);
    QImage source(64, 36, QImage::Format_RGB32);
    source.fill(Qt::red);
    window->setVideoImage(source);
    source.fill(Qt::green);   // the decoder writes the next frame into the same memory
    // The point (150, 100) lies inside the window below its title strip, where the video is drawn.
    QCOMPARE(colourAt(QPointF(150, 100)), QColor(Qt::red));

    window->setVideoImage(source);   // same shape: copied into the window's buffer
    source.fill(Qt::red);
    QCOMPARE(colourAt(QPointF(150, 100)), QColor(Qt::green));

    // An empty image removes the frame; the check is loose because the blue has alpha 170 and is
    // blended with what lies beneath it.
    window->setVideoImage(QImage());
    const QColor colour = colourAt(QPointF(150, 100));
    QVERIFY2(colour.blue() > 150 && colour.red() < 100, qPrintable(colour.name()));
}

void TestWindowVideo::videoSizeBelowTitle()
{
    CItemOpenWindow loose;
    // A window that is in no scene reports a video size of 0 × 0.
    QCOMPARE(loose.getVideoSize(), QSize(0, 0));
    // Width 300.7 truncates to 300; height 160 − 26.7 − 2 ≈ 131.3, which truncates to 131.
    CItemOpenWindow *window = open(QRectF(0, 0, 300.7, 160), 0);
    QVERIFY(window);
    // Title strip 25 × 1280 / 1200 ≈ 26.7 high, and two pixels of frame.
    QCOMPARE(window->getVideoSize(), QSize(300, 131));
}

void TestWindowVideo::previewDropLinksCarriedPlayer_data()
{
    QTest::addColumn<bool>("live");
    QTest::newRow("live player") << true;
    QTest::newRow("stale handle") << false;
}

void TestWindowVideo::previewDropLinksCarriedPlayer()
{
    QFETCH(bool, live);
    auto other = std::make_unique<PlayController>();
    // The handle is read before a possible reset, so the stale row drops a handle whose player no
    // longer exists.
    const qint32 handle = other->playerHandle();
    if (!live)
        other.reset();
    // The drag carries the player handle and input 8; dropping at (100, 50) opens exactly one
    // window.
    m_wall->drop(previewDrag(quint32(handle), 8), QPointF(100, 50));
    QCOMPARE(m_wall->windows().size(), 1);
    const CItemOpenWindow *window = m_wall->windows().first();
    QCOMPARE(window->m_nInputPort, 8);
    QCOMPARE(window->m_pPlayController.data(), live ? other.get() : nullptr);
    // m_nNoLiveVideo is 1 whenever no player could be linked.
    QCOMPARE(window->m_nNoLiveVideo, live ? 0 : 1);
}

void TestWindowVideo::inputDropFindsTilePlayer_data()
{
    QTest::addColumn<int>("input");
    QTest::addColumn<bool>("linked");
    // These rows follow the tile list from init: input 5's first tile has the player, input 3's
    // tile has none, and input 9 has no tile at all.
    QTest::newRow("first tile of the input plays") << 5 << true;
    QTest::newRow("tile without player") << 3 << false;
    QTest::newRow("no tile") << 9 << false;
}

void TestWindowVideo::inputDropFindsTilePlayer()
{
    QFETCH(int, input);
    QFETCH(bool, linked);
    m_wall->drop(inputDrag(input), QPointF(100, 50));
    QCOMPARE(m_wall->windows().size(), 1);
    const CItemOpenWindow *window = m_wall->windows().first();
    QCOMPARE(window->m_pPlayController.data(), linked ? m_player.get() : nullptr);
    QCOMPARE(window->m_nNoLiveVideo, linked ? 0 : 1);
}

void TestWindowVideo::playerFeedsOneWindowAtATime()
{
    CItemOpenWindow *first = open(QRectF(0, 0, 300, 160), 5);
    CItemOpenWindow *second = open(QRectF(400, 0, 300, 160), 5);
    QVERIFY(first && second);
    // Both windows show input 5, and each ends up linked to the same tile player.
    m_wall->scene->relinkWindowsShowing(5, 0);
    QCOMPARE(first->m_pPlayController.data(), m_player.get());
    QCOMPARE(second->m_pPlayController.data(), m_player.get());
    // The second link took the player: the first window got an empty frame.
    first->m_color = QColor(0, 0, 255, 170);
    QImage frame(16, 9, QImage::Format_RGB32);
    frame.fill(Qt::red);
    // Only the second window is fed; the first shows its blue fill, while the second at x 550
    // shows the red frame.
    second->setVideoImage(frame);
    const QColor firstColour = colourAt(QPointF(150, 100));
    QVERIFY2(firstColour.blue() > 150, qPrintable(firstColour.name()));
    QCOMPARE(colourAt(QPointF(550, 100)), QColor(Qt::red));
}

void TestWindowVideo::pageChangeRebindsFirstWindowOfEachInput()
{
    CItemOpenWindow *old = open(QRectF(0, 0, 300, 160), 3);
    CItemOpenWindow *firstNew = open(QRectF(400, 0, 300, 160), 5);
    CItemOpenWindow *secondNew = open(QRectF(800, 0, 300, 160), 5);
    QVERIFY(old && firstNew && secondNew);
    // Of the two windows showing input 5, only the first gets the player; the second and the
    // input-3 window stay unlinked.
    m_wall->scene->rebindWindowVideos({3}, {5});
    QCOMPARE(firstNew->m_pPlayController.data(), m_player.get());
    QCOMPARE(firstNew->m_nNoLiveVideo, 0);
    QCOMPARE(secondNew->m_pPlayController.data(), nullptr);
    QCOMPARE(old->m_pPlayController.data(), nullptr);
    // Either list empty: nothing changes.
    m_wall->scene->rebindWindowVideos({}, {5});
    // A call with either list empty leaves the existing link in place.
    m_wall->scene->rebindWindowVideos({5}, {});
    QCOMPARE(firstNew->m_pPlayController.data(), m_player.get());
}

QTEST_MAIN(TestWindowVideo)
#include "tst_windowvideo.moc"
