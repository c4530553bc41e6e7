// The window property dialog on a wall of 4 × 4 screens of 1280 × 720 device
// units: the window's geometry in device units, the snap onto the screens,
// the minimum size, the layer limits and the one resize command of OK.

#include "helper_wall.h"

#include "app/cprojectmodified.h"
#include "app/globals.h"
#include "wall/cdlg_openwindowitemproperty.h"
#include "wall/citemopenwindow.h"
#include "wall/copenwindowchild.h"
#include "wall/copenwindowchildmgr.h"
#include "wall/wallneighbours.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

#include <memory>

namespace {

// Looks up one of the dialog's spin boxes by object name; findChild returns null when no child has
// that name.
QSpinBox *box(QWidget *dialog, const char *name)
{
    return dialog->findChild<QSpinBox *>(QLatin1String(name));
}

// Reads the four geometry boxes back as one rectangle in device units, so a test can compare what
// the dialog shows in a single QCOMPARE.
QRect shown(QWidget *dialog)
{
    return QRect(box(dialog, "m_pSpinBoxX")->value(), box(dialog, "m_pSpinBoxY")->value(),
                 box(dialog, "m_pSpinBoxWidth")->value(), box(dialog, "m_pSpinBoxHeight")->value());
}

// QSpinBox::setValue clamps to the box's current range, and the width and height maxima follow X
// and Y, so X and Y are set first and the size is then limited against the new position.
void type(QWidget *dialog, const QRect &rect)
{
    box(dialog, "m_pSpinBoxX")->setValue(rect.x());
    box(dialog, "m_pSpinBoxY")->setValue(rect.y());
    box(dialog, "m_pSpinBoxWidth")->setValue(rect.width());
    box(dialog, "m_pSpinBoxHeight")->setValue(rect.height());
}

// Clicks OK with a real mouse event, so the dialog's own button handler runs as it would for the
// operator.
void clickOk(QWidget *dialog)
{
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("btnOK")), Qt::LeftButton);
}

} // namespace

class TestWindowProperty : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void opensWithDeviceUnits();
    void widthLimitFollowsX();
    void snapToScreenCells_data();
    void snapToScreenCells();
    void okSendsOneResize_data();
    void okSendsOneResize();
    void minimumSize_data();
    void minimumSize();
    void layerLimitSetsValuesBack();
    void lockedWindowCannotChange();
    void belowEditLevelOkOnlyCloses();
    void cancelChangesNothing();

private:

    // Rebuilt for every test function by init, so windows, screen counts and sent commands never
    // carry over from one test to the next.
    std::unique_ptr<WallFixture> m_wall;
};

void TestWindowProperty::init()
{
    m_wall = std::make_unique<WallFixture>();
    QVERIFY(m_wall->ok);
    // Cleared so that wallsModified, checked after OK and after Cancel, reflects only the current
    // test.
    g_pProjectModified->clear();
}

void TestWindowProperty::cleanup()
{
    m_wall.reset();
}

void TestWindowProperty::opensWithDeviceUnits()
{
    CItemOpenWindow *w = m_wall->open(QRectF(10, 20, 100, 50));
    CDlg_OpenWindowItemProperty dialog(w);
    // The scene rectangle (10, 20, 100, 50) times 4 gives the device rectangle (40, 80, 400, 200).
    QCOMPARE(shown(&dialog), QRect(40, 80, 400, 200));
    // The first window opened on the empty wall gets ID 1 and layer 1.
    QCOMPARE(dialog.findChild<QLineEdit *>("m_pLneEdtWndID")->text(), QStringLiteral("1"));
    QCOMPARE(dialog.findChild<QLineEdit *>("m_pLneEdtWndLevel")->text(), QStringLiteral("1"));
    QVERIFY(dialog.findChild<QLineEdit *>("m_pLneEdtWndID")->isReadOnly());
    // A wall of 1280 scene units is 5120 device units wide.
    QCOMPARE(box(&dialog, "m_pSpinBoxX")->minimum(), -5120);
    // X may run a full wall width either side of 0, so the dialog can place a window starting left
    // of the wall.
    QCOMPARE(box(&dialog, "m_pSpinBoxX")->maximum(), 5120);
    QCOMPARE(box(&dialog, "m_pSpinBoxY")->maximum(), 2880);
    // The size maxima are the wall's extent minus the current position: 5120 − 40 = 5080 and 2880
    // − 80 = 2800.
    QCOMPARE(box(&dialog, "m_pSpinBoxWidth")->maximum(), 5080);
    QCOMPARE(box(&dialog, "m_pSpinBoxHeight")->maximum(), 2800);
    QVERIFY(dialog.findChild<QPushButton *>("btnOK")->isDefault());
}

// The width can never reach past the wall's right edge.
void TestWindowProperty::widthLimitFollowsX()
{
    CDlg_OpenWindowItemProperty dialog(m_wall->open(QRectF(10, 20, 100, 50)));
    box(&dialog, "m_pSpinBoxX")->setValue(1000);
    // With X at 1000 the width can be at most 5120 − 1000 = 4120.
    QCOMPARE(box(&dialog, "m_pSpinBoxWidth")->maximum(), 4120);
    box(&dialog, "m_pSpinBoxX")->setValue(-200);
    // A negative X raises the limit: 5120 − (−200) = 5320, so a window starting left of the wall
    // can still reach the right edge.
    QCOMPARE(box(&dialog, "m_pSpinBoxWidth")->maximum(), 5320);
    box(&dialog, "m_pSpinBoxY")->setValue(2000);
    // The height follows Y in the same way: 2880 − 2000 = 880.
    QCOMPARE(box(&dialog, "m_pSpinBoxHeight")->maximum(), 880);
}

void TestWindowProperty::snapToScreenCells_data()
{
    QTest::addColumn<QRect>("typed");
    QTest::addColumn<QRect>("expected");
    // The rows bracket the snap distance: X 3 and 30 away from 1280 moves onto it, while 40 away
    // it stays; Y 3 and 4 away from 720 snaps, while 10 away it stays.
    QTest::newRow("X 1283 snaps to 1280") << QRect(1283, 80, 400, 200) << QRect(1280, 80, 400, 200);
    QTest::newRow("X 1250 snaps to 1280") << QRect(1250, 80, 400, 200) << QRect(1280, 80, 400, 200);
    QTest::newRow("X 1240 stays") << QRect(1240, 80, 400, 200) << QRect(1240, 80, 400, 200);
    QTest::newRow("Y 723 snaps to 720") << QRect(40, 723, 400, 200) << QRect(40, 720, 400, 200);
    QTest::newRow("Y 716 snaps to 720") << QRect(40, 716, 400, 200) << QRect(40, 720, 400, 200);
    QTest::newRow("Y 710 stays") << QRect(40, 710, 400, 200) << QRect(40, 710, 400, 200);
    // Sizes snap to a whole screen from either side: 1270 and 1300 both become 1280, and a height
    // of 700 becomes 720.
    QTest::newRow("width 1270 up to 1280") << QRect(0, 0, 1270, 200) << QRect(0, 0, 1280, 200);
    QTest::newRow("width 1300 down to 1280") << QRect(0, 0, 1300, 200) << QRect(0, 0, 1280, 200);
    QTest::newRow("height 700 up to 720") << QRect(0, 0, 400, 700) << QRect(0, 0, 400, 720);
    // With cells of size 0 × 0 the rectangle comes back exactly as typed.
    QTest::newRow("cells of no size snap nothing") << QRect(3, 3, 7, 7) << QRect(3, 3, 7, 7);
}

void TestWindowProperty::snapToScreenCells()
{
    QFETCH(QRect, typed);
    QFETCH(QRect, expected);
    // The data tag picks the cell size: rows whose tag starts with "cells" pass 0 × 0, all others
    // pass the 1280 × 720 screens, so renaming a row changes which case it tests.
    const bool noCells = QByteArray(QTest::currentDataTag()).startsWith("cells");
    // The snap is static and needs no dialog, so it is tested on its own here.
    QCOMPARE(CDlg_OpenWindowItemProperty::snapToScreenCells(typed, noCells ? 0 : 1280,
                                                            noCells ? 0 : 720),
             expected);
}

void TestWindowProperty::okSendsOneResize_data()
{
    // The window is in scene units, the typed rectangle in device units (a null QRect means no
    // edit), and an empty command means nothing may be sent.
    QTest::addColumn<QRectF>("window");
    QTest::addColumn<QRect>("typed");
    QTest::addColumn<QString>("command");
    QTest::newRow("typed X 1283") << QRectF(10, 20, 100, 50) << QRect(1283, 80, 400, 200)
                                  << "RESIZE1,1,1280,80,400,200";
    // 1283 device units: 3 right of a boundary; OK without an edit moves it.
    QTest::newRow("untouched, 3 off a boundary") << QRectF(320.75, 20, 100, 50) << QRect()
                                                 << "RESIZE1,1,1280,80,400,200";
    // A window 40 device units from the nearest boundary is out of snap range, so OK sends
    // nothing.
    QTest::newRow("untouched, nothing to snap") << QRectF(10, 20, 100, 50) << QRect() << QString();
}

void TestWindowProperty::okSendsOneResize()
{
    QFETCH(QRectF, window);
    QFETCH(QRect, typed);
    QFETCH(QString, command);
    CItemOpenWindow *w = m_wall->open(window);
    CDlg_OpenWindowItemProperty dialog(w);
    // Shown so that isVisible afterwards tells whether OK closed the dialog.
    dialog.show();
    if (!typed.isNull())
        type(&dialog, typed);
    clickOk(&dialog);

    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // Exactly one resize, or none at all; takeCommands returns what the device received since the
    // last take.
    QCOMPARE(m_wall->takeCommands(), command.isEmpty() ? QStringList() : QStringList(command));
    if (!command.isEmpty()) {
        // mid(6) strips "RESIZE", leaving wall, ID, x, y, width and height; dividing by 4 maps
        // device units back to scene units, so 1280 becomes 320.
        const QStringList v = command.mid(6).split(',');
        QCOMPARE(w->windowRect(), QRectF(v[2].toInt() / 4.0, v[3].toInt() / 4.0,
                                         v[4].toInt() / 4.0, v[5].toInt() / 4.0));
        // After the resize the drawn width matches the window's width.
        QCOMPARE(w->m_dDrawWidth, w->m_dWidth);
        QVERIFY(g_pProjectModified->wallsModified);
    } else {
        // With nothing sent, the window keeps its exact scene rectangle.
        QCOMPARE(w->windowRect(), window);
    }
}

void TestWindowProperty::minimumSize_data()
{
    QTest::addColumn<QRect>("typed");
    QTest::addColumn<bool>("refused");
    // The minimum is 200 × 100 device units: 150 wide or 99 high is refused, while exactly 200 ×
    // 100 passes.
    QTest::newRow("width 150") << QRect(40, 80, 150, 200) << true;
    QTest::newRow("height 99") << QRect(40, 80, 400, 99) << true;
    QTest::newRow("200 × 100 passes") << QRect(40, 80, 200, 100) << false;
}

void TestWindowProperty::minimumSize()
{
    QFETCH(QRect, typed);
    QFETCH(bool, refused);
    CItemOpenWindow *w = m_wall->open(QRectF(10, 20, 100, 50));
    CDlg_OpenWindowItemProperty dialog(w);
    dialog.show();
    type(&dialog, typed);
    // Created after typing and before the click, so it counts only the boxes that OK raises.
    MessageBoxCounter boxes;
    clickOk(&dialog);

    if (refused) {
        // On refusal there is one warning box, the dialog stays open showing the typed values,
        // nothing is sent and the window keeps its geometry.
        QCOMPARE(boxes.count(), 1);
        QVERIFY(boxes.texts.first().contains("Minimum width is 200，minimum height is 100."));
        QVERIFY(boxes.texts.first().contains("Warning"));
        QVERIFY(dialog.isVisible());
        QCOMPARE(shown(&dialog), typed);
        QCOMPARE(m_wall->takeCommands(), QStringList());
        QCOMPARE(w->windowRect(), QRectF(10, 20, 100, 50));
    } else {
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(m_wall->takeCommands(), QStringList("RESIZE1,1,40,80,200,100"));
    }
}

// A third window on a screen of limit 2: the operator is told, the boxes
// show the window as it is, and nothing is sent or counted.
void TestWindowProperty::layerLimitSetsValuesBack()
{
    // Screen 2 may carry at most two layers.
    COpenWindowChildMgr::getInstance()->getChild(WallFixture::kWall, 2)->m_nLayerLimit = 2;
    // Windows at x 330 and 450 lie on screen 2 (screens are 320 scene units wide) and fill its
    // limit of two.
    QVERIFY(m_wall->open(QRectF(330, 10, 100, 50)));
    QVERIFY(m_wall->open(QRectF(450, 10, 100, 50)));
    CItemOpenWindow *w = m_wall->open(QRectF(10, 20, 100, 50));
    CDlg_OpenWindowItemProperty dialog(w);
    dialog.show();
    // X 1400 device units is 350 scene units, which would put this window onto screen 2 as a third
    // layer.
    type(&dialog, QRect(1400, 80, 400, 200));
    MessageBoxCounter boxes;
    clickOk(&dialog);

    QCOMPARE(boxes.count(), 1);
    QVERIFY(boxes.texts.first().contains("No more than two layers of each entity screen video "
                                         "window. Click ok button to restore the original video "
                                         "window size!"));
    QVERIFY(dialog.isVisible());
    // The boxes are reset to the window's current geometry rather than the typed one.
    QCOMPARE(shown(&dialog), QRect(40, 80, 400, 200));
    QCOMPARE(m_wall->takeCommands(), QStringList());
    // The counts are unchanged: the window is still counted on screen 1, and screen 2 keeps its
    // two.
    QCOMPARE(m_wall->countOn(1), 1);
    QCOMPARE(m_wall->countOn(2), 2);
}

void TestWindowProperty::lockedWindowCannotChange()
{
    CItemOpenWindow *w = m_wall->open(QRectF(10, 20, 100, 50));
    // The window is latched before the dialog is built, so the dialog opens with every geometry
    // box read-only and OK disabled.
    w->setLatched(true);
    CDlg_OpenWindowItemProperty dialog(w);
    QCOMPARE(shown(&dialog), QRect(40, 80, 400, 200));
    for (const char *name : {"m_pSpinBoxX", "m_pSpinBoxY", "m_pSpinBoxWidth", "m_pSpinBoxHeight"})
        QVERIFY(box(&dialog, name)->isReadOnly());
    QVERIFY(!dialog.findChild<QPushButton *>("btnOK")->isEnabled());
}

void TestWindowProperty::belowEditLevelOkOnlyCloses()
{
    // The user-level source returns 1; at that level OK closes the dialog but sends nothing and
    // leaves the window unchanged.
    WallNeighbours::setUserLevelSource([] { return 1; });
    CItemOpenWindow *w = m_wall->open(QRectF(10, 20, 100, 50));
    CDlg_OpenWindowItemProperty dialog(w);
    dialog.show();
    type(&dialog, QRect(1280, 80, 400, 200));
    clickOk(&dialog);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(m_wall->takeCommands(), QStringList());
    QCOMPARE(w->windowRect(), QRectF(10, 20, 100, 50));
}

void TestWindowProperty::cancelChangesNothing()
{
    CItemOpenWindow *w = m_wall->open(QRectF(10, 20, 100, 50));
    CDlg_OpenWindowItemProperty dialog(w);
    dialog.show();
    type(&dialog, QRect(1280, 80, 400, 200));
    QTest::mouseClick(dialog.findChild<QPushButton *>("btnCancel"), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(m_wall->takeCommands(), QStringList());
    QCOMPARE(w->windowRect(), QRectF(10, 20, 100, 50));
    // Cancel leaves the walls unmarked, which the clear in init makes checkable.
    QVERIFY(!g_pProjectModified->wallsModified);
}

QTEST_MAIN(TestWindowProperty)
#include "tst_windowproperty.moc"
