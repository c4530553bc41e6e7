// The matrix cell: card-type captions, the port-number box, the audio icon and
// the colours of both painting modes, read back from a rendered image.

#include "app/cappstatus.h"
#include "app/cdatamatrixoutput.h"
#include "app/cdatamatrixoutputmgr.h"
#include "app/globals.h"
#include "app/startup.h"
#include "fontawesome/fontawesomehelp.h"
#include "matrix/citemmatrix.h"

#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QtTest>

// Sets up the resources, the icon font and the global managers once per process; the static flag
// makes any later call return at once.
static void initResourcesOnce()
{
    static bool done = false;
    if (done)
        return;
    // The flag is set before the setup calls, so a setup step that calls back in here returns
    // instead of starting over.
    done = true;
    Q_INIT_RESOURCE(corvexa);
    Q_INIT_RESOURCE(fontawesome);
    initFontAwesome();
    createGlobalManagers();
}

class TestItemMatrix : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void titleText_data();
    void titleText();
    void numberBox_data();
    void numberBox();
    void audioIconRectIsTopRight();
    void switchingModeColours_data();
    void switchingModeColours();
    void planPreviewAreas();
    void audioIconFollowsState();

private:
    CItemMatrix *addCell(int port, int audioState = 1);
    QImage render();

    // Each test function gets a fresh scene from init; cleanup deletes it, and deleting a
    // QGraphicsScene also deletes the cells added to it.
    QGraphicsScene *m_scene = nullptr;
};

void TestItemMatrix::initTestCase()
{
    initResourcesOnce();
}

void TestItemMatrix::init()
{
    // A fresh status for each test function, so a flag that one test sets, such as
    // planPreviewMode, starts unset in the next.
    delete g_pAppStatus;
    g_pAppStatus = new CAppStatus;
    m_scene = new QGraphicsScene;
}

void TestItemMatrix::cleanup()
{
    // Each cell's output is taken out of the manager, and the item list is emptied, before the
    // scene is deleted, so the manager keeps no pointer to a deleted cell.
    for (CItemMatrix *cell : g_pDataMatrixOutputMgr->items)
        g_pDataMatrixOutputMgr->removeOutput(cell);
    g_pDataMatrixOutputMgr->items.clear();
    delete m_scene;
    m_scene = nullptr;
}

// Builds a cell and its output with the same port, registers the pair with the manager and the
// scene, and lists the cell so cleanup can find it.
CItemMatrix *TestItemMatrix::addCell(int port, int audioState)
{
    auto *cell = new CItemMatrix;
    cell->m_nOutPort = port;
    auto *output = new CDataMatrixOutput;
    output->outputPort = port;
    output->name = QStringLiteral("Output%1").arg(port);
    // Card type 18 gives the "(HDMI)" caption, and currentColor is the fill the "normal" colour
    // row expects at (199, 221, 235).
    output->cardType = 18;
    output->audioState = audioState;
    output->currentColor = QColor(199, 221, 235);
    output->previewColor = QColor(235, 245, 251);
    g_pDataMatrixOutputMgr->setOutput(cell, output);
    g_pDataMatrixOutputMgr->items.append(cell);
    m_scene->addItem(cell);
    return cell;
}

QImage TestItemMatrix::render()
{
    // The image has the cell's fixed bounding size, 245 by 139, and source and target rectangles
    // are equal, so scene points map one to one to pixels; the white fill is the background that a
    // disabled cell blends over.
    QImage image(245, 139, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    m_scene->render(&painter, QRectF(0, 0, 245, 139), QRectF(0, 0, 245, 139));
    return image;
}

void TestItemMatrix::titleText_data()
{
    QTest::addColumn<int>("cardType");
    QTest::addColumn<QString>("title");
    // Only some card types add a suffix; types 2, 14, 17 and 24, the value 30 above the table and
    // -1 all give the bare name.
    QTest::newRow("hdbaset 27") << 27 << "Lobby(HDBaseT)";
    QTest::newRow("type 2 has no text") << 2 << "Lobby";
    QTest::newRow("unknown 0") << 0 << "Lobby(unknow)";
    QTest::newRow("hdmi 18") << 18 << "Lobby(HDMI)";
    QTest::newRow("14 empty") << 14 << "Lobby";
    QTest::newRow("17 empty") << 17 << "Lobby";
    QTest::newRow("24 empty") << 24 << "Lobby";
    QTest::newRow("sdi 29") << 29 << "Lobby(SDI)";
    QTest::newRow("above the table") << 30 << "Lobby";
    QTest::newRow("negative") << -1 << "Lobby";
}

void TestItemMatrix::titleText()
{
    QFETCH(int, cardType);
    QFETCH(QString, title);
    QCOMPARE(CItemMatrix::outputTitleText(QStringLiteral("Lobby"), cardType), title);
}

void TestItemMatrix::numberBox_data()
{
    QTest::addColumn<int>("port");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("width");
    // The width is 48 per digit and the box is centred in the 245-wide cell with the half pixel
    // dropped; for one digit, (245 - 48) / 2 = 98.5 gives 98, and for three digits, (245 - 144) /
    // 2 = 50.5 gives 50.
    QTest::newRow("one digit") << 7 << 98 << 48;
    QTest::newRow("two digits") << 12 << 74 << 96;
    QTest::newRow("three digits") << 123 << 50 << 144;
}

void TestItemMatrix::numberBox()
{
    QFETCH(int, port);
    QFETCH(int, left);
    QFETCH(int, width);
    const QRect box = CItemMatrix::numberBoxRect(port, 20);
    QCOMPARE(box.left(), left);
    QCOMPARE(box.width(), width);
    QCOMPARE(box.height(), 70);
    // The expected top uses the same integer arithmetic: (138 - 20 - 69) / 2 = 49 / 2, which
    // truncates to 24.
    QCOMPARE(box.top(), (138 - 20 - 69) / 2);
}

void TestItemMatrix::audioIconRectIsTopRight()
{
    CItemMatrix cell;
    // The icon box spans x 208 to 240, which leaves 5 pixels to the right edge at 245.
    QCOMPARE(cell.audioIconRect(), QRectF(208, 0, 32, 32));
    QCOMPARE(cell.boundingRect(), QRectF(0, 0, 245, 139));
    // The bounding rectangle stays 245 by 139 whatever m_nWidth holds.
    cell.m_nWidth = 500;
    QCOMPARE(cell.boundingRect(), QRectF(0, 0, 245, 139));
}

void TestItemMatrix::switchingModeColours_data()
{
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<QColor>("band");
    QTest::newRow("normal") << false << true << QColor(199, 221, 235) << QColor(100, 153, 191);
    QTest::newRow("selected") << true << true << QColor(5, 106, 178)
                              // black at alpha 40 over the selected fill
                              << QColor(4, 90, 150);
    // grey at alpha 100 over the white background
    QTest::newRow("disabled") << false << false << QColor(205, 205, 205) << QColor(128, 128, 128);
}

void TestItemMatrix::switchingModeColours()
{
    QFETCH(bool, selected);
    QFETCH(bool, enabled);
    QFETCH(QColor, fill);
    QFETCH(QColor, band);
    CItemMatrix *cell = addCell(7);
    cell->setSelected(selected);
    cell->setEnabled(enabled);
    const QImage image = render();
    // A tolerance of 3 per channel absorbs the rounding of alpha blending; for example, black at
    // alpha 40 over red 178 gives 178 × 215 / 255 ≈ 150.
    auto near = [](QColor a, QColor b) {
        return qAbs(a.red() - b.red()) <= 3 && qAbs(a.green() - b.green()) <= 3
            && qAbs(a.blue() - b.blue()) <= 3;
    };
    // Point (20, 20) lies in the fill, clear of the top-right icon, and row 136 lies in the bottom
    // band near its left edge.
    const QColor fillSeen = image.pixelColor(20, 20);
    const QColor bandSeen = image.pixelColor(5, 136);
    QVERIFY2(near(fillSeen, fill), qPrintable(fillSeen.name()));
    QVERIFY2(near(bandSeen, band), qPrintable(bandSeen.name()));
}

void TestItemMatrix::planPreviewAreas()
{
    // Set on the status that init created, so it is unset again for the next test function.
    g_pAppStatus->planPreviewMode = true;
    CItemMatrix *cell = addCell(3);
    // getOutput returns the object that addCell registered, so the colours changed here are the
    // ones the cell paints.
    CDataMatrixOutput *output = g_pDataMatrixOutputMgr->getOutput(cell);
    output->currentColor = QColor(200, 10, 10);
    output->previewColor = QColor(10, 200, 10);
    const QImage image = render();
    // In plan preview, the upper area at (10, 5) shows currentColor and the lower area at (10, 90)
    // shows previewColor.
    QCOMPARE(image.pixelColor(10, 5), QColor(200, 10, 10));
    QCOMPARE(image.pixelColor(10, 90), QColor(10, 200, 10));

    // A disabled cell keeps the output's own area colours.
    cell->setEnabled(false);
    const QImage disabled = render();
    QCOMPARE(disabled.pixelColor(10, 5), QColor(200, 10, 10));
    QCOMPARE(disabled.pixelColor(10, 90), QColor(10, 200, 10));
}

void TestItemMatrix::audioIconFollowsState()
{
    // Each state is rendered on its own cell in its own scene, and the 32 by 32 region is cut from
    // the icon column starting at row 5.
    auto iconOf = [this](int state) {
        // cleanup deletes m_scene, so a new scene must exist before addCell adds to it.
        cleanup();
        m_scene = new QGraphicsScene;
        addCell(7, state);
        return render().copy(208, 5, 32, 32);
    };
    const QImage on = iconOf(1);
    const QImage off = iconOf(2);
    const QImage none = iconOf(3);
    QVERIFY(on != off);
    QVERIFY(on != none);
    QVERIFY(off != none);
    // No icon: the box holds the cell fill alone.
    QCOMPARE(none.pixelColor(16, 16), QColor(199, 221, 235));
    bool dark = false;
    for (int y = 0; y < on.height() && !dark; ++y)
        for (int x = 0; x < on.width() && !dark; ++x)
            dark = on.pixelColor(x, y).lightness() < 60;
    QVERIFY2(dark, "the volume icon draws black strokes");
}

QTEST_MAIN(TestItemMatrix)
#include "tst_itemmatrix.moc"
