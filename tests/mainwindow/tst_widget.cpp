// The main window as start-up and the rest of the program use it: built
// hidden, its own title label, the language combo box, the instance
// number, a wait that keeps events flowing, the wall names kept in
// Config.ini, the zoom slider, the accessors, and replies raised on another
// thread reaching its slots on the GUI thread.

#include "mainwindow/widget.h"

#include "helper_mainwindow.h"

#include "app/cappstatus.h"
#include "app/configkeys.h"
#include "app/globals.h"
#include "inputs/ctreewidgetsignal.h"
#include "link/cdlgcommandmonitor.h"
#include "plans/cdlgpoll.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QSignalSpy>
#include <QSlider>
#include <QTextCodec>
#include <QThread>
#include <QTimer>
#include <QtTest>

// Each private slot is a separate test function that QTest runs in turn, and a slot with a _data
// twin runs once for each row that twin adds. Every test function builds its own
// MainWindowFixture, so no window state is shared between them.
class TestWidget : public QObject
{
    Q_OBJECT

private slots:
    void builtHidden();
    void windowTitleText();
    void languageIndex_data();
    void languageIndex();
    void instanceSeq();
    void delayMsecKeepsEventsRunning();
    void delayMsecZeroReturnsAtOnce();
    void defaultWallNames_data();
    void defaultWallNames();
    void chineseWallNameSurvivesRestart();
    void wallNameOfOtherNumbers_data();
    void wallNameOfOtherNumbers();
    void scaleSliderValue_data();
    void scaleSliderValue();
    void accessorsReturnOwnedObjects();
    void settingsReadAtConstruction();
    void replyFromAnotherThreadReachesSlot();
};

void TestWidget::builtHidden()
{
    // The fixture constructs the window but never shows it, so isVisible is false. The children
    // below are checked with isHidden, which reports an explicit hide rather than the hidden
    // parent.
    MainWindowFixture f;
    Widget &w = f.widget();
    QVERIFY(!w.isVisible());
    QVERIFY(w.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(w.findChild<QLabel *>(QStringLiteral("label_windowTitle")));
    auto *combo = w.findChild<QComboBox *>(QStringLiteral("languageComboBox"));
    QVERIFY(combo);
    QCOMPARE(combo->count(), 2);
    // The combo box has two entries and index 1 is selected at construction. languageIndex relies
    // on this when it expects no signal for index 1.
    QCOMPARE(combo->currentIndex(), 1);
    for (const char *hidden : {"labLinkCardType", "labLinkMessage", "lblCurrentUser",
                               "lblPlanPreviewState", "label_windowIcon", "m_pLblScoll"})
        QVERIFY2(w.findChild<QWidget *>(QLatin1String(hidden))->isHidden(), hidden);
    QVERIFY(w.getVideoPreviewGroupBox()->isHidden());
}

void TestWidget::windowTitleText()
{
    MainWindowFixture f;
    Widget &w = f.widget();
    w.setWindowTitleText(QStringLiteral("Connected 192.168.0.80:6666"));
    QCOMPARE(w.findChild<QLabel *>(QStringLiteral("label_windowTitle"))->text(),
             QStringLiteral("Connected 192.168.0.80:6666"));
    // An empty title is passed to the label as it is rather than ignored.
    w.setWindowTitleText(QString());
    QCOMPARE(w.findChild<QLabel *>(QStringLiteral("label_windowTitle"))->text(), QString());
}

void TestWidget::languageIndex_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("switched");
    // Columns are the index to select, the text the combo box then shows, and whether the
    // selection is a change. Only a change emits currentIndexChanged and writes the
    // current-language key to the config file.
    QTest::newRow("Chinese") << 0 << QString::fromUtf8("简体中文") << true;
    QTest::newRow("English, already selected") << 1 << QStringLiteral("English") << false;
}

void TestWidget::languageIndex()
{
    QFETCH(int, index);
    QFETCH(QString, shown);
    QFETCH(bool, switched);
    MainWindowFixture f;
    Widget &w = f.widget();
    auto *combo = w.findChild<QComboBox *>(QStringLiteral("languageComboBox"));
    // QOverload selects the int signature of currentIndexChanged, so the spy connects to one
    // unambiguous signal.
    QSignalSpy changed(combo, QOverload<int>::of(&QComboBox::currentIndexChanged));

    w.setLanguageIndex(index);

    QCOMPARE(combo->currentIndex(), index);
    // QTRY_COMPARE keeps running events until the text matches, so the check also passes if the
    // text is updated later from the event loop.
    QTRY_COMPARE(combo->currentText(), shown);
    QCOMPARE(changed.count(), switched ? 1 : 0);
    QCOMPARE(f.folder().hasConfig(ConfigKey::LangCurrent), switched);
    // Ends with English, index 1, selected again, which is the selection the window is built with.
    w.setLanguageIndex(1);
}

void TestWidget::instanceSeq()
{
    MainWindowFixture f;
    // A new window starts with instance number 0, and the setter stores the value as given.
    QCOMPARE(f.widget().getInstanceSeq(), 0);
    f.widget().setInstanceSeq(3);
    QCOMPARE(f.widget().getInstanceSeq(), 3);
}

void TestWidget::delayMsecKeepsEventsRunning()
{
    MainWindowFixture f;
    bool fired = false;
    // The 20 ms timer can fire only if delayMsec runs the event loop while it waits. A busy wait
    // that ignored events would leave fired false even after 120 ms.
    QTimer::singleShot(20, [&fired] { fired = true; });
    QElapsedTimer clock;
    clock.start();
    f.widget().delayMsec(120);
    QVERIFY(clock.elapsed() >= 120);
    QVERIFY(fired);
}

void TestWidget::delayMsecZeroReturnsAtOnce()
{
    MainWindowFixture f;
    bool fired = false;
    // With a delay of 0, delayMsec returns before any events run, so this zero-interval timer has
    // not fired yet. QTRY_VERIFY then spins the event loop, and the timer fires.
    QTimer::singleShot(0, [&fired] { fired = true; });
    f.widget().delayMsec(0);
    QVERIFY(!fired);   // no events processed
    QTRY_VERIFY(fired);
}

void TestWidget::defaultWallNames_data()
{
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<QString>("prefix");
    // Columns are the translation catalogue the fixture loads and the translated prefix that every
    // default wall name starts with.
    QTest::newRow("English") << ":/english" << "Screen Wall";
    QTest::newRow("Chinese") << ":/chinese" << QString::fromUtf8("屏幕墙");
}

void TestWidget::defaultWallNames()
{
    QFETCH(QString, catalogue);
    QFETCH(QString, prefix);
    MainWindowFixture f(catalogue);
    // The folder starts without a config file, so these names come from the translation alone.
    QVERIFY(!QFile::exists(f.folder().configPath()));
    // Walls are numbered 1 through kWallCount. Each default name is the prefix followed by the
    // number, so wall 3 in English is "Screen Wall3", both from getScreenWallName and on that
    // wall's button.
    for (int wall = 1; wall <= Widget::kWallCount; ++wall) {
        QCOMPARE(f.widget().getScreenWallName(wall), prefix + QString::number(wall));
        QCOMPARE(f.button(QStringLiteral("screenWall%1Button").arg(wall))->text(),
                 prefix + QString::number(wall));
    }
    QVERIFY(!QFile::exists(f.folder().configPath()));   // reading writes nothing
}

// The names are stored in GB2312, so another program reading the file as
// the device software does sees the same bytes.
void TestWidget::chineseWallNameSurvivesRestart()
{
    MainWindowFixture f;
    const QString lobby = QString::fromUtf8("大厅拼接墙");
    // writeWallNames saves the wall buttons' texts, so setting a button's text is how a wall is
    // renamed here.
    f.button(QStringLiteral("screenWall3Button"))->setText(lobby);
    f.button(QStringLiteral("screenWall5Button"))->setText(QStringLiteral("Control room"));

    f.widget().writeWallNames();
    // rebuild gives a fresh window that reads the same folder, so the names checked next are read
    // back from the config file.
    f.rebuild();

    QCOMPARE(f.widget().getScreenWallName(3), lobby);
    QCOMPARE(f.widget().getScreenWallName(5), QStringLiteral("Control room"));
    QCOMPARE(f.widget().getScreenWallName(1), QStringLiteral("Screen Wall1"));
    QFile file(f.folder().configPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The raw bytes show the layout: in the MenuJointScreen section, wall 3 is stored under Right,
    // wall 5 under Fifth and wall 1 under Left. The Chinese name must appear GB2312-encoded, and
    // the unchanged wall 1 is written with its default name.
    QVERIFY(bytes.contains("[MenuJointScreen]"));
    QVERIFY(bytes.contains("Right=" + QTextCodec::codecForName("GB2312")->fromUnicode(lobby)));
    QVERIFY(bytes.contains("Fifth=Control room"));
    QVERIFY(bytes.contains("Left=Screen Wall1"));
}

void TestWidget::wallNameOfOtherNumbers_data()
{
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<int>("wall");
    QTest::addColumn<QString>("name");
    // Wall numbers 0, 6 and -1 each give the translated unknown name instead of a wall name.
    QTest::newRow("0") << ":/english" << 0 << "Unknown";
    QTest::newRow("6") << ":/english" << 6 << "Unknown";
    QTest::newRow("-1 Chinese") << ":/chinese" << -1 << QString::fromUtf8("未知");
}

void TestWidget::wallNameOfOtherNumbers()
{
    QFETCH(QString, catalogue);
    QFETCH(int, wall);
    MainWindowFixture f(catalogue);
    // QTEST compares the result against the current row's "name" column without a QFETCH for it.
    QTEST(f.widget().getScreenWallName(wall), "name");
}

void TestWidget::scaleSliderValue_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("slider");
    // The setter truncates toward zero and the slider clamps to 10..300. So 145.9 gives 145, 5.0
    // rises to 10, 450.0 falls to 300, and -0.5 truncates to 0 before being raised to 10.
    QTest::newRow("truncated") << 145.9 << 145;
    QTest::newRow("below the range") << 5.0 << 10;
    QTest::newRow("above the range") << 450.0 << 300;
    QTest::newRow("negative truncates toward zero") << -0.5 << 10;
}

void TestWidget::scaleSliderValue()
{
    QFETCH(double, value);
    MainWindowFixture f;
    f.widget().setScaleSliderValue(value);
    QTEST(f.widget().findChild<QSlider *>(QStringLiteral("scaleSlider"))->value(), "slider");
}

void TestWidget::accessorsReturnOwnedObjects()
{
    MainWindowFixture f;
    Widget &w = f.widget();
    // The accessors return the window's own children rather than new objects. The tree is the one
    // found by object name, the dialogs are parented to the window, and a repeated call returns
    // the same pointer.
    QCOMPARE(w.getSignalTree(), w.findChild<CTreeWidgetSignal *>(QStringLiteral("signalTreeWidget")));
    QVERIFY(w.getPollDialog() && w.getPollDialog()->parent() == &w);
    QVERIFY(w.getInputSignalSetDialog() && w.getIpCardSettingDialog());
    QVERIFY(w.commandMonitor()->parent() == &w);
    QVERIFY(w.getMatrixPlanTree() && w.getJointPlanTree() && w.getGroupTree());
    QVERIFY(w.getJointPlanDevTree(1) && w.getJointPlanDevTree(5));
    // getJointPlanDevTree returns null for 0 and 6, so a caller passing an unchecked wall number
    // must test the result.
    QVERIFY(!w.getJointPlanDevTree(0) && !w.getJointPlanDevTree(6));
    QCOMPARE(w.getPollDialog(), w.getPollDialog());
}

void TestWidget::settingsReadAtConstruction()
{
    MainWindowFixture f;
    // The fixture's folder holds neither plan key, so both flags are false and the label shows the
    // closed text. Writing true to both keys and rebuilding turns both flags on and changes the
    // label, showing that the keys are read when the window is built.
    QCOMPARE(g_pAppStatus->planPreviewMode, false);
    QCOMPARE(g_pAppStatus->globalGroupUse, false);
    QCOMPARE(f.widget().findChild<QLabel *>(QStringLiteral("lblPlanPreviewState"))->text(),
             QStringLiteral("  preview plan close"));
    f.folder().writeConfig(ConfigKey::MatrixPlanMode, true);
    f.folder().writeConfig(ConfigKey::MatrixPlanGroupGlobalUse, true);
    f.rebuild();
    QCOMPARE(g_pAppStatus->planPreviewMode, true);
    QCOMPARE(g_pAppStatus->globalGroupUse, true);
    QCOMPARE(f.widget().findChild<QLabel *>(QStringLiteral("lblPlanPreviewState"))->text(),
             QStringLiteral("  preview plan open"));
}

// As the reply-analysis thread does: the slot runs later, on the GUI thread.
void TestWidget::replyFromAnotherThreadReachesSlot()
{
    MainWindowFixture f;
    Widget &w = f.widget();
    // QThread::create runs the lambda on a new thread. Emitting the window's signals there makes
    // Qt's automatic connections queue the slot calls to the GUI thread that owns the window.
    QThread *worker = QThread::create([&w] {
        emit w.si_showVideoPreviewArea(true);
        emit w.si_setMonitorSendCommand(QStringLiteral("<^JOINT>"));
    });
    worker->start();
    // wait blocks the GUI thread without running events, so the queued calls are still pending at
    // the next check.
    QVERIFY(worker->wait(5000));
    delete worker;
    QVERIFY(w.getVideoPreviewGroupBox()->isHidden());   // not yet: queued

    // QTRY_VERIFY runs the event loop, which delivers the queued calls.
    QTRY_VERIFY(!w.getVideoPreviewGroupBox()->isHidden());
    QTRY_COMPARE(w.commandMonitor()->lastSentCommand(), QStringLiteral("<^JOINT>"));
}

QTEST_MAIN(TestWidget)
#include "tst_widget.moc"
