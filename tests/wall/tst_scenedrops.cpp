// Opening windows by dropping inputs of the input tree, two inputs at once or
// a preview tile on wall 1 (4 × 4 screens of 1280 × 720 pixels): where the
// window goes, the "<#OPEN...>" the device receives, the layer-limit
// refusals, the one-second pause between drops and drops on a window.

#include "helper_wall.h"

#include "app/cappstatus.h"
#include "app/cprojectmodified.h"
#include "app/globals.h"
#include "wall/citemopenwindow.h"
#include "wall/citemopenwindowmgr.h"
#include "wall/copenwindowchild.h"
#include "wall/copenwindowchildmgr.h"
#include "wall/csceneopenwindow.h"

#include <QDragMoveEvent>
#include <QElapsedTimer>
#include <QtTest>

#include <memory>

// Each test drops one payload with WallFixture::drop and reads what reached the device. A dropped
// input fills the whole screen under the point, so the OPEN position is the screen's origin times
// four and the size is 1280,720.
class TestSceneDrops : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void dragMoveAcceptsWallFormats_data();
    void dragMoveAcceptsWallFormats();
    void dropOpensWindowOverScreen_data();
    void dropOpensWindowOverScreen();
    void fullScreenRefusesDrop();
    void twoInputsOpenHalves_data();
    void twoInputsOpenHalves();
    void secondDropWithinASecondIgnored();
    void inputDroppedOnWindowSendsOneOpen_data();
    void inputDroppedOnWindowSendsOneOpen();
    void noFreeLayerOpensNothing();
    void dropOffTheWallOrUnreadableDoesNothing_data();
    void dropOffTheWallOrUnreadableDoesNothing();

private:
    // Drops stay disabled for a pause after each accepted drop. This waits up to 5 s for
    // m_bDropEnabled to come back before the next drop.
    void waitForDrops() { QTRY_VERIFY_WITH_TIMEOUT(m_wall->scene->m_bDropEnabled, 5000); }
    // The window commands received through receivedAfter(150), compared here with the expected
    // OPEN lists.
    QStringList sent() { return windowCommands(m_wall->device->receivedAfter(150)); }

    std::unique_ptr<WallFixture> m_wall;
};

void TestSceneDrops::init()
{
    m_wall = std::make_unique<WallFixture>();
    QVERIFY(m_wall->ok);
    // Tests check wallsModified after a drop, so the flags start cleared. The null check covers a
    // run where no global tracker exists.
    if (g_pProjectModified)
        g_pProjectModified->clear();
}

void TestSceneDrops::cleanup()
{
    m_wall.reset();
}

void TestSceneDrops::dragMoveAcceptsWallFormats_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("one input") << "int-QString/CTreeWidgetSignal-port-name" << true;
    QTest::newRow("two inputs")
        << "int-QString-int-QString/CTreeWidgetSignal-port1-name1-port2-name2" << true;
    QTest::newRow("preview tile") << "application/x-DisplaytItemData" << true;
    QTest::newRow("plain text") << "text/plain" << false;
}

void TestSceneDrops::dragMoveAcceptsWallFormats()
{
    QFETCH(QString, format);
    QFETCH(bool, accepted);
    QMimeData data;
    // A move is judged only by its format, so one placeholder byte is enough.
    data.setData(format, QByteArray("x"));
    const QPoint at = m_wall->view->mapFromScene(QPointF(100, 50));
    // The application sends drag moves to the widget that accepted the
    // drag's entry: enter with a wall format, then move with this one.
    std::unique_ptr<QMimeData> entering(inputDrag(5));
    QDragEnterEvent enter(at, Qt::CopyAction, entering.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_wall->view->viewport(), &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Starting ignored makes isAccepted report only what the view's handler decided.
    move.ignore();
    QApplication::sendEvent(m_wall->view->viewport(), &move);
    QCOMPARE(move.isAccepted(), accepted);
}

void TestSceneDrops::dropOpensWindowOverScreen_data()
{
    QTest::addColumn<bool>("preview");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<int>("screen");
    QTest::addColumn<QString>("open");
    // x 420 is in column 1 (320–640) and y 50 in row 0, so the drop lands on screen 2. The window
    // opens at 1280,0 pixels with the screen's full size.
    QTest::newRow("input, column 1 row 0") << false << QPointF(420, 50) << 2
                                           << "OPEN1,1,5,1,1280,0,1280,720";
    // (1279.5, 719.5) is in column 3, row 3: screen 16 at 960 × 4 = 3840 and 540 × 4 = 2160.
    QTest::newRow("input, last screen") << false << QPointF(1279.5, 719.5) << 16
                                        << "OPEN1,1,5,1,3840,2160,1280,720";
    // x = 320 is both the right edge of screen 1 and the left edge of screen 2, and the lower
    // index wins.
    QTest::newRow("input, on a boundary belongs to the lower screen")
        << false << QPointF(320, 100) << 1 << "OPEN1,1,5,1,0,0,1280,720";
    // (420, 250) is column 1, row 1: screen 4 × 1 + 1 + 1 = 6, at 1280,720 pixels. previewDrag(0,
    // 5) opens port 5 just as the tree input does.
    QTest::newRow("preview tile without player") << true << QPointF(420, 250) << 6
                                                 << "OPEN1,1,5,1,1280,720,1280,720";
}

void TestSceneDrops::dropOpensWindowOverScreen()
{
    QFETCH(bool, preview);
    QFETCH(QPointF, point);
    QFETCH(int, screen);
    QFETCH(QString, open);
    MessageBoxCounter boxes;
    m_wall->drop(preview ? previewDrag(0, 5) : inputDrag(5), point);
    QCOMPARE(sent(), QStringList{open});
    QCOMPARE(boxes.count(), 0);
    QCOMPARE(m_wall->windows().size(), 1);
    const CItemOpenWindow *window = m_wall->windows().first();
    QCOMPARE(window->m_nInputPort, 5);
    // A newly opened window starts with its pre-zoom rect equal to its rect.
    QCOMPARE(window->m_rectPreZoom, window->windowRect());
    QCOMPARE(window->scene(), m_wall->scene);
    // The window is counted once, on the screen under the drop point.
    QCOMPARE(m_wall->countOn(screen), 1);
    QVERIFY(g_pProjectModified->wallsModified);
}

void TestSceneDrops::fullScreenRefusesDrop()
{
    COpenWindowChild *screen3 = COpenWindowChildMgr::getInstance()->getChild(WallFixture::kWall, 3);
    // Screen 3, (640, 0, 320, 180), holds 2 windows against a limit of 2, so the drop at (700, 50)
    // finds no layer.
    screen3->m_nLayerLimit = 2;
    screen3->m_nItemCount = 2;
    MessageBoxCounter boxes;
    m_wall->drop(inputDrag(5), QPointF(700, 50));
    QTRY_COMPARE(boxes.count(), 1);
    QVERIFY2(boxes.texts.first().contains("Entity screen 3 cannot exceed 2 layer video window."),
             qPrintable(boxes.texts.first()));
    QVERIFY(boxes.texts.first().contains("Warning"));
    QCOMPARE(sent(), QStringList());
    QVERIFY(m_wall->windows().isEmpty());
    // The refusal leaves no item in the scene at all, not just no window in the manager.
    QVERIFY(m_wall->scene->items().isEmpty());
    // The refused window leaves screen 3's count as it was set.
    QCOMPARE(m_wall->countOn(3), 2);
}

void TestSceneDrops::twoInputsOpenHalves_data()
{
    QTest::addColumn<int>("count");      // windows on screen 1 before the drop
    QTest::addColumn<QStringList>("open");
    QTest::addColumn<int>("messages");
    // The two inputs split the screen under the point. Port 3 becomes window 1 on the left half
    // (0,0,640,720) and port 8 becomes window 2 on the right half (640,0,640,720), with 1 and 2 in
    // the fourth field.
    QTest::newRow("room for both") << 0
                                   << QStringList{"OPEN1,1,3,1,0,0,640,720",
                                                  "OPEN1,2,8,2,640,0,640,720"}
                                   << 0;
    // Under the default limit of 4, a count of 3 leaves one layer. The first input takes it and
    // the second is refused with one message. At 4, both are refused with one message each.
    QTest::newRow("one free layer: port 1 only") << 3 << QStringList{"OPEN1,1,3,1,0,0,640,720"}
                                                 << 1;
    QTest::newRow("full: both refused") << 4 << QStringList() << 2;
}

void TestSceneDrops::twoInputsOpenHalves()
{
    QFETCH(int, count);
    QFETCH(QStringList, open);
    QFETCH(int, messages);
    COpenWindowChildMgr::getInstance()->getChild(WallFixture::kWall, 1)->m_nItemCount = count;
    MessageBoxCounter boxes;
    m_wall->drop(twoInputsDrag(3, 8), QPointF(100, 100));
    QCOMPARE(sent(), open);
    QCOMPARE(boxes.count(), messages);
    QCOMPARE(m_wall->windows().size(), open.size());
    // 0 + 2 = 2, 3 + 1 = 4 and 4 + 0 = 4: each opened half counts once on screen 1, and the count
    // never passes the limit of 4.
    QCOMPARE(m_wall->countOn(1), qMin(4, count + open.size()));
    if (!open.isEmpty())
        QCOMPARE(m_wall->windows().first()->windowRect(), QRectF(0, 0, 160, 180));
}

void TestSceneDrops::secondDropWithinASecondIgnored()
{
    QElapsedTimer clock;
    clock.start();
    m_wall->drop(inputDrag(5), QPointF(100, 50));
    QCOMPARE(m_wall->windows().size(), 1);
    QTest::qWait(500);
    // The second drop only checks the pause if it falls within it. On a slow run that has already
    // passed 950 ms, it is skipped rather than tested after the pause.
    if (clock.elapsed() < 950) {
        m_wall->drop(inputDrag(6), QPointF(500, 50));
        QCOMPARE(m_wall->windows().size(), 1);
    }
    // Waits until 1200 ms after the first drop, past the one-second pause, however long the steps
    // before took.
    QTest::qWait(qMax<qint64>(0, 1200 - clock.elapsed()));
    QTRY_VERIFY(m_wall->scene->m_bDropEnabled);
    m_wall->drop(inputDrag(7), QPointF(500, 50));
    QCOMPARE(m_wall->windows().size(), 2);
    // Port 7 shows the window came from this drop, not the ignored one.
    QCOMPARE(m_wall->windows().last()->m_nInputPort, 7);
}

void TestSceneDrops::inputDroppedOnWindowSendsOneOpen_data()
{
    QTest::addColumn<bool>("preview");
    QTest::newRow("tree input") << false;
    QTest::newRow("preview tile") << true;
}

void TestSceneDrops::inputDroppedOnWindowSendsOneOpen()
{
    QFETCH(bool, preview);
    // Screen 1 gets window 1 with port 5.
    m_wall->drop(inputDrag(5), QPointF(100, 50));
    m_wall->drop(inputDrag(6), QPointF(420, 50));   // within the pause: ignored
    waitForDrops();
    // The same drop after the pause opens window 2, which fills screen 2.
    m_wall->drop(inputDrag(6), QPointF(420, 50));
    QCOMPARE(m_wall->windows().size(), 2);
    CItemOpenWindow *second = m_wall->windows().last();
    QCOMPARE(second->m_nWindowId, 2);
    // The window keeps its ID and layer: the first one is now above it.
    m_wall->mgr->setBottom(second);
    waitForDrops();
    // Waiting for the pause, then clearing, means sent() and wallsModified show only the next
    // drop.
    m_wall->device->peer.clearReceived();
    g_pProjectModified->clear();

    // (450, 100) lies on the second window, over screen 2.
    m_wall->drop(preview ? previewDrag(0, 9) : inputDrag(9), QPointF(450, 100));
    // The drop sends one OPEN for the same window with the new port 9 and its own rect. No window
    // is added, and screen 2's count stays at 1.
    QCOMPARE(sent(), QStringList{"OPEN1,2,9,1,1280,0,1280,720"});
    QCOMPARE(second->m_nInputPort, 9);
    QCOMPARE(m_wall->windows().size(), 2);
    QCOMPARE(m_wall->countOn(2), 1);
    QVERIFY(g_pProjectModified->wallsModified);
}

void TestSceneDrops::noFreeLayerOpensNothing()
{
    for (int i = 0; i < CItemOpenWindowMgr::kMaxWindows; ++i)
        m_wall->mgr->m_nLayers[i] = i + 1;
    MessageBoxCounter boxes;
    m_wall->drop(inputDrag(5), QPointF(100, 50));
    QTRY_COMPARE(boxes.count(), 1);
    QVERIFY(boxes.texts.first().contains("No more video windows"));
    QCOMPARE(sent(), QStringList());
    QVERIFY(m_wall->windows().isEmpty());
    QVERIFY(m_wall->scene->items().isEmpty());
    QCOMPARE(m_wall->countOn(1), 0);
    // The ID taken before the layer ran out is free again.
    QCOMPARE(m_wall->mgr->m_nWindowIds[0], 0);
    // Nothing was opened, so the project is not marked modified.
    QVERIFY(!g_pProjectModified->wallsModified);
}

void TestSceneDrops::dropOffTheWallOrUnreadableDoesNothing_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QPointF>("point");
    QByteArray good;
    // Valid one-input data, port 5 and name "In", for the row that fails only on its position.
    QDataStream(&good, QIODevice::WriteOnly) << qint32(5) << QStringLiteral("In");
    // (1300, 740) lies past the 1280 × 720 scene.
    QTest::newRow("off the wall") << "int-QString/CTreeWidgetSignal-port-name" << good
                                  << QPointF(1300, 740);
    QTest::newRow("empty input data") << "int-QString/CTreeWidgetSignal-port-name"
                                      << QByteArray() << QPointF(100, 50);
    // Two bytes are too few for a tile record.
    QTest::newRow("short tile data") << "application/x-DisplaytItemData" << QByteArray("\0\0", 2)
                                     << QPointF(100, 50);
    // The two-input format carries only one port and name, so the second pair cannot be read.
    QTest::newRow("two inputs, second missing")
        << "int-QString-int-QString/CTreeWidgetSignal-port1-name1-port2-name2" << good
        << QPointF(100, 50);
}

void TestSceneDrops::dropOffTheWallOrUnreadableDoesNothing()
{
    QFETCH(QString, format);
    QFETCH(QByteArray, bytes);
    QFETCH(QPointF, point);
    auto *data = new QMimeData;
    data->setData(format, bytes);
    MessageBoxCounter boxes;
    m_wall->drop(data, point);
    QCOMPARE(sent(), QStringList());
    // None of these rows shows a message; each drop is left without effect.
    QCOMPARE(boxes.count(), 0);
    QVERIFY(m_wall->windows().isEmpty());
}

QTEST_MAIN(TestSceneDrops)
#include "tst_scenedrops.moc"
