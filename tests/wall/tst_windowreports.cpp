// Windows that the device reports, that a splice plan recalls and that the
// project stores, on wall 1 (4 × 4 screens of 1280 × 720 pixels): where they
// go, the corrections sent to the device, the reports that are dropped.

#include "helper_wall.h"

#include "wall/citemopenwindow.h"
#include "wall/citemopenwindowmgr.h"
#include "wall/copenwindowchild.h"
#include "wall/copenwindowchildmgr.h"
#include "wall/csceneopenwindow.h"

#include <QtTest>

#include <memory>

class TestWindowReports : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void deviceReportPlacedInsideWall_data();
    void deviceReportPlacedInsideWall();
    void reportsDropped_data();
    void reportsDropped();
    void fullScreenDropsReportSilently();
    void planRecallSendsAndCountsNothing();
    void projectRecordRestoresWindow();

private:
    // Returns the window commands, as filtered by windowCommands, from what the device received;
    // each test compares them with the commands it expects.
    QStringList sent() { return windowCommands(m_wall->device->receivedAfter(150)); }
    std::unique_ptr<WallFixture> m_wall;
};

void TestWindowReports::init()
{
    m_wall = std::make_unique<WallFixture>();
    QVERIFY(m_wall->ok);
}

void TestWindowReports::cleanup()
{
    m_wall.reset();
}

void TestWindowReports::deviceReportPlacedInsideWall_data()
{
    QTest::addColumn<QStringList>("report");
    QTest::addColumn<QRectF>("placed");
    QTest::addColumn<QStringList>("corrections");
    // Device pixels divide by 4: 1280 × 720 at (1280, 720) becomes (320, 180, 320, 180), and a
    // window inside the wall needs no correction.
    QTest::newRow("inside") << QStringList{"1", "3", "5", "2", "1280", "720", "1280", "720"}
                            << QRectF(320, 180, 320, 180) << QStringList();
    // x −40 is placed at 0, and the device is told to move the window to 0,0.
    QTest::newRow("x = -40") << QStringList{"1", "1", "5", "1", "-40", "0", "1280", "720"}
                             << QRectF(0, 0, 320, 180) << QStringList{"MOVE1,1,0,0"};
    // x 4800 is scene 1200, so the width is cut to 1280 − 1200 = 80 scene units, which goes to the
    // device as 320.
    QTest::newRow("past the right edge")
        << QStringList{"1", "2", "5", "1", "4800", "0", "1280", "720"}
        << QRectF(1200, 0, 80, 180) << QStringList{"RESIZE1,2,4800,0,320,720"};
    // Both faults are corrected in order: first MOVE to 0,0, then RESIZE of the height to the
    // wall's 2880 pixels, which is scene 720.
    QTest::newRow("above and past the bottom")
        << QStringList{"1", "2", "5", "1", "0", "-400", "1280", "3200"}
        << QRectF(0, 0, 320, 720) << QStringList{"MOVE1,2,0,0", "RESIZE1,2,0,0,1280,2880"};
    // A position less than a scene unit left of or above the wall divides to
    // 0, yet the device is told to move the window onto the wall.
    QTest::newRow("x = -2") << QStringList{"1", "6", "5", "1", "-2", "0", "1280", "720"}
                            << QRectF(0, 0, 320, 180) << QStringList{"MOVE1,6,0,0"};
    QTest::newRow("y = -3") << QStringList{"1", "6", "5", "1", "1280", "-3", "1280", "720"}
                            << QRectF(320, 0, 320, 180) << QStringList{"MOVE1,6,1280,0"};
}

void TestWindowReports::deviceReportPlacedInsideWall()
{
    QFETCH(QStringList, report);
    QFETCH(QRectF, placed);
    QFETCH(QStringList, corrections);
    // The true flag marks a report from the device; planRecallSendsAndCountsNothing passes false.
    m_wall->scene->applyWindowStatus(report, true);
    QCOMPARE(sent(), corrections);   // and no OPEN
    QCOMPARE(m_wall->windows().size(), 1);
    const CItemOpenWindow *window = m_wall->windows().first();
    QCOMPARE(window->windowRect(), placed);
    QCOMPARE(window->m_nWindowId, report.at(1).toInt());
    QCOMPARE(window->m_nLayer, report.at(3).toInt());
    // The window's z value equals its layer, so higher layers stack above lower ones.
    QCOMPARE(window->zValue(), report.at(3).toDouble());
    // The wall's ID table is indexed by ID − 1.
    QCOMPARE(m_wall->mgr->m_nWindowIds[window->m_nWindowId - 1], window->m_nWindowId);
    // The window placed from the report becomes the manager's top window.
    QCOMPARE(m_wall->mgr->m_pTopWindow, window);
    // The window is counted once, on the screen holding the centre of its placed rectangle.
    QCOMPARE(m_wall->countOn(COpenWindowChildMgr::getInstance()->indexAt(
                 WallFixture::kWall, placed.center())),
             1);
}

void TestWindowReports::reportsDropped_data()
{
    QTest::addColumn<QStringList>("report");
    // IDs and layers of 0 or 289 are dropped, as are a layer or ID already held by the window from
    // the setup report, and a report of seven fields instead of eight.
    QTest::newRow("window ID 0") << QStringList{"1", "0", "5", "2", "0", "0", "1280", "720"};
    QTest::newRow("window ID 289") << QStringList{"1", "289", "5", "2", "0", "0", "1280", "720"};
    QTest::newRow("layer 0") << QStringList{"1", "4", "5", "0", "0", "0", "1280", "720"};
    QTest::newRow("layer 289") << QStringList{"1", "4", "5", "289", "0", "0", "1280", "720"};
    QTest::newRow("layer taken") << QStringList{"1", "4", "5", "1", "-40", "0", "1280", "720"};
    QTest::newRow("window ID in use") << QStringList{"1", "1", "5", "2", "-40", "0", "1280", "720"};
    QTest::newRow("too few fields") << QStringList{"1", "4", "5", "2", "0", "0", "1280"};
}

void TestWindowReports::reportsDropped()
{
    QFETCH(QStringList, report);
    // Window 1 at layer 1 is there already.
    m_wall->scene->applyWindowStatus({"1", "1", "3", "1", "2560", "0", "1280", "720"}, true);
    QCOMPARE(m_wall->windows().size(), 1);
    // Clears the traffic caused by the setup report, so sent() sees only the report under test.
    m_wall->device->peer.clearReceived();
    m_wall->scene->applyWindowStatus(report, true);
    QCOMPARE(sent(), QStringList());
    QCOMPARE(m_wall->windows().size(), 1);
    QCOMPARE(m_wall->scene->items().size(), 1);
    // The setup window lies at x 2560 device units (640 scene units), off screen 1, so any count
    // on screen 1 could only come from the dropped report.
    QCOMPARE(m_wall->countOn(1), 0);
    // Starting at index 1 skips the setup window's own ID and layer slots; every other slot must
    // stay 0.
    for (int i = 1; i < CItemOpenWindowMgr::kMaxWindows; ++i)
        QCOMPARE(m_wall->mgr->m_nWindowIds[i] + m_wall->mgr->m_nLayers[i], 0);
}

void TestWindowReports::fullScreenDropsReportSilently()
{
    // With screen 1's count set to 4, a report landing there is dropped without a message box.
    COpenWindowChildMgr::getInstance()->getChild(WallFixture::kWall, 1)->m_nItemCount = 4;
    MessageBoxCounter boxes;
    m_wall->scene->applyWindowStatus({"1", "1", "5", "1", "0", "0", "1280", "720"}, true);
    QCOMPARE(sent(), QStringList());
    QVERIFY(m_wall->windows().isEmpty());
    QCOMPARE(boxes.count(), 0);
}

void TestWindowReports::planRecallSendsAndCountsNothing()
{
    // Unlike a device report, the recalled values are used as scene units: x −10 becomes 0, width
    // 1300 is cut to the wall's 1280, and the fractional height 100.5 is kept.
    m_wall->scene->applyWindowStatus({"1", "2", "5", "1", "-10", "20", "1300", "100.5"}, false);
    QCOMPARE(sent(), QStringList());
    QCOMPARE(m_wall->windows().size(), 1);
    QCOMPARE(m_wall->windows().first()->windowRect(), QRectF(0, 20, 1280, 100.5));
    QCOMPARE(m_wall->countOn(1), 0);   // the recall counts its windows itself
}

void TestWindowReports::projectRecordRestoresWindow()
{
    // Both records restore without sending anything; the first comes back latched at half opacity,
    // the second fully opaque.
    m_wall->scene->createWindowFromRecord({"4", "7", "2", "10", "20", "300", "150.5", "0", "1"});
    m_wall->scene->createWindowFromRecord({"9", "8", "1", "400", "20", "300", "150", "1", "0"});
    QCOMPARE(sent(), QStringList());
    QCOMPARE(m_wall->windows().size(), 2);
    const CItemOpenWindow *locked = m_wall->windows().first();
    QCOMPARE(locked->m_nWindowId, 4);
    QCOMPARE(locked->m_nInputPort, 7);
    QCOMPARE(locked->m_nLayer, 2);
    QCOMPARE(locked->windowRect(), QRectF(10, 20, 300, 150.5));
    QCOMPARE(locked->m_rectPreZoom, locked->windowRect());
    QCOMPARE(locked->m_nNoLiveVideo, 0);
    QVERIFY(locked->m_bLatched);
    QCOMPARE(locked->opacity(), 0.5);
    QCOMPARE(m_wall->windows().last()->opacity(), 1.0);
    QCOMPARE(m_wall->mgr->m_nWindowIds[3], 4);
    QCOMPARE(m_wall->mgr->m_nWindowIds[8], 9);
    // Top and bottom follow the layer, not the order of creation: the layer-2 window, made first,
    // is top, and the layer-1 window is bottom.
    QCOMPARE(m_wall->mgr->m_pTopWindow, locked);
    QCOMPARE(m_wall->mgr->m_pBottomWindow, m_wall->windows().last());
    QCOMPARE(m_wall->countOn(1), 0);   // the loader counts
    // The next window takes the lowest free ID and layer.
    QCOMPARE(m_wall->mgr->takeWindowId(), 1);
    QCOMPARE(m_wall->mgr->takeLayer(), 3);
}

QTEST_MAIN(TestWindowReports)
#include "tst_windowreports.moc"
