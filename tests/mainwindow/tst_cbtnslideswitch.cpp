// The slide switch: one click toggles once and the knob stops exactly at its
// end; clicks while sliding, other buttons and releases outside are ignored;
// setToggle slides without a signal; the texts follow the language.

#include "mainwindow/cbtnslideswitch.h"

#include <QTranslator>
#include <QtTest>

namespace {

// The press always lands in the middle of the 100 by 30 switch; only the release point and the
// button change from row to row.
void release(QWidget *w, Qt::MouseButton button, QPoint at)
{
    QTest::mousePress(w, button, Qt::NoModifier, QPoint(50, 15));
    QTest::mouseRelease(w, button, Qt::NoModifier, at);
}

} // namespace

class TestCBtnSlideSwitch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fixedSize();
    void click_data();
    void click();
    void clickWhileSlidingIsIgnored();
    void ignoredReleases_data();
    void ignoredReleases();
    void setToggleEmitsNothing_data();
    void setToggleEmitsNothing();
    void textsFollowLanguage();
};

void TestCBtnSlideSwitch::initTestCase()
{
    // The corvexa resources are registered once, before any switch is built.
    Q_INIT_RESOURCE(corvexa);
}

void TestCBtnSlideSwitch::fixedSize()
{
    CBtnSlideSwitch s;
    // Minimum and maximum are equal, so no layout can resize it; a new switch starts off, with the
    // knob at 0.
    QCOMPARE(s.size(), QSize(100, 30));
    QCOMPARE(s.minimumSize(), s.maximumSize());
    QVERIFY(!s.isToggled());
    QCOMPARE(s.knobOffset(), 0.0);
}

void TestCBtnSlideSwitch::click_data()
{
    QTest::addColumn<int>("clicks");
    QTest::addColumn<bool>("on");
    QTest::addColumn<qreal>("offset");
    // On leaves the knob at offset 70 and off at 0; a second click brings it back to the start.
    QTest::newRow("off to on") << 1 << true << 70.0;
    QTest::newRow("on and back off") << 2 << false << 0.0;
}

void TestCBtnSlideSwitch::click()
{
    QFETCH(int, clicks);
    QFETCH(bool, on);
    QFETCH(qreal, offset);

    CBtnSlideSwitch s;
    s.show();
    QSignalSpy plain(&s, qOverload<>(&CBtnSlideSwitch::clicked));
    QSignalSpy withState(&s, qOverload<bool>(&CBtnSlideSwitch::clicked));
    QList<bool> states;
    for (int i = 0; i < clicks; ++i) {
        QTest::mouseClick(&s, Qt::LeftButton, Qt::NoModifier, QPoint(50, 15));
        // Clicks with an even i turn the switch on, so the recorded states alternate true, false.
        states << (i % 2 == 0);
        // The slide takes about 50 ticks; the knob stops exactly at the end.
        QTRY_COMPARE(s.knobOffset(), i % 2 == 0 ? 70.0 : 0.0);
    }
    // Each click emits both clicked overloads once, and the bool one carries the new state.
    QCOMPARE(plain.count(), clicks);
    QCOMPARE(withState.count(), clicks);
    for (int i = 0; i < clicks; ++i)
        QCOMPARE(withState.at(i).at(0).toBool(), states.at(i));
    QCOMPARE(s.isToggled(), on);
    QCOMPARE(s.knobOffset(), offset);
}

void TestCBtnSlideSwitch::clickWhileSlidingIsIgnored()
{
    CBtnSlideSwitch s;
    s.show();
    QSignalSpy spy(&s, qOverload<bool>(&CBtnSlideSwitch::clicked));
    QTest::mouseClick(&s, Qt::LeftButton, Qt::NoModifier, QPoint(50, 15));
    // The second click lands while the knob is still sliding, so it is dropped: one signal, and
    // the switch stays on.
    QTest::mouseClick(&s, Qt::LeftButton, Qt::NoModifier, QPoint(50, 15));
    QTRY_COMPARE(s.knobOffset(), 70.0);
    QCOMPARE(spy.count(), 1);
    QVERIFY(s.isToggled());
    // Once the slide has ended, a click is taken again.
    QTest::mouseClick(&s, Qt::LeftButton, Qt::NoModifier, QPoint(50, 15));
    QCOMPARE(spy.count(), 2);
}

void TestCBtnSlideSwitch::ignoredReleases_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QPoint>("at");
    // (50, 30) is already outside, since y runs from 0 to 29 in a 30-high widget; (-1, 15) is one
    // pixel to the left.
    QTest::newRow("outside right") << int(Qt::LeftButton) << QPoint(150, 15);
    QTest::newRow("outside below") << int(Qt::LeftButton) << QPoint(50, 30);
    QTest::newRow("outside left") << int(Qt::LeftButton) << QPoint(-1, 15);
    QTest::newRow("right button") << int(Qt::RightButton) << QPoint(50, 15);
}

void TestCBtnSlideSwitch::ignoredReleases()
{
    QFETCH(int, button);
    QFETCH(QPoint, at);
    CBtnSlideSwitch s;
    s.show();
    QSignalSpy spy(&s, qOverload<>(&CBtnSlideSwitch::clicked));
    release(&s, Qt::MouseButton(button), at);
    // The short wait would let a slide, had one started, move the knob off 0.
    QTest::qWait(20);
    QCOMPARE(spy.count(), 0);
    QVERIFY(!s.isToggled());
    QCOMPARE(s.knobOffset(), 0.0);
}

void TestCBtnSlideSwitch::setToggleEmitsNothing_data()
{
    QTest::addColumn<bool>("first");
    QTest::addColumn<bool>("second");
    QTest::addColumn<qreal>("offset");
    QTest::newRow("on") << true << true << 70.0;
    QTest::newRow("on, then off") << true << false << 0.0;
    QTest::newRow("off while off") << false << false << 0.0;
}

void TestCBtnSlideSwitch::setToggleEmitsNothing()
{
    QFETCH(bool, first);
    QFETCH(bool, second);
    QFETCH(qreal, offset);
    CBtnSlideSwitch s;
    QSignalSpy spy(&s, qOverload<>(&CBtnSlideSwitch::clicked));
    s.setToggle(first);
    QTRY_COMPARE(s.knobOffset(), first ? 70.0 : 0.0);
    s.setToggle(second);
    // Already at its end: the first tick stops it without moving the knob.
    if (second == first) {
        QTest::qWait(20);
        QCOMPARE(s.knobOffset(), offset);
    }
    QTRY_COMPARE(s.knobOffset(), offset);
    QCOMPARE(s.isToggled(), second);
    QCOMPARE(spy.count(), 0);
    // setToggle never marks the switch busy: a click is taken right after it.
    s.show();
    s.setToggle(!second);
    QTest::mouseClick(&s, Qt::LeftButton, Qt::NoModifier, QPoint(50, 15));
    QCOMPARE(spy.count(), 1);
}

void TestCBtnSlideSwitch::textsFollowLanguage()
{
    CBtnSlideSwitch s;
    s.setToggle(true);
    QTRY_COMPARE(s.knobOffset(), 70.0);
    // The on state is grabbed in English, with the Chinese catalogue installed, and after removal;
    // the labels must change and then match the English pixel for pixel.
    const QImage english = s.grab().toImage();
    QTranslator chinese;
    QVERIFY(chinese.load(QStringLiteral(":/chinese")));
    QCoreApplication::installTranslator(&chinese);
    // processEvents delivers the LanguageChange event that installing or removing a translator
    // posts.
    QCoreApplication::processEvents();
    const QImage translated = s.grab().toImage();
    QCoreApplication::removeTranslator(&chinese);
    QCoreApplication::processEvents();
    const QImage back = s.grab().toImage();
    QVERIFY(english != translated);
    QCOMPARE(back, english);
}

QTEST_MAIN(TestCBtnSlideSwitch)
#include "tst_cbtnslideswitch.moc"
