// The device caption dialog: the opening selects the current wall and asks
// for its caption once, the device's answers (queued from the reply thread)
// set the controls without a command, and with the controls enabled each
// control sends its command for the current wall.

#include "helper_splice.h"

#include "app/cappstatus.h"
#include "app/globals.h"
#include "mainwindow/widget.h"
#include "protocol/ccodecnotifier.h"
#include "splice/cdlgsplicecaptionsetting.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSlider>
#include <QSpinBox>
#include <QtTest>

#include <functional>
#include <thread>

// Registers the lambda type with Qt's metatype system so QTest data columns can hold it, as the
// enabledControlsSendTheirCommands table does.
Q_DECLARE_METATYPE(std::function<void(CDlgSpliceCaptionSetting *)>)

namespace {

// Collects every bracketed command in the order it appears; each match runs from a '<' to the next
// '>' with no bracket between. For "x<^Title3>y<#A>" it gives "<^Title3>" and "<#A>". Text without
// brackets gives an empty list, which the tests compare against to mean "nothing was sent".
QStringList commands(const QString &text)
{
    QStringList found;
    static const QRegularExpression command(QStringLiteral("<[^<>]*>"));
    auto it = command.globalMatch(text);
    while (it.hasNext())
        found << it.next().captured(0);
    return found;
}

// Emits a signal of the codec's notifier as the reply-analysis thread does.
void fromReplyThread(const std::function<void(CCodecNotifier *)> &emitIt)
{
    // The lambda captures by reference, which holds only because join() returns before emitIt goes
    // out of scope. The dialog sees the signals later, in the GUI thread, so callers check the
    // results with QTRY_* rather than a plain compare.
    std::thread analysis([&emitIt] { emitIt(CCodecNotifier::instance()); });
    analysis.join();
}

} // namespace

class TestSpliceCaption : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void openingAsksForTheCurrentWallOnce();
    void answersSetTheControlsWithoutACommand();
    void verticalAnswersSnapToSteps_data();
    void verticalAnswersSnapToSteps();
    void enabledControlsSendTheirCommands_data();
    void enabledControlsSendTheirCommands();
    void wallSelectorAsksForTheChosenWall();

private:
    // Every test uses this same dialog instance, so its state carries over from one test to the
    // next. That is why cleanup() hides it and several tests restore what they changed.
    CDlgSpliceCaptionSetting *dlg() { return m_fixture->widget().getSpliceCaptionDialog(); }
    template <typename T>
    T *child(const QString &name) { return dlg()->findChild<T *>(name); }
    std::unique_ptr<SpliceWindowFixture> m_fixture;
};

void TestSpliceCaption::initTestCase()
{
    // Created once for the whole run. The login below therefore applies to every test in this
    // class.
    m_fixture = std::make_unique<SpliceWindowFixture>();
    QVERIFY(m_fixture->ok);
    m_fixture->window().login(QStringLiteral("Administrators"));
}

void TestSpliceCaption::cleanupTestCase()
{
    m_fixture.reset();
}

void TestSpliceCaption::cleanup()
{
    // Hiding lets the next show() run the opening again. Draining what was received keeps one
    // test's commands out of the next test's comparison.
    dlg()->hide();
    m_fixture->takeReceived(50);
}

void TestSpliceCaption::openingAsksForTheCurrentWallOnce()
{
    // The wall is set first and the queue is drained before show(), so the comparison below counts
    // only what the opening itself sends.
    g_pAppStatus->currentWall = 3;
    m_fixture->takeReceived(50);
    dlg()->show();
    auto *walls = child<QComboBox>(QStringLiteral("comboBoxScreenWall"));
    QCOMPARE(walls->count(), 5);
    // The index is the wall number minus one: wall 3 sits at index 2 of the 5 entries.
    QCOMPARE(walls->currentIndex(), 2);
    QCOMPARE(walls->currentText(), m_fixture->widget().getScreenWallName(3));
    QCOMPARE(dlg()->currentWall(), 3);
    // Exactly one request is expected: the opening asks for the caption of wall 3 a single time.
    QCOMPARE(commands(m_fixture->takeReceived()), QStringList({"<^Title3>"}));
    // Shown for reading: the controls stay disabled.
    QVERIFY(!child<QGroupBox>(QStringLiteral("groupCaptionSwitch"))->isEnabled());
    QVERIFY(!walls->isEnabled());
}

void TestSpliceCaption::answersSetTheControlsWithoutACommand()
{
    dlg()->show();
    m_fixture->takeReceived(50);
    auto *caption = child<QGroupBox>(QStringLiteral("groupCaptionSwitch"));
    auto *background = child<QGroupBox>(QStringLiteral("groupBackgroundSwitch"));
    // None of the answers below switches the caption on or off, so it must still be checked
    // afterwards.
    caption->setChecked(true);
    // BackClose must uncheck the background switch, and Right must check the right-hand radio
    // button; the other answers carry values.
    fromReplyThread([](CCodecNotifier *n) {
        emit n->si_updateTitileBackColor(10, 200, 30);
        emit n->si_updateTitileBackClose();
        emit n->si_updateTitileRight();
        emit n->si_updateTitileSpeed(7);
        emit n->si_updateTitilePosH(300);
        emit n->si_updateTitileColor(1, 2, 3);
        emit n->si_updateTitileWide(99);
    });
    // This waits on the last answer emitted. The answers arrive in the order they were emitted, so
    // once this value is 3 all the earlier ones have been applied too.
    QTRY_COMPARE(child<QSpinBox>(QStringLiteral("spinBoxCaptionColorB"))->value(), 3);
    QCOMPARE(child<QSlider>(QStringLiteral("sliderBackgroundR"))->value(), 10);
    QCOMPARE(child<QSlider>(QStringLiteral("sliderBackgroundG"))->value(), 200);
    QCOMPARE(child<QSlider>(QStringLiteral("sliderBackgroundB"))->value(), 30);
    // The preview label takes its style sheet from the three background values of the answer.
    QCOMPARE(child<QLabel>(QStringLiteral("labPreviewBackground"))->styleSheet(),
             QStringLiteral("QLabel{ background-color: rgb(10, 200, 30);}"));
    QVERIFY(!background->isChecked());
    QVERIFY(caption->isChecked());
    QVERIFY(child<QRadioButton>(QStringLiteral("radioBtnRight"))->isChecked());
    QCOMPARE(child<QSpinBox>(QStringLiteral("spinBoxMoveSpeed"))->value(), 7);
    QCOMPARE(child<QSpinBox>(QStringLiteral("spinBoxHorizital"))->value(), 300);
    QCOMPARE(child<QSlider>(QStringLiteral("sliderCaptionColorG"))->value(), 2);
    QCOMPARE(commands(m_fixture->takeReceived()), QStringList());

    // Answers keep the controls quiet even while they can be edited.
    caption->setEnabled(true);
    fromReplyThread([](CCodecNotifier *n) {
        emit n->si_updateTitileClose();
        emit n->si_updateTitileBackOpen();
        emit n->si_updateTitileLeft();
        emit n->si_updateTitileBackColor(0, 0, 0);
    });
    QTRY_VERIFY(!caption->isChecked());
    QTRY_VERIFY(child<QRadioButton>(QStringLiteral("radioBtnLeft"))->isChecked());
    QVERIFY(background->isChecked());
    QCOMPARE(commands(m_fixture->takeReceived()), QStringList());
    // Emitted directly on the GUI thread, so the effect is visible at once without QTRY.
    emit dlg()->si_updateTitileOpen();
    QVERIFY(caption->isChecked());
    // Put back to read-only so that later tests start from the state the opening leaves.
    caption->setEnabled(false);
}

void TestSpliceCaption::verticalAnswersSnapToSteps_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("shown");
    // The answers snap to the nearest step among the listed values 32, 48 and 64. The value 40
    // lies 8 from both 32 and 48, and the tie goes up. The value 39 is nearer 32. An answer of 300
    // is held at 240.
    QTest::newRow("40 rounds up") << 40 << 48;
    QTest::newRow("39 rounds down") << 39 << 32;
    QTest::newRow("a step stays") << 64 << 64;
    QTest::newRow("above the range") << 300 << 240;
}

void TestSpliceCaption::verticalAnswersSnapToSteps()
{
    QFETCH(int, answer);
    QFETCH(int, shown);
    dlg()->show();
    m_fixture->takeReceived(50);
    // Emitted directly, so the spin box holds its value as soon as the emit returns.
    emit dlg()->si_updateTitilePosV(answer);
    QCOMPARE(child<QSpinBox>(QStringLiteral("spinBoxVertical"))->value(), shown);
    QCOMPARE(commands(m_fixture->takeReceived()), QStringList());
}

void TestSpliceCaption::enabledControlsSendTheirCommands_data()
{
    using Act = std::function<void(CDlgSpliceCaptionSetting *)>;
    QTest::addColumn<Act>("act");
    QTest::addColumn<QStringList>("sent");
    // Builds an action that sets the named spin box. The name is a string literal, so capturing
    // the pointer by value stays valid.
    const auto spin = [](const char *name, int value) {
        return Act([=](CDlgSpliceCaptionSetting *d) {
            d->findChild<QSpinBox *>(QLatin1String(name))->setValue(value);
        });
    };
    QTest::newRow("background green slider") << Act([](CDlgSpliceCaptionSetting *d) {
        d->findChild<QSlider *>(QStringLiteral("sliderBackgroundG"))->setValue(100);
    }) << QStringList({"<#TitleBackColor3,0,100,0>", "<#TitleBackColor3,0,100,0>"});
    QTest::newRow("caption red box") << spin("spinBoxCaptionColorR", 20)
                                     << QStringList({"<#TitleColor3,20,0,0>", "<#TitleColor3,20,0,0>"});
    // A control change snaps the same way an answer does: 50 becomes 48.
    QTest::newRow("vertical 50 goes to 48") << spin("spinBoxVertical", 50) << QStringList({"<#TitlePosV3,48>"});
    QTest::newRow("speed") << spin("spinBoxMoveSpeed", 9) << QStringList({"<#TitleSpeed3,9>"});
    QTest::newRow("horizontal") << spin("spinBoxHorizital", 1000) << QStringList({"<#TitlePosH3,1000>"});
    QTest::newRow("caption off") << Act([](CDlgSpliceCaptionSetting *d) {
        d->findChild<QGroupBox *>(QStringLiteral("groupCaptionSwitch"))->setChecked(false);
    }) << QStringList({"<#TitleClose3>"});
    QTest::newRow("background off") << Act([](CDlgSpliceCaptionSetting *d) {
        d->findChild<QGroupBox *>(QStringLiteral("groupBackgroundSwitch"))->setChecked(false);
    }) << QStringList({"<#TitleBackClose3>"});
    QTest::newRow("move right") << Act([](CDlgSpliceCaptionSetting *d) {
        QTest::mouseClick(d->findChild<QRadioButton *>(QStringLiteral("radioBtnRight")), Qt::LeftButton);
    }) << QStringList({"<#TitleRight3>"});
}

void TestSpliceCaption::enabledControlsSendTheirCommands()
{
    QFETCH(std::function<void(CDlgSpliceCaptionSetting *)>, act);
    QFETCH(QStringList, sent);
    g_pAppStatus->currentWall = 3;
    dlg()->show();
    // Every control at its start: switches on, colours black, left, 0.
    emit dlg()->si_updateTitileOpen();
    emit dlg()->si_updateTitileBackOpen();
    emit dlg()->si_updateTitileLeft();
    emit dlg()->si_updateTitileBackColor(0, 0, 0);
    emit dlg()->si_updateTitileColor(0, 0, 0);
    emit dlg()->si_updateTitileSpeed(0);
    emit dlg()->si_updateTitilePosH(0);
    emit dlg()->si_updateTitilePosV(0);
    child<QGroupBox>(QStringLiteral("groupCaptionSwitch"))->setEnabled(true);
    // Draining happens after the reset, so only the row's action is compared.
    m_fixture->takeReceived(50);
    act(dlg());
    QCOMPARE(commands(m_fixture->takeReceived()), sent);
    // Disabled again so that the other tests start read-only.
    child<QGroupBox>(QStringLiteral("groupCaptionSwitch"))->setEnabled(false);
}

void TestSpliceCaption::wallSelectorAsksForTheChosenWall()
{
    g_pAppStatus->currentWall = 1;
    dlg()->show();
    m_fixture->takeReceived(50);
    auto *walls = child<QComboBox>(QStringLiteral("comboBoxScreenWall"));
    walls->setEnabled(true);
    // Index 4 is the fifth wall. Choosing it switches the dialog to wall 5 and requests that
    // wall's caption.
    walls->setCurrentIndex(4);
    QCOMPARE(dlg()->currentWall(), 5);
    QCOMPARE(commands(m_fixture->takeReceived()), QStringList({"<^Title5>"}));
    walls->setEnabled(false);
}

QTEST_MAIN(TestSpliceCaption)
#include "tst_splicecaption.moc"
