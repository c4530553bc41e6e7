// Device reports that reach wall 1 (4 × 4 screens of 1280 × 720 pixels)
// through the main window: a new screen size resizes the screen cells at
// once, so the next drop lands on the screen drawn under it; window reports
// land alike whether or not the wall view was ever shown.

#include "helper_wall.h"

#include "app/cappstatus.h"
#include "app/globals.h"
#include "mainwindow/widget.h"
#include "wall/carrangeview.h"
#include "wall/citemopenwindow.h"
#include "wall/citemopenwindowmgr.h"
#include "wall/citemopenwindowtotalmgr.h"
#include "wall/copenwindowchild.h"
#include "wall/copenwindowchildmgr.h"
#include "wall/csceneopenwindow.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QtTest>

#include <memory>

class TestWallViewReports : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void dropAfterScreenSizeReport_data();
    void dropAfterScreenSizeReport();
    void reportOnWallViewNeverShown_data();
    void reportOnWallViewNeverShown();

private:
    QStringList sent() { return windowCommands(m_wall->device->receivedAfter(150)); }

    std::unique_ptr<WallFixture> m_wall;
};

void TestWallViewReports::init()
{
    m_wall = std::make_unique<WallFixture>();
    QVERIFY(m_wall->ok);
}

void TestWallViewReports::cleanup()
{
    m_wall.reset();
}

void TestWallViewReports::dropAfterScreenSizeReport_data()
{
    QTest::addColumn<int>("width");     // of one screen, as the device reports it
    QTest::addColumn<int>("height");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<bool>("screen1Full");   // limit 1, one window, before the report
    QTest::addColumn<QString>("open");       // empty: refused
    QTest::newRow("1920 x 1080, (400, 90) is on screen 1")
        << 1920 << 1080 << QPointF(400, 90) << false << "OPEN1,1,5,1,0,0,1920,1080";
    QTest::newRow("1920 x 1080, (500, 300) is on screen 6")
        << 1920 << 1080 << QPointF(500, 300) << false << "OPEN1,1,5,1,1920,1080,1920,1080";
    QTest::newRow("1024 x 768, (300, 90) is on screen 2")
        << 1024 << 768 << QPointF(300, 90) << false << "OPEN1,1,5,1,1024,0,1024,768";
    QTest::newRow("screen 1 keeps its count and limit")
        << 1920 << 1080 << QPointF(400, 90) << true << QString();
}

// The device reports a new screen size: the cells take it before the next
// grid reply, so a drop lands on the screen drawn under it.
void TestWallViewReports::dropAfterScreenSizeReport()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QPointF, point);
    QFETCH(bool, screen1Full);
    QFETCH(QString, open);
    const QString previousProject = g_strProjectFile;
    g_strProjectFile = QDir::current().filePath(QStringLiteral("report.QXW"));
    COpenWindowChild *screen1 = COpenWindowChildMgr::getInstance()->getChild(WallFixture::kWall, 1);
    if (screen1Full) {
        screen1->m_nLayerLimit = 1;
        screen1->m_nItemCount = 1;
    }

    QSignalSpy repainted(m_wall->scene, &QGraphicsScene::changed);
    emit m_wall->widget->si_updateChildScreenSize(WallFixture::kWall, uint(width), uint(height));
    QTRY_COMPARE(m_wall->scene->sceneRect(), QRectF(0, 0, width, height));
    // The whole wall is drawn again: the screens shown are those counted.
    const auto wholeWall = [&] {
        for (const QList<QVariant> &args : qAsConst(repainted)) {
            for (const QRectF &rect : args.at(0).value<QList<QRectF>>()) {
                if (rect.contains(m_wall->scene->sceneRect()))
                    return true;
            }
        }
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(wholeWall(), 10000);
    g_strProjectFile = previousProject;
    const COpenWindowChildMgr *cells = COpenWindowChildMgr::getInstance();
    QCOMPARE(cells->childCount(WallFixture::kWall), 16);
    QCOMPARE(cells->childRect(WallFixture::kWall, 6),
             QRectF(width / 4.0, height / 4.0, width / 4.0, height / 4.0));
    QCOMPARE(cells->getChild(WallFixture::kWall, 1)->m_nLayerLimit, screen1Full ? 1 : 4);
    QCOMPARE(m_wall->countOn(1), screen1Full ? 1 : 0);
    QCOMPARE(sent(), QStringList());   // the report is the device's own state

    MessageBoxCounter boxes;
    m_wall->drop(inputDrag(5), point);
    if (open.isEmpty()) {
        QTRY_COMPARE(boxes.count(), 1);
        QVERIFY2(boxes.texts.first().contains("Entity screen 1 cannot exceed 1 layer video window."),
                 qPrintable(boxes.texts.first()));
        QCOMPARE(sent(), QStringList());
        QVERIFY(m_wall->windows().isEmpty());
        return;
    }
    QCOMPARE(sent(), QStringList{open});
    QCOMPARE(boxes.count(), 0);
    QCOMPARE(m_wall->windows().size(), 1);
}

void TestWallViewReports::reportOnWallViewNeverShown_data()
{
    QTest::addColumn<QString>("before");   // what happened to the wall before the reports
    QTest::newRow("never laid out or painted") << "nothing";
    QTest::newRow("painted once") << "painted";
    QTest::newRow("wall view shown and hidden again") << "shown";
}

// The wall's cells and sizes come from its grid and resolution, not from
// painting or laying out the wall view: reports onto a wall whose view has
// never been shown land where they land on a shown one.
void TestWallViewReports::reportOnWallViewNeverShown()
{
    QFETCH(QString, before);
    CArrangeView *wallView = m_wall->widget->getJointView();
    QVERIFY(!wallView->isVisible());
    CSceneOpenWindow *scene = wallView->getOpenWindowScene(2);
    setUpWall(scene, 2);
    scene->setScreenResolution(1920, 1080);
    g_pAppStatus->currentWall = 2;
    if (before == QLatin1String("painted")) {
        QImage image(960, 540, QImage::Format_ARGB32);
        QPainter painter(&image);
        scene->render(&painter);
    } else if (before == QLatin1String("shown")) {
        // A cell spoilt on purpose: laying the view out rebuilds the cells,
        // which mends it, so the step did reach them.
        COpenWindowChildMgr::getInstance()->getChild(2, 6)->m_rect = QRectF();
        m_wall->widget->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_wall->widget.get()));
        m_wall->widget->showWallView();
        QTRY_VERIFY(wallView->isVisible());
        m_wall->widget->showMatrixView();
        m_wall->widget->hide();
    }

    QCOMPARE(COpenWindowChildMgr::getInstance()->childRect(2, 6), QRectF(480, 270, 480, 270));
    emit m_wall->widget->si_updateSliceStatus({"2", "1", "5", "1", "1920", "1080", "1920", "1080"});
    emit m_wall->widget->si_updateSliceStatus({"2", "2", "6", "2", "7000", "0", "1920", "1080"});
    QCOMPARE(sent(), QStringList{"RESIZE2,2,7000,0,680,1080"});
    const QList<CItemOpenWindow *> windows = g_pItemOpenWindowTotalMgr->getMgr(2)->m_listWindow;
    QCOMPARE(windows.size(), 2);
    QCOMPARE(windows.at(0)->windowRect(), QRectF(480, 270, 480, 270));
    QCOMPARE(windows.at(1)->windowRect(), QRectF(1750, 0, 170, 270));
    QCOMPARE(COpenWindowChildMgr::getInstance()->getChild(2, 6)->m_nItemCount, 1);
    QCOMPARE(COpenWindowChildMgr::getInstance()->getChild(2, 4)->m_nItemCount, 1);

    g_pAppStatus->currentWall = WallFixture::kWall;
    tearDownWall(2);
}

QTEST_MAIN(TestWallViewReports)
#include "tst_wallviewreports.moc"
