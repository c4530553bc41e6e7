// The side panel: what the two plan drawers hold and which section is open,
// the splice drawer following the selected wall, folding the panel, and the
// full-screen mode with its tip; keys that must not close the window.

#include "helper_mainwindow.h"

#include "app/cappstatus.h"
#include "app/globals.h"
#include "mainwindow/cdlgfullscreentip.h"
#include "mainwindow/widget.h"
#include "matrix/ctreewidgetgroup.h"
#include "plans/ctreewidgetjointplan.h"
#include "plans/ctreewidgetplan.h"
#include "plans/ctreewidgetjointplandev.h"
#include "wall/carrangeview.h"

#include <QPushButton>
#include <QStackedWidget>
#include <QtTest>

// The static helpers read a drawer page's state from its header buttons' dynamic properties:
// hidden state, btntype and active.
class TestWidgetDrawers : public QObject
{
    Q_OBJECT

private slots:
    void matrixDrawerOpensGroupLinkage();
    void spliceDrawerFollowsWall_data();
    void spliceDrawerFollowsWall();
    void wallInScreenPowerModeKeepsCurrentWall();
    void foldingSidePanel();
    void sidePanelButtonAtHalfHeight();
    void fullScreenAndTip();
    void keysLeaveFullScreen_data();
    void keysLeaveFullScreen();
    void escapeAndEnterDoNotClose_data();
    void escapeAndEnterDoNotClose();

private:
    // Visible headers of a drawer page, in layout order, and the open one.
    static QStringList visibleHeaders(QWidget *page)
    {
        // Collects the texts of headers that are not explicitly hidden, skipping buttons whose
        // btntype property is "save". The order is that of findChildren, so the expected lists
        // follow the order in which the buttons were created.
        QStringList texts;
        for (QPushButton *b : page->findChildren<QPushButton *>()) {
            if (!b->isHidden() && b->property("btntype").toString() != QLatin1String("save"))
                texts.append(b->text());
        }
        return texts;
    }
    static QString openHeader(QWidget *page)
    {
        for (QPushButton *b : page->findChildren<QPushButton *>()) {
            // The open section is the first button whose active property is true. An empty string
            // means no section is open.
            if (b->property("active").toBool())
                return b->text();
        }
        return QString();
    }
    // Finds any child widget by object name, or returns null if there is none.
    static QWidget *page(Widget &w, const char *name) { return w.findChild<QWidget *>(QLatin1String(name)); }
};

void TestWidgetDrawers::matrixDrawerOpensGroupLinkage()
{
    MainWindowFixture f;
    QWidget *matrix = page(f.widget(), "pageMatrix");
    // Three headers show, with GroupLinkage open, so the group tree is visible while the matrix
    // plan tree stays hidden.
    QCOMPARE(visibleHeaders(matrix), QStringList({"Profiles(PC)", "Profiles(Device)", "GroupLinkage"}));
    QCOMPARE(openHeader(matrix), QStringLiteral("GroupLinkage"));
    QVERIFY(f.widget().getMatrixPlanTree()->isHidden());
    QVERIFY(!f.widget().getGroupTree()->isHidden());
}

void TestWidgetDrawers::spliceDrawerFollowsWall_data()
{
    // Row 0 clicks nothing and checks the window as built, which shows wall 1.
    QTest::addColumn<int>("wall");   // 0: as built
    QTest::newRow("as built") << 0;
    QTest::newRow("wall 3") << 3;
    QTest::newRow("wall 5") << 5;
    QTest::newRow("wall 1 again") << 1;
}

void TestWidgetDrawers::spliceDrawerFollowsWall()
{
    QFETCH(int, wall);
    MainWindowFixture f;
    Widget &w = f.widget();
    if (wall > 0)
        f.button(QStringLiteral("screenWall%1Button").arg(wall))->click();
    // For example, in row "wall 3", clicking screenWall3Button retitles the device header to
    // "Profiles Wall3(Device)" and opens it. It also shows only device tree 3 and sets both the
    // global current wall and the window's current wall to 3.
    const int shown = wall > 0 ? wall : 1;
    const QString header = QStringLiteral("Profiles Wall%1(Device)").arg(shown);

    QWidget *joint = page(w, "pageJoint");
    QCOMPARE(visibleHeaders(joint), QStringList({"Profiles(PC)", header}));
    QCOMPARE(openHeader(joint), header);
    for (int other = 1; other <= Widget::kWallCount; ++other)
        QCOMPARE(w.getJointPlanDevTree(other)->isHidden(), other != shown);
    QCOMPARE(g_pAppStatus->currentWall, shown);
    QCOMPARE(w.currentWall(), shown);
    // The joint view is checked only on rows that clicked a wall button.
    if (wall > 0)
        QVERIFY(!w.getJointView()->isHidden());
}

void TestWidgetDrawers::wallInScreenPowerModeKeepsCurrentWall()
{
    MainWindowFixture f;
    Widget &w = f.widget();
    f.button(QStringLiteral("screenWall2Button"))->click();
    w.setWallDisplayMode(3, 2);

    // With wall 3 in mode 2, its click changes only the window's current wall. The global current
    // wall and the open device header stay on wall 2, and the global current view is 1.
    f.button(QStringLiteral("screenWall3Button"))->click();

    QCOMPARE(w.currentWall(), 3);
    QCOMPARE(g_pAppStatus->currentWall, 2);
    QCOMPARE(openHeader(page(w, "pageJoint")), QStringLiteral("Profiles Wall2(Device)"));
    QCOMPARE(g_pAppStatus->currentView, 1);

    w.switchWallDisplayMode(true);   // the wall dialog's OK
    // Accepting the dialog moves wall 3 from mode 2 to mode 1.
    QCOMPARE(w.wallDisplayMode(3), 1);
}

void TestWidgetDrawers::foldingSidePanel()
{
    MainWindowFixture f;
    Widget &w = f.widget();
    // Sizes are laid out only once the window is shown and exposed.
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QWidget *plan = page(w, "planWidget");
    auto *toggle = w.findChild<QPushButton *>(QStringLiteral("btnShowHidePlan"));
    QVERIFY(toggle);

    toggle->click();
    // maximumWidth changes at the click, but the width reaches 20 only after events run, hence
    // QTRY_COMPARE here and plain QCOMPARE next.
    QTRY_COMPARE(plan->width(), 20);
    QCOMPARE(plan->maximumWidth(), 20);
    QVERIFY(page(w, "pageMatrix")->isHidden() && page(w, "pageJoint")->isHidden());
    // The showorhide property names what the next click will do: "show" while folded and "hide"
    // while open.
    QCOMPARE(toggle->property("showorhide").toString(), QStringLiteral("show"));

    toggle->click();
    QCOMPARE(plan->maximumWidth(), 200);
    QVERIFY(!page(w, "pageMatrix")->isHidden() && !page(w, "pageJoint")->isHidden());
    QCOMPARE(toggle->property("showorhide").toString(), QStringLiteral("hide"));
    QTRY_COMPARE(plan->width(), 200);
}

void TestWidgetDrawers::sidePanelButtonAtHalfHeight()
{
    MainWindowFixture f;
    Widget &w = f.widget();
    w.resize(1000, 700);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto *toggle = w.findChild<QPushButton *>(QStringLiteral("btnShowHidePlan"));
    QWidget *plan = page(w, "planWidget");
    // The toggle's y is recomputed on resize, so after the window grows from 700 to 900 high it
    // again equals half the panel's new height, rounded down. Its x stays 0.
    QTRY_COMPARE(toggle->y(), plan->height() / 2);
    w.resize(1000, 900);
    QTRY_COMPARE(toggle->y(), plan->height() / 2);
    QCOMPARE(toggle->x(), 0);
}

void TestWidgetDrawers::fullScreenAndTip()
{
    MainWindowFixture f;
    Widget &w = f.widget();
    w.showNormal();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const int widthBefore = w.width();   // the tip is placed before the window has grown

    f.button(QStringLiteral("btnFullScreen"))->click();

    QVERIFY(w.isInFullScreenMode());
    QVERIFY(w.windowState() & Qt::WindowFullScreen);
    for (const char *name : {"windowTitleFrame", "tabWidget", "planWidget"})
        QVERIFY2(page(w, name)->isHidden(), name);
    CDlgFullScreenTip *tip = w.fullScreenTip();
    QVERIFY(tip->isVisible());
    // The tip sits at a fixed y of 100 and is centred over the width from before full screen. A
    // 1000-wide window and a 300-wide tip would give x = 350.
    QCOMPARE(tip->y(), 100);
    QCOMPARE(tip->x(), (widthBefore - tip->width()) / 2);

    // Leaving full screen returns the window to maximized rather than to its earlier normal size.
    // It shows the title frame, tabs and panel again, hides the tip and gives the restore button
    // its restore icon.
    tip->findChild<QPushButton *>(QStringLiteral("btnExitFullScreen"))->click();

    QVERIFY(!w.isInFullScreenMode());
    QVERIFY(w.windowState() & Qt::WindowMaximized);
    QVERIFY(!(w.windowState() & Qt::WindowFullScreen));
    for (const char *name : {"windowTitleFrame", "tabWidget", "planWidget"})
        QVERIFY2(!page(w, name)->isHidden(), name);
    QVERIFY(!tip->isVisible());
    QVERIFY(f.button(QStringLiteral("btnRestore"))->styleSheet().contains(
        QStringLiteral("window-restore-hover.png")));
}

void TestWidgetDrawers::keysLeaveFullScreen_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("F11") << int(Qt::Key_F11);
    QTest::newRow("Escape") << int(Qt::Key_Escape);
}

void TestWidgetDrawers::keysLeaveFullScreen()
{
    QFETCH(int, key);
    MainWindowFixture f;
    Widget &w = f.widget();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // F11 enters full screen, and the row's key then leaves it, so F11 toggles full screen and
    // Escape leaves it without closing the window.
    QTest::keyClick(&w, Qt::Key_F11);
    QVERIFY(w.isInFullScreenMode());

    QTest::keyClick(&w, Qt::Key(key));

    QVERIFY(!w.isInFullScreenMode());
    QVERIFY(w.isVisible());
    QVERIFY(w.windowState() & Qt::WindowMaximized);
    QVERIFY(!w.fullScreenTip()->isVisible());
}

void TestWidgetDrawers::escapeAndEnterDoNotClose_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Escape") << int(Qt::Key_Escape);
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
}

void TestWidgetDrawers::escapeAndEnterDoNotClose()
{
    QFETCH(int, key);
    MainWindowFixture f;
    Widget &w = f.widget();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Widget derives from QDialog, where Escape normally calls reject and Return or Enter press
    // the default button. The spies confirm that neither rejected nor accepted is emitted.
    QSignalSpy rejected(&w, &QDialog::rejected);
    QSignalSpy accepted(&w, &QDialog::accepted);

    QTest::keyClick(&w, Qt::Key(key));
    // qWait runs events for 50 ms, so any queued close or state change has happened before the
    // checks.
    QTest::qWait(50);

    QVERIFY(w.isVisible());
    QCOMPARE(rejected.count() + accepted.count(), 0);
    // None of these keys enters full screen from the normal window either.
    QVERIFY(!w.isInFullScreenMode());
}

QTEST_MAIN(TestWidgetDrawers)
#include "tst_widgetdrawers.moc"
