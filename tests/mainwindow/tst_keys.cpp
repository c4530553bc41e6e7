// The main window's keys: F11 enters and leaves full screen, Escape outside
// full screen changes nothing, the poll keys step a running poll only,
// Control+S saves as the Save button does (with no other modifier), F1
// opens help.

#include "helper_mainwindow.h"

#include "app/cdatabaseproject.h"
#include "app/cprojectmodified.h"
#include "app/globals.h"
#include "mainwindow/widget.h"
#include "plans/cdlgpoll.h"

#include "modalanswerer.h"
#include "sqlite3tool.h"

#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Each test gets a main window built by init over a new, empty project in its own temporary
// folder. Cleanup destroys the window before the folder that holds its project file.
class TestKeys : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void f11TwiceEntersAndLeavesFullScreen();
    void escapeOutsideFullScreenDoesNothing();
    void pollKeys_data();
    void pollKeys();
    void saveKeys_data();
    void saveKeys();
    void f1OpensHelp();

private:
    // Valid only between init and cleanup, because m_fixture is null outside them.
    Widget &widget() const { return m_fixture->widget(); }

    // Held by pointer so each test gets a new folder; resetting it in cleanup removes the folder
    // and the project file in it.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_project;
    std::unique_ptr<MainWindowFixture> m_fixture;
};

// The project file and the global path are set before the fixture is constructed, so the window is
// built over this file and not over a previous test's.
void TestKeys::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_project = m_dir->filePath(QStringLiteral("keys.QXW"));
    {
        // The scope destroys the database object right after close, so only the window has the
        // file open from here on.
        CDataBaseProject db(m_project);
        db.close();
    }
    g_strProjectFile = m_project;
    m_fixture = std::make_unique<MainWindowFixture>();
    // Cleared after construction, so any flag the window raises while being built does not leak
    // into the test.
    g_pProjectModified->clear();
}

void TestKeys::cleanup()
{
    // The window goes first, then the flags, then the folder with the project file the window was
    // using.
    m_fixture.reset();
    g_pProjectModified->clear();
    m_dir.reset();
}

void TestKeys::f11TwiceEntersAndLeavesFullScreen()
{
    Widget &w = widget();
    w.show();
    // Keys are sent only once the window is exposed; a click on a hidden window could miss the
    // full-screen switch.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTest::keyClick(&w, Qt::Key_F11);
    QVERIFY(w.isInFullScreenMode());
    QVERIFY(w.isFullScreen());
    QVERIFY(w.getTabWidget()->isHidden());
    QTest::keyClick(&w, Qt::Key_F11);
    QVERIFY(!w.isInFullScreenMode());
    // Leaving full screen returns to the maximized state, even though the window was opened with a
    // plain show.
    QVERIFY(w.isMaximized());
    QVERIFY(!w.getTabWidget()->isHidden());
    w.hide();
}

void TestKeys::escapeOutsideFullScreenDoesNothing()
{
    Widget &w = widget();
    // showNormal gives a known, non-full-screen starting state, which is captured and compared
    // after Escape.
    w.showNormal();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const Qt::WindowStates before = w.windowState();
    QTest::keyClick(&w, Qt::Key_Escape);
    QVERIFY(w.isVisible());
    QVERIFY(!w.isInFullScreenMode());
    QCOMPARE(w.windowState(), before);
    QVERIFY(!w.getTabWidget()->isHidden());
    w.hide();
}

void TestKeys::pollKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("running");
    QTest::addColumn<QList<int>>("codes");
    // With no poll running, no key emits anything. With a poll running, Space emits code 3 once,
    // Right and Down emit code 1, and Left and Up emit code 2.
    QTest::newRow("Space, no poll") << int(Qt::Key_Space) << false << QList<int>();
    QTest::newRow("Right, no poll") << int(Qt::Key_Right) << false << QList<int>();
    QTest::newRow("Space, poll runs") << int(Qt::Key_Space) << true << QList<int>{3};
    QTest::newRow("Right, poll runs") << int(Qt::Key_Right) << true << QList<int>{1};
    QTest::newRow("Down, poll runs") << int(Qt::Key_Down) << true << QList<int>{1};
    QTest::newRow("Left, poll runs") << int(Qt::Key_Left) << true << QList<int>{2};
    QTest::newRow("Up, poll runs") << int(Qt::Key_Up) << true << QList<int>{2};
}

void TestKeys::pollKeys()
{
    QFETCH(int, key);
    QFETCH(bool, running);
    QFETCH(QList<int>, codes);
    CDlgPoll *poll = widget().getPollDialog();
    if (running)
        poll->startPoll();
    // The spy is attached after startPoll, so any emission caused by starting the poll is not
    // counted; only the key's emissions are.
    QSignalSpy steps(poll, &CDlgPoll::si_sliderRegularRoundTour);
    QTest::keyClick(&widget(), Qt::Key(key));
    QList<int> seen;
    // Argument 0 of each emission is collected in order, so a doubled emission such as {1, 1} also
    // fails the comparison.
    for (const QList<QVariant> &step : steps)
        seen.append(step.at(0).toInt());
    QCOMPARE(seen, codes);
}

void TestKeys::saveKeys_data()
{
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("saves");
    // Only Control alone saves; adding Shift or Alt, or pressing S with no modifier, must not.
    QTest::newRow("Control+S") << int(Qt::ControlModifier) << true;
    QTest::newRow("Control+Shift+S") << int(Qt::ControlModifier | Qt::ShiftModifier) << false;
    QTest::newRow("Control+Alt+S") << int(Qt::ControlModifier | Qt::AltModifier) << false;
    QTest::newRow("S") << int(Qt::NoModifier) << false;
}

// The walls' margins are written only by a save.
void TestKeys::saveKeys()
{
    QFETCH(int, modifiers);
    QFETCH(bool, saves);
    // Five walls with margin 3 each: a save writes 5 × 3 = 15 into the table, while the fresh
    // project's rows sum to 0.
    const int margins[Widget::kWallCount] = {3, 3, 3, 3, 3};
    widget().setWallMargins(margins);
    // Raised by hand so a save has the walls to write, and so its clearing can be observed.
    g_pProjectModified->wallsModified = true;

    QTest::keyClick(&widget(), Qt::Key_S, Qt::KeyboardModifiers(modifiers));

    // The flag falls exactly when the key saved, and stays raised for every refused combination.
    QCOMPARE(g_pProjectModified->wallsModified, !saves);
    QCOMPARE(sqlite3Text(m_project, QStringLiteral("SELECT SUM(SP_MarginPix) FROM CScreenParameters")),
             saves ? QStringLiteral("15") : QStringLiteral("0"));
}

void TestKeys::f1OpensHelp()
{
    // Armed before the key, because the message box is modal and would otherwise block keyClick;
    // it presses the box's btnOK.
    ModalAnswerer answerer;
    answerer.answerWith(ModalAnswerer::clickObject(QStringLiteral("btnOK")));
    QTest::keyClick(&widget(), Qt::Key_F1);
    QVERIFY(answerer.answered());
    // Passes only when the help file cannot be opened, which is the message the window shows in
    // that case; the seen text is printed on failure.
    QVERIFY2(answerer.seenText().contains(
                 QLatin1String("File open failed, please confirm whether there is help documentation!")),
             qPrintable(answerer.seenText()));
}

QTEST_MAIN(TestKeys)
#include "tst_keys.moc"
