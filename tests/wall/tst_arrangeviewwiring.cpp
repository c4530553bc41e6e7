// The main window drives the wall view: start-up sets up the walls, the wall
// buttons show a wall's scene (or its power grid), the zoom slider scales the
// shown scene, and showing a scene puts its zoom on the slider without the
// slider rescaling it.

#include "helper_wall.h"

#include "app/cappstatus.h"
#include "app/globals.h"
#include "mainwindow/widget.h"
#include "wall/carrangescene.h"
#include "wall/carrangeview.h"
#include "wall/copenwindowchildmgr.h"
#include "wall/csceneopenwindow.h"

#include <QAbstractButton>
#include <QSlider>
#include <QtTest>

#include <memory>

class TestArrangeViewWiring : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void startUpSetsUpWalls();
    void wallButtonsShowScenes();
    void sliderScalesShownScene();
    void shownSceneKeepsItsScale();
    void displayModeSetsSliderQuietly();
    void marginsReachScenes();

private:
    QAbstractButton *wallButton(int wall) const;
    QSlider *slider() const;
    CArrangeView *view() const { return m_widget->getJointView(); }

    std::unique_ptr<SpliceDevice> m_device;
    std::unique_ptr<Widget> m_widget;
};

void TestArrangeViewWiring::init()
{
    m_device = std::make_unique<SpliceDevice>();
    QVERIFY(m_device->connect());
    g_pAppStatus->currentWall = 2;
    m_widget = std::make_unique<Widget>();
    g_pWidget = m_widget.get();
}

void TestArrangeViewWiring::cleanup()
{
    for (int wall = 1; wall <= CArrangeView::kWallCount; ++wall)
        tearDownWall(wall);
    g_pWidget = nullptr;
    m_widget.reset();
    m_device.reset();
}

QAbstractButton *TestArrangeViewWiring::wallButton(int wall) const
{
    return m_widget->findChild<QAbstractButton *>(QStringLiteral("screenWall%1Button").arg(wall));
}

QSlider *TestArrangeViewWiring::slider() const
{
    return m_widget->findChild<QSlider *>(QStringLiteral("scaleSlider"));
}

// A first start (a project without walls) shows 5 × 5, 4 × 4, 3 × 3, 2 × 2
// and 1 × 1 screens of 1280 × 720, which the device is told, and wall 1 current.
void TestArrangeViewWiring::startUpSetsUpWalls()
{
    QCOMPARE(m_device->receivedAfter(),
             QByteArray("<#VIR1,5,5><#VIR2,4,4><#VIR3,3,3><#VIR4,2,2><#VIR5,1,1>"
                        "<#SIZE1,1280,720><#SIZE2,1280,720><#SIZE3,1280,720>"
                        "<#SIZE4,1280,720><#SIZE5,1280,720>"));
    QCOMPARE(g_pAppStatus->currentWall, 1);
    const int screens[5] = {25, 16, 9, 4, 1};
    for (int wall = 1; wall <= 5; ++wall)
        QCOMPARE(COpenWindowChildMgr::getInstance()->childCount(wall), screens[wall - 1]);
    QCOMPARE(view()->getOpenWindowScene(2)->sceneRect(), QRectF(0, 0, 1280, 720));
}

void TestArrangeViewWiring::wallButtonsShowScenes()
{
    wallButton(3)->click();
    QCOMPARE(view()->currentScene()->m_nSceneNum, 3);
    QCOMPARE(g_pAppStatus->currentWall, 3);
    QCOMPARE(g_pAppStatus->currentView, 1);

    // A wall in power-grid mode shows its grid and stays out of the window
    // commands' way: the current wall does not change.
    m_widget->setWallDisplayMode(5, 2);
    wallButton(5)->click();
    QCOMPARE(view()->currentScene()->m_nSceneNum, 10);
    QCOMPARE(g_pAppStatus->currentWall, 3);
}

void TestArrangeViewWiring::sliderScalesShownScene()
{
    wallButton(2)->click();
    slider()->setValue(200);
    QVERIFY(qFuzzyCompare(view()->currentScale(), 0.8));
    QCOMPARE(view()->getOpenWindowScene(2)->m_nZoom, 800);

    // With the matrix view shown the slider leaves the walls alone.
    m_widget->showMatrixView();
    slider()->setValue(100);
    QVERIFY(qFuzzyCompare(view()->currentScale(), 0.8));
}

void TestArrangeViewWiring::shownSceneKeepsItsScale()
{
    view()->getOpenWindowScene(4)->m_nZoom = 500;
    slider()->setValue(150);
    wallButton(4)->click();
    QVERIFY(qFuzzyCompare(view()->currentScale(), 0.5));
    QCOMPARE(view()->getOpenWindowScene(4)->m_nZoom, 500);
    QCOMPARE(slider()->value(), 300);   // 500 lies beyond the slider's end
}

void TestArrangeViewWiring::displayModeSetsSliderQuietly()
{
    view()->setStoredZoom(5, 140);
    wallButton(1)->click();
    const double scale = view()->currentScale();
    m_widget->switchWallDisplayMode(false);
    QCOMPARE(view()->currentScene()->m_nSceneNum, 6);
    QCOMPARE(slider()->value(), 140);
    QVERIFY(qFuzzyCompare(view()->currentScale(), scale));

    m_widget->setWallDisplayMode(3, 2);
    m_widget->switchWallDisplayMode(true);
    QCOMPARE(m_widget->wallDisplayMode(3), 1);
    QCOMPARE(view()->currentScene()->m_nSceneNum, 1);
}

void TestArrangeViewWiring::marginsReachScenes()
{
    const int margins[5] = {1, 2, 3, 4, 5};
    m_widget->setWallMargins(margins);
    for (int wall = 1; wall <= 5; ++wall)
        QCOMPARE(view()->getOpenWindowScene(wall)->m_nMarginPix, wall);
}

QTEST_MAIN(TestArrangeViewWiring)
#include "tst_arrangeviewwiring.moc"
