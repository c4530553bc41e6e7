// Dragging the main window by its title bar: the window follows the pointer
// unless it is maximised, and only while the title-bar drag flag is armed.

#include "mainwindow/cframewindowtitle.h"
#include "mainwindow/widget.h"

#include <QMouseEvent>
#include <QtTest>

// Checks that pressing CFrameWindowTitle and moving the pointer moves the window named by the
// global g_pWidget by the same offset. Each row builds a Widget, points g_pWidget at it, and may
// maximise it or clear its drag flag with setTitleBarDrag(false) before or after the press. It
// then sends raw move events in two steps and compares the window's change of position.
class TestCFrameWindowTitle : public QObject
{
    Q_OBJECT

private slots:
    void drag_data();
    void drag();
};

void TestCFrameWindowTitle::drag_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QPoint>("travel");
    QTest::addColumn<QPoint>("moved");
    QTest::newRow("plain drag") << "" << QPoint(30, -10) << QPoint(30, -10);
    QTest::newRow("drag back and forth") << "" << QPoint(-7, 12) << QPoint(-7, 12);
    // Clearing the flag before the press still lets the window move, so the press sets the flag
    // again.
    QTest::newRow("press arms a disarmed flag") << "disarm before press" << QPoint(30, -10) << QPoint(30, -10);
    QTest::newRow("disarmed after the press") << "disarm after press" << QPoint(30, -10) << QPoint(0, 0);
    QTest::newRow("maximised") << "maximise" << QPoint(30, -10) << QPoint(0, 0);
}

void TestCFrameWindowTitle::drag()
{
    QFETCH(QString, before);
    QFETCH(QPoint, travel);
    QFETCH(QPoint, moved);

    Widget w;
    g_pWidget = &w;
    w.setGeometry(200, 150, 640, 480);
    if (before == QLatin1String("maximise"))
        w.showMaximized();
    else
        w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    if (before == QLatin1String("disarm before press"))
        w.setTitleBarDrag(false);
    const QPoint start = w.pos();

    CFrameWindowTitle title;
    title.resize(400, 30);
    title.show();
    const QPoint at(100, 15);
    const QPoint globalAt = title.mapToGlobal(at);
    QTest::mousePress(&title, Qt::LeftButton, Qt::NoModifier, at);
    if (before == QLatin1String("disarm after press"))
        w.setTitleBarDrag(false);
    // Two moves: the window follows each step, not only the total.
    for (const QPoint &step : {QPoint(travel.x() / 2, travel.y() / 2), travel}) {
        // For travel (30, -10) the pointer visits (15, -5) then (30, -10); integer halves round
        // toward zero, so (-7, 12) gives (-3, 6) first.
        const QPoint global = globalAt + step;
        QMouseEvent move(QEvent::MouseMove, at + step, global, Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&title, &move);
    }
    QCOMPARE(w.pos() - start, moved);
    // Cleared before w is destroyed, so the global never points at a destroyed window.
    g_pWidget = nullptr;
}

QTEST_MAIN(TestCFrameWindowTitle)
#include "tst_cframewindowtitle.moc"
