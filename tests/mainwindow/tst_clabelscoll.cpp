// The scrolling caption: the time stamp kept at the end of the text, what is
// painted in each mode, and when the text moves (shown, hidden, pointer over
// it, a new interval).

#include "mainwindow/clabelscoll.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QImage>
#include <QRegularExpression>
#include <QTextCharFormat>
#include <QtTest>

namespace {

// Tests CLabelScoll, the caption widget, through its public getters and by rendering it into an
// image. painted draws only what the widget paints into a transparent image, and anyPainted looks
// for a pixel with non-zero alpha in a rectangle, so fill and text show up as opaque pixels and
// nothing else does. Movement is read through scrollOffset and isMoving while the label is shown,
// hidden, entered, left or given a new interval by setSpeed. kLongText repeats one sentence six
// times, so it is far wider than the 300-pixel labels and the band never wraps within a test.
const QString kLongText = QStringLiteral("Control room caption that is far wider than the label itself, ")
                              .repeated(6);

// Only what paintEvent draws: no window background.
QImage painted(CLabelScoll &label)
{
    // Premultiplied ARGB keeps an alpha channel, so pixels the widget leaves alone stay at alpha 0
    // after the transparent fill.
    QImage image(label.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Empty render flags leave out the window background and child widgets, so only paintEvent's
    // own drawing lands in the image.
    label.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

bool anyPainted(const QImage &image, const QRect &area)
{
    // Both bounds are inclusive, matching QRect's right() and bottom(); the scan stops at the
    // first painted pixel.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return true;
    return false;
}

// The stamp at the end of the painted text, as a time.
QDateTime stampOf(const QString &displayText)
{
    // The end of the text is parsed with a pattern ending in a space, the same shape the regex in
    // timeStamp checks; a mismatch gives an invalid QDateTime.
    return QDateTime::fromString(displayText.right(CLabelScoll::kTimeStampLength),
                                 QStringLiteral("yyyy-MM-dd hh:mm:ss "));
}

} // namespace

class TestCLabelScoll : public QObject
{
    Q_OBJECT

private slots:
    void initialState();
    void timeStamp_data();
    void timeStamp();
    void everyRepaintRenewsTheStamp();
    void turningTheTimeOffKeepsTheStamp();
    void painting_data();
    void painting();
    void bandCoversTheWholeWidth_data();
    void bandCoversTheWholeWidth();
    void verticalModeBreaksWideTextIntoLines();
    void ticks_data();
    void ticks();
    void pointerOverTheLabelHoldsTheText();
    void hiddenLabelStopsAndSetSpeedStartsIt();
    void newIntervalTakesEffect();
    void doubleClickReportsTheSettings();
    void setTextFormatTakesTheFont();
};

void TestCLabelScoll::initialState()
{
    CLabelScoll label;
    // A fresh label holds the default caption, blue text, a background with alpha 0, interval 30,
    // mode 0 and no time, and does not move before it is shown.
    QCOMPARE(label.getText(), QStringLiteral("   Bexlon   "));
    QCOMPARE(label.getTextColor(), QColor(0, 0, 255));
    QCOMPARE(label.getBackgroundColor(), QColor(213, 235, 248, 0));
    QCOMPARE(label.getSpeed(), 30);
    QCOMPARE(label.getHorOrVer(), 0);
    QVERIFY(!label.isShowTime());
    QCOMPARE(label.getTextFormat()->fontPointSize(), 16.0);
    // The widget font follows the format's 16 points from construction.
    QCOMPARE(label.font().pointSize(), 16);
    QVERIFY(!label.isMoving());
}

void TestCLabelScoll::timeStamp_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("default caption") << QStringLiteral("   Bexlon   ");
    QTest::newRow("empty") << QString();
    QTest::newRow("shorter than a stamp") << QStringLiteral("a");
    QTest::newRow("Chinese") << QStringLiteral("欢迎使用视频矩阵");
    QTest::newRow("quote") << QStringLiteral("Operator's wall");
}

void TestCLabelScoll::timeStamp()
{
    QFETCH(QString, text);
    CLabelScoll label;
    label.setText(text);
    // One second either side allows for the clock ticking between the reads.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    label.setShowTime(true);
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);

    QCOMPARE(label.getText(), text);
    const QString shown = label.getDisplayText();
    // The stamp adds 20 characters: 10 for the date, a space, 8 for the time and a trailing space.
    QCOMPARE(shown.size(), text.size() + 20);
    QVERIFY(shown.startsWith(text));
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d $"))
                 .match(shown.right(20)).hasMatch(), qPrintable(shown));
    const QDateTime stamp = stampOf(shown);
    // The stamp has whole seconds only, so before is rounded down to its second; otherwise a stamp
    // taken in the same second could compare as earlier.
    QVERIFY(stamp >= before.addMSecs(-before.time().msec()) && stamp <= after);

    // Repaints keep the caption and the stamp's length.
    label.resize(200, 30);
    // A stamp added on each repaint would make the text 40 characters longer after these two,
    // which the size check below would catch.
    painted(label);
    painted(label);
    QCOMPARE(label.getText(), text);
    QCOMPARE(label.getDisplayText().size(), text.size() + 20);
}

void TestCLabelScoll::everyRepaintRenewsTheStamp()
{
    CLabelScoll label;
    label.resize(300, 30);
    label.setText(QStringLiteral("Wall A"));
    label.setShowTime(true);
    // An old stamp in the text stands for the stamp of an earlier repaint.
    label.setText(QStringLiteral("Wall A") + QStringLiteral("2001-02-03 04:05:06 "));
    // The repaint must replace this old stamp rather than add a second one: 6 + 20 = 26
    // characters.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    painted(label);
    const QString shown = label.getDisplayText();
    QVERIFY2(shown.startsWith(QStringLiteral("Wall A")) && shown.size() == 26, qPrintable(shown));
    QVERIFY2(stampOf(shown) >= before.addMSecs(-before.time().msec()), qPrintable(shown));
    // getText still returns the caption without the stamp.
    QCOMPARE(label.getText(), QStringLiteral("Wall A"));
}

void TestCLabelScoll::turningTheTimeOffKeepsTheStamp()
{
    CLabelScoll label;
    label.setText(QStringLiteral("Hall"));
    label.setShowTime(true);
    const QString withStamp = label.getDisplayText();
    label.setShowTime(false);
    // Switching the time off folds the last stamp into the caption itself, so getText now returns
    // it too.
    QCOMPARE(label.getText(), withStamp);
    QCOMPARE(label.getDisplayText(), withStamp);
    QVERIFY(!label.isShowTime());
}

void TestCLabelScoll::painting_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("paints");
    // Modes 0 to 2 paint a non-empty text; mode 3 and -1 paint nothing, and empty text paints
    // nothing in any mode even with a red background.
    for (int mode = 0; mode <= 3; ++mode) {
        QTest::addRow("empty, mode %d", mode) << mode << QString() << false;
        QTest::addRow("text, mode %d", mode) << mode << QStringLiteral("Hall") << (mode != 3);
    }
    QTest::newRow("text, mode -1") << -1 << QStringLiteral("Hall") << false;
}

void TestCLabelScoll::painting()
{
    QFETCH(int, mode);
    QFETCH(QString, text);
    QFETCH(bool, paints);
    CLabelScoll label;
    label.resize(200, 40);
    // An opaque red background means the result depends only on whether any fill or text is drawn
    // at all.
    label.setBackgroundColor(QColor(255, 0, 0));
    label.setHorOrVer(mode);
    label.setText(text);
    QCOMPARE(anyPainted(painted(label), label.rect()), paints);
}

// Only the rectangles behind the text are filled: the band's copies cover
// the whole width, the still text only its own width.
void TestCLabelScoll::bandCoversTheWholeWidth_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("rightEdgeFilled");
    QTest::newRow("band") << 0 << true;
    QTest::newRow("still") << 2 << false;
    QTest::newRow("lines") << 1 << false;
}

void TestCLabelScoll::bandCoversTheWholeWidth()
{
    QFETCH(int, mode);
    QFETCH(bool, rightEdgeFilled);
    CLabelScoll label;
    label.resize(400, 40);
    const QColor background(10, 200, 30);
    label.setBackgroundColor(background);
    label.setHorOrVer(mode);
    label.setText(QStringLiteral("Hall"));
    const QImage image = painted(label);
    // Pixel (0, 0) lies behind the start of the text in every mode, so it takes the background
    // colour.
    QCOMPARE(QColor(image.pixel(0, 0)), background);
    // In a 400-pixel label x = 399 is the last column; only the band reaches it, while the still
    // text and the lines stop at the width of Hall.
    QCOMPARE(qAlpha(image.pixel(399, 0)) != 0, rightEdgeFilled);
    if (rightEdgeFilled)
        QCOMPARE(QColor(image.pixel(399, 0)), background);
}

void TestCLabelScoll::verticalModeBreaksWideTextIntoLines()
{
    CLabelScoll label;
    const int lineHeight = label.fontMetrics().height();
    // Six lines tall, so the three lines inspected below fit.
    label.resize(120, lineHeight * 6);
    label.setTextColor(Qt::black);
    label.setHorOrVer(1);
    label.setText(QStringLiteral("Lobby Hall Stage Gallery"));   // wider than 120 pixels
    // More than twice 120 pixels wide, so the text needs at least three lines.
    QVERIFY(label.fontMetrics().horizontalAdvance(label.getText()) > 2 * 120);
    const QImage image = painted(label);
    // Each of the first three lines carries its own piece of the text, not
    // the same text again.
    QList<QImage> lines;
    for (int line = 0; line < 3; ++line) {
        lines << image.copy(0, line * lineHeight, 120, lineHeight);
        QVERIFY2(anyPainted(lines.last(), lines.last().rect()),
                 qPrintable(QStringLiteral("line %1 empty").arg(line)));
    }
    // Comparing the three crops pairwise shows the text was split, not repeated on every line.
    QVERIFY(lines.at(0) != lines.at(1));
    QVERIFY(lines.at(1) != lines.at(2));
    QVERIFY(lines.at(0) != lines.at(2));
}

// One tick: the offset in each mode (long text, so the band does not wrap).
void TestCLabelScoll::ticks_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("moves");
    QTest::newRow("band") << 0 << kLongText << true;
    QTest::newRow("band, empty text") << 0 << QString() << false;
    QTest::newRow("lines") << 1 << kLongText << true;
    QTest::newRow("still") << 2 << kLongText << false;
    QTest::newRow("mode 3") << 3 << kLongText << false;
}

void TestCLabelScoll::ticks()
{
    QFETCH(int, mode);
    QFETCH(QString, text);
    QFETCH(bool, moves);
    CLabelScoll label;
    label.resize(300, 30);
    label.setText(text);
    label.setHorOrVer(mode);
    label.show();
    QVERIFY(QTest::qWaitForWindowExposed(&label));
    // setSpeed sets the interval and starts the timer, so the label is moving in every mode, even
    // those whose offset stays 0.
    label.setSpeed(5);
    QVERIFY(label.isMoving());
    if (moves) {
        QTRY_VERIFY(label.scrollOffset() > 0);
    } else {
        // Plenty of ticks, and the offset never left 0.
        for (int i = 0; i < 20; ++i) {
            QTest::qWait(10);
            // Twenty 10 ms waits give a 5 ms timer many ticks in which to move the offset.
            QCOMPARE(label.scrollOffset(), 0);
        }
    }
    if (mode == 1) {
        // In line mode the offset stays even and below one line's height.
        QCOMPARE(label.scrollOffset() % 2, 0);
        QVERIFY(label.scrollOffset() < label.fontMetrics().height());
    }
}

void TestCLabelScoll::pointerOverTheLabelHoldsTheText()
{
    CLabelScoll label;
    label.resize(300, 30);
    label.setText(kLongText);
    label.show();
    QVERIFY(QTest::qWaitForWindowExposed(&label));
    label.setSpeed(5);
    // Waiting past 2 makes sure the text has moved before the pointer enters.
    QTRY_VERIFY(label.scrollOffset() > 2);

    QEvent enter(QEvent::Enter);
    // sendEvent delivers the event at once, so isMoving is checked straight after with no wait.
    QCoreApplication::sendEvent(&label, &enter);
    QVERIFY(!label.isMoving());
    const int held = label.scrollOffset();
    QTest::qWait(100);
    QCOMPARE(label.scrollOffset(), held);

    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&label, &leave);
    QVERIFY(label.isMoving());
    // Just after the leave the offset is still the held one, so movement continues from where it
    // stopped.
    QCOMPARE(label.scrollOffset(), held);   // resumes, not restarts
    QTRY_VERIFY(label.scrollOffset() > held);
}

void TestCLabelScoll::hiddenLabelStopsAndSetSpeedStartsIt()
{
    CLabelScoll label;
    label.resize(300, 30);
    label.setText(kLongText);
    label.show();
    QVERIFY(QTest::qWaitForWindowExposed(&label));
    QVERIFY(label.isMoving());
    label.hide();
    // Hiding stops the timer at once, and the offset stays where it was.
    QVERIFY(!label.isMoving());
    const int stopped = label.scrollOffset();
    QTest::qWait(100);
    QCOMPARE(label.scrollOffset(), stopped);

    // The title bar keeps its caption hidden; a new interval still starts it.
    label.setSpeed(5);
    QVERIFY(label.isMoving());
    QTRY_VERIFY(label.scrollOffset() > stopped);
}

void TestCLabelScoll::newIntervalTakesEffect()
{
    CLabelScoll label;
    label.resize(300, 30);
    label.setText(kLongText);
    label.show();
    QVERIFY(QTest::qWaitForWindowExposed(&label));
    label.setSpeed(100);
    QCOMPARE(label.getSpeed(), 100);
    const int start = label.scrollOffset();
    QElapsedTimer clock;
    clock.start();
    // One second at a 100 ms interval allows about ten pixels; the check needs at least one.
    QTest::qWait(1000);
    const int moved = label.scrollOffset() - start;
    // elapsed / 95 + 1 is a little looser than one pixel per 100 ms: for 1000 ms it allows 10 + 1
    // = 11 pixels.
    const qint64 elapsed = clock.elapsed();
    // At most one pixel per 100 ms (the old 30 ms would give about 33).
    QVERIFY2(moved >= 1 && moved <= elapsed / 95 + 1,
             qPrintable(QStringLiteral("%1 pixels in %2 ms").arg(moved).arg(elapsed)));
}

void TestCLabelScoll::doubleClickReportsTheSettings()
{
    CLabelScoll label;
    label.resize(300, 30);
    label.setText(QStringLiteral("Hall"));
    label.setShowTime(true);
    label.setTextColor(QColor(1, 2, 3));
    label.setBackgroundColor(QColor(4, 5, 6));
    label.setHorOrVer(2);
    label.setSpeed(250);
    label.show();
    QVERIFY(QTest::qWaitForWindowExposed(&label));

    int calls = 0;
    QString title;
    QTextCharFormat *format = nullptr;
    int mode = -1, speed = -1;
    QColor color, background;
    bool showTime = false;
    // Each argument is stored so every field of the signal can be compared after the double-click.
    connect(&label, &CLabelScoll::MouseDoubleClicked, this,
            [&](QString t, QTextCharFormat *f, int m, QColor c, QColor b, int s, bool st) {
                ++calls;
                title = t;
                format = f;
                mode = m;
                color = c;
                background = b;
                speed = s;
                showTime = st;
            });
    QTest::mouseDClick(&label, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QCOMPARE(calls, 1);
    QCOMPARE(title, QStringLiteral("Hall"));
    // The signal passes the label's own format object, so the pointers are equal.
    QCOMPARE(format, label.getTextFormat());
    QCOMPARE(mode, 2);
    QCOMPARE(color, QColor(1, 2, 3));
    QCOMPARE(background, QColor(4, 5, 6));
    QCOMPARE(speed, 250);
    QVERIFY(showTime);
}

void TestCLabelScoll::setTextFormatTakesTheFont()
{
    CLabelScoll label;
    QTextCharFormat format;
    format.setFontFamily(QStringLiteral("DejaVu Sans"));
    format.setFontPointSize(22);
    format.setFontWeight(QFont::Bold);
    format.setFontItalic(true);
    format.setFontUnderline(true);
    label.setTextFormat(format);
    QCOMPARE(label.font().pointSize(), 22);
    QCOMPARE(label.font().weight(), int(QFont::Bold));
    QVERIFY(label.font().italic());
    QVERIFY(label.font().underline());
    QCOMPARE(label.getTextFormat()->fontPointSize(), 22.0);
    // setTextFormat copies the format: the label's pointer differs from the local one, so the
    // local can go out of scope.
    QVERIFY(label.getTextFormat() != &format);
}

QTEST_MAIN(TestCLabelScoll)
#include "tst_clabelscoll.moc"
