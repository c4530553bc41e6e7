// The full-screen tip: its exit button leaves full screen and closes the tip
// with its timer stopped; the hide timer restarts at 5 s; its texts follow a
// change of language.

#include "mainwindow/cdlgfullscreentip.h"
#include "mainwindow/widget.h"

#include <QLabel>
#include <QPushButton>
#include <QTranslator>
#include <QtTest>

class TestCDlgFullScreenTip : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void exitButtonLeavesFullScreen();
    void hideTimer();
    void followsLanguage();
};

void TestCDlgFullScreenTip::initTestCase()
{
    Q_INIT_RESOURCE(corvexa);
}

void TestCDlgFullScreenTip::exitButtonLeavesFullScreen()
{
    Widget w;
    // g_pWidget points at this window while the tip is in use and is set back to nullptr at the
    // end, so nothing later sees the destroyed window.
    g_pWidget = &w;
    w.showFullScreen();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(w.isFullScreen());

    CDlgFullScreenTip tip;
    tip.show();
    tip.startHideTimer();
    // A nonzero result is set first, so reading 0 later shows that the exit button closed the tip
    // with result 0.
    tip.setResult(5);
    auto *button = tip.findChild<QPushButton *>(QStringLiteral("btnExitFullScreen"));
    QCOMPARE(button->text(), QStringLiteral("Exit full screen mode(F11/Esc)"));
    QTest::mouseClick(button, Qt::LeftButton);

    QTRY_VERIFY(!w.isFullScreen());
    // Leaving full screen returns the window to maximized, not to its normal size.
    QVERIFY(w.isMaximized());
    QVERIFY(!tip.isHideTimerActive());
    QVERIFY(tip.isHidden());
    QCOMPARE(tip.result(), 0);
    g_pWidget = nullptr;
}

void TestCDlgFullScreenTip::hideTimer()
{
    CDlgFullScreenTip tip;
    QVERIFY(!tip.isHideTimerActive());
    tip.startHideTimer();
    // After 1.2 s a restart must leave more than 3.9 s of the 5 s; had the timer run on from the
    // first start, about 3.8 s would be left.
    QTest::qWait(1200);
    tip.startHideTimer();
    QVERIFY(tip.isHideTimerActive());
    // Restarted at the full time, not left to run on from the first start.
    QVERIFY(tip.findChild<QTimer *>()->remainingTime() > 3900);
    tip.stopHideTimer();
    QVERIFY(!tip.isHideTimerActive());
}

void TestCDlgFullScreenTip::followsLanguage()
{
    CDlgFullScreenTip tip;
    auto *label = tip.findChild<QLabel *>(QStringLiteral("tipLabel"));
    // The text is English by default, turns into other, non-empty text with the Chinese catalogue
    // installed, and is English again once the catalogue is removed.
    QCOMPARE(label->text(), QStringLiteral("You have been into full screen mode."));
    QTranslator chinese;
    QVERIFY(chinese.load(QStringLiteral(":/chinese")));
    QCoreApplication::installTranslator(&chinese);
    QCoreApplication::processEvents();
    const QString translated = label->text();
    QCoreApplication::removeTranslator(&chinese);
    QCoreApplication::processEvents();
    QVERIFY(translated != QStringLiteral("You have been into full screen mode."));
    QVERIFY(!translated.isEmpty());
    QCOMPARE(label->text(), QStringLiteral("You have been into full screen mode."));
}

QTEST_MAIN(TestCDlgFullScreenTip)
#include "tst_cdlgfullscreentip.moc"
