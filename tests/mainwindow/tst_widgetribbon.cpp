// The ribbon as the operator meets it: the state after start-up, the two
// exclusive button groups and the send mode, the tabs that switch views and
// drawers, the captions in both languages before and after a change of
// language, and the language choice remembered in Config.ini.

#include "helper_mainwindow.h"

#include "textcontrast.h"

#include "app/cappstatus.h"
#include "app/configkeys.h"
#include "app/globals.h"
#include "mainwindow/widget.h"
#include "matrix/cmainview.h"
#include "wall/carrangeview.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QStackedWidget>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

// Each slot builds its own MainWindowFixture, so no test depends on the checked buttons, send mode
// or tab left behind by another.
class TestWidgetRibbon : public QObject
{
    Q_OBJECT

private slots:
    void stateAfterStartUp();
    void sendModeButtons_data();
    void sendModeButtons();
    void checkedSendModeClickedAgainStaysChecked();
    void wallButtonsExclusiveKeepSendMode();
    void tabs_data();
    void tabs();
    void englishTabCaptions();
    void captionsBeforeAndAfterLanguageChange_data();
    void captionsBeforeAndAfterLanguageChange();
    void languageChangeKeepsWallNamesAndTitlesNoLink();
    void languageSwitchRemembered_data();
    void languageSwitchRemembered();
    void ribbonBandAndViews_data();
    void ribbonBandAndViews();
    void languageChoiceOnTheRibbon_data();
    void languageChoiceOnTheRibbon();

private:
    // Clicks the middle of the tab's rectangle, so the change goes through the tab bar's own mouse
    // handling as an operator's click would; tabs() shows the window and waits for it to be
    // exposed before calling this, so the bar has a laid-out rectangle to hit.
    static void clickTab(Widget &w, int index)
    {
        QTabBar *bar = w.getTabWidget()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
    }
};

void TestWidgetRibbon::stateAfterStartUp()
{
    MainWindowFixture f;
    f.login(QStringLiteral("Administrators"));
    Widget &w = f.widget();
    QCOMPARE(w.findChild<QLabel *>(QStringLiteral("label_windowTitle"))->text(),
             QStringLiteral("Mireltra Switchers V1.0.22(05) (Unconnect)"));
    // The expected list is in code-unit order: "SendModeV" comes before "screenWall1Button"
    // because upper-case letters sort before lower-case ones.
    QCOMPARE(f.checkedRibbonButtons(),
             QStringList({QStringLiteral("SendModeV"), QStringLiteral("screenWall1Button")}));
    QVERIFY(!f.button(QStringLiteral("disconnectCPUButton"))->isEnabled());
    QVERIFY(f.button(QStringLiteral("connectCPUButton"))->isEnabled());
    // Send mode 1 is the number the Video button sets (see sendModeButtons_data).
    QCOMPARE(g_nSendMode, 1);
    QCOMPARE(w.getTabWidget()->currentIndex(), 0);
    QVERIFY(!w.getMainView()->isHidden());
    QVERIFY(w.getJointView()->isHidden());
    // At start-up the button is hidden, not merely disabled, even after an administrator logs in.
    QVERIFY(f.button(QStringLiteral("programableButton"))->isHidden());
}

void TestWidgetRibbon::sendModeButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("mode");
    // Each row pairs a send-mode button with the number it must leave in g_nSendMode, from 1 to 7.
    QTest::newRow("Video") << "SendModeV" << 1;
    QTest::newRow("Serial+") << "SendModeRS" << 2;
    QTest::newRow("Serial-") << "SendModeTS" << 3;
    QTest::newRow("Infrared+") << "SendModeIR" << 4;
    QTest::newRow("Infrared-") << "SendModeTR" << 5;
    QTest::newRow("Serial IR") << "SendModeT" << 6;
    QTest::newRow("All") << "SendAllMode" << 7;
}

void TestWidgetRibbon::sendModeButtons()
{
    QFETCH(QString, button);
    QFETCH(int, mode);
    MainWindowFixture f;
    // Wall 3 and mode 5 are chosen first, so each row must move the send-mode group away from a
    // known mode while the wall group keeps its own button. In the "Infrared-" row the button
    // clicked below is already checked, so that row also covers a second click on the same mode.
    f.button(QStringLiteral("screenWall3Button"))->click();
    f.button(QStringLiteral("SendModeTR"))->click();   // start from another mode

    f.button(button)->click();

    QCOMPARE(g_nSendMode, mode);
    // Sorted to match the order of checkedRibbonButtons(): "SendModeTR" sorts before
    // "screenWall3Button".
    QStringList expected({button, QStringLiteral("screenWall3Button")});
    std::sort(expected.begin(), expected.end());
    QCOMPARE(f.checkedRibbonButtons(), expected);
}

void TestWidgetRibbon::checkedSendModeClickedAgainStaysChecked()
{
    MainWindowFixture f;
    QAbstractButton *video = f.button(QStringLiteral("SendModeV"));
    QVERIFY(video->isChecked());
    // A real mouse click on the checked button. The exclusive group must not let it uncheck, which
    // would leave no send mode selected.
    QTest::mouseClick(video, Qt::LeftButton);
    QVERIFY(video->isChecked());
    QCOMPARE(g_nSendMode, 1);
    QCOMPARE(f.checkedRibbonButtons(),
             QStringList({QStringLiteral("SendModeV"), QStringLiteral("screenWall1Button")}));
}

void TestWidgetRibbon::wallButtonsExclusiveKeepSendMode()
{
    MainWindowFixture f;
    f.button(QStringLiteral("SendAllMode"))->click();
    // Wall 2 appears twice, so the second click lands on an already checked wall button, which
    // must stay checked.
    for (int wall : {4, 2, 2, 5}) {
        f.button(QStringLiteral("screenWall%1Button").arg(wall))->click();
        QCOMPARE(f.checkedRibbonButtons(),
                 QStringList({QStringLiteral("SendAllMode"), QStringLiteral("screenWall%1Button").arg(wall)}));
        // The wall group never touches the send mode: it stays at 7 from the click on SendAllMode.
        QCOMPARE(g_nSendMode, 7);
        // A wall button stores its own number as the current wall and switches to the wall view,
        // which is view 1.
        QCOMPARE(g_pAppStatus->currentWall, wall);
        QCOMPARE(g_pAppStatus->currentView, 1);
    }
}

void TestWidgetRibbon::tabs_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("wallView");   // expected view after the click
    QTest::addColumn<int>("drawerPage");
    // Each row starts from the wall view with the splice drawer.
    QTest::newRow("Connect") << 0 << true << 1;
    QTest::newRow("Switch") << 1 << false << 0;
    QTest::newRow("Splice") << 2 << true << 1;
    QTest::newRow("Tools") << 3 << true << 1;
    QTest::newRow("Setting") << 4 << true << 1;
    QTest::newRow("Help") << 5 << true << 1;
}

void TestWidgetRibbon::tabs()
{
    QFETCH(int, tab);
    QFETCH(bool, wallView);
    QFETCH(int, drawerPage);
    MainWindowFixture f;
    Widget &w = f.widget();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The drawer stack: page 0 goes with the matrix view and page 1 is the splice drawer.
    auto *drawers = w.findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));

    // The matrix tab and the other tabs leave the matrix view alone.
    for (int other : {0, 3, 4, 5}) {
        // Tab 2 is left out here because it is the one that changes the view and the drawer.
        clickTab(w, other);
        QVERIFY(!w.getMainView()->isHidden());
        QCOMPARE(drawers->currentIndex(), 0);
        QCOMPARE(g_pAppStatus->currentView, 0);
    }
    // Splice turns the drawer to page 1; this is the starting state that every row of tabs_data
    // assumes.
    clickTab(w, 2);
    QCOMPARE(drawers->currentIndex(), 1);

    clickTab(w, tab);

    // The two views are shown one at a time: one is hidden exactly when the other is shown.
    QCOMPARE(w.getJointView()->isHidden(), !wallView);
    QCOMPARE(w.getMainView()->isHidden(), wallView);
    QCOMPARE(g_pAppStatus->currentView, wallView ? 1 : 0);
    QCOMPARE(drawers->currentIndex(), drawerPage);
}

void TestWidgetRibbon::englishTabCaptions()
{
    MainWindowFixture f;
    QTabWidget *tabs = f.widget().getTabWidget();
    QStringList shown;
    // Reads the caption of every tab, so an added or removed tab also makes the comparison fail.
    for (int i = 0; i < tabs->count(); ++i)
        shown.append(tabs->tabText(i));
    QCOMPARE(shown, QStringList({"Connect", "Switch", "Splice", "Tools", "Setting", "Help"}));
}

void TestWidgetRibbon::captionsBeforeAndAfterLanguageChange_data()
{
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    // "before" is the text the button has when the window is created; "after" is the caption the
    // window sets on a change of language, which may span two lines.
    QTest::newRow("IR+ en") << ":/english" << "SendModeIR" << "Positive IR" << "Positive\ninfrared";
    QTest::newRow("IR- en") << ":/english" << "SendModeTR" << "Negative IR" << "Negative\ninfrared";
    QTest::newRow("exit en") << ":/english" << "exitButton" << "Exit" << "Exit";
    QTest::newRow("pre-switch en") << ":/english" << "planSettingButton" << "Pre-switch" << "Pre-Switch\nSetting";
    QTest::newRow("center control zh") << ":/chinese" << "centerControlSettingButton"
                                       << QString::fromUtf8("中控") << QString::fromUtf8("中控属性");
    QTest::newRow("caption zh") << ":/chinese" << "btnSpliceCaption" << QString::fromUtf8("拼接字幕")
                                << QString::fromUtf8("拼接字幕");
}

// The form's texts hold until the first change of language; from then on
// the window's own captions are set.
void TestWidgetRibbon::captionsBeforeAndAfterLanguageChange()
{
    QFETCH(QString, catalogue);
    QFETCH(QString, button);
    QFETCH(QString, before);
    QFETCH(QString, after);
    // The fixture is built with the given catalogue resource, so "before" is checked in that
    // language.
    MainWindowFixture f(catalogue);
    QCOMPARE(f.button(button)->text(), before);

    // The event is delivered at once, with no event loop, so the caption can be compared right
    // after the call.
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&f.widget(), &change);

    QCOMPARE(f.button(button)->text(), after);
}

void TestWidgetRibbon::languageChangeKeepsWallNamesAndTitlesNoLink()
{
    MainWindowFixture f;
    Widget &w = f.widget();
    // A wall name the operator chose; a change of language must not put the default caption back.
    f.button(QStringLiteral("screenWall2Button"))->setText(QStringLiteral("Lobby"));
    // A title the link never announced: no link was made, and the title
    // after the change says so (the link's own words: TestWidgetLink).
    w.setWindowTitleText(QStringLiteral("Mireltra Switchers V1.0.22(05) (Connected)"));

    // Index 0 is Chinese and index 1 is English (see languageSwitchRemembered_data).
    w.setLanguageIndex(0);

    // The toolkit delivers the change of language through the event loop.
    QTRY_COMPARE(w.getTabWidget()->tabText(1), QString::fromUtf8("矩阵切换"));
    // The wall name is kept both on the button and in the window's own record of wall names.
    QCOMPARE(f.button(QStringLiteral("screenWall2Button"))->text(), QStringLiteral("Lobby"));
    QCOMPARE(w.getScreenWallName(2), QStringLiteral("Lobby"));
    QCOMPARE(w.findChild<QLabel *>(QStringLiteral("label_windowTitle"))->text(),
             QString::fromUtf8("Mireltra Switchers V1.0.22(05) (未连接)"));
    // Goes back to English and waits for the English caption, so no later test function starts
    // under the Chinese catalogue.
    w.setLanguageIndex(1);
    QTRY_COMPARE(w.getTabWidget()->tabText(1), QStringLiteral("Switch"));
}

void TestWidgetRibbon::languageSwitchRemembered_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("written");
    QTest::addColumn<QString>("tab0");
    QTest::newRow("Chinese") << 0 << true << QString::fromUtf8("连接设备");
    // The window already has index 1, so choosing it again writes nothing to the configuration.
    QTest::newRow("English, the index it has") << 1 << false << QStringLiteral("Connect");
}

void TestWidgetRibbon::languageSwitchRemembered()
{
    QFETCH(int, index);
    QFETCH(bool, written);
    QFETCH(QString, tab0);
    MainWindowFixture f;
    Widget &w = f.widget();

    w.setLanguageIndex(index);

    QCOMPARE(w.findChild<QComboBox *>(QStringLiteral("languageComboBox"))->currentIndex(), index);
    // Config.ini gets the key only when the index actually changes.
    QCOMPARE(f.folder().hasConfig(ConfigKey::LangCurrent), written);
    if (written)
        QCOMPARE(f.folder().readConfig(ConfigKey::LangCurrent).toInt(), index);
    // The tab caption follows only once the event loop delivers the change of language, hence
    // QTRY_COMPARE.
    QTRY_COMPARE(w.getTabWidget()->tabText(0), tab0);
    w.setLanguageIndex(1);   // leave the English catalogue installed
}

void TestWidgetRibbon::ribbonBandAndViews_data()
{
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<QSize>("size");
    // Two sizes, each in both catalogues, give four rows named like "English, 1366x768".
    for (const QSize size : {QSize(1920, 1080), QSize(1366, 768)}) {
        const QByteArray at = QByteArray::number(size.width()) + "x" + QByteArray::number(size.height());
        QTest::newRow("English, " + at) << ":/english" << size;
        QTest::newRow("Chinese, " + at) << ":/chinese" << size;
    }
}

// The ribbon's band is as high as the ribbon; the input tree, the views and
// the drawers start right below it and take the rest of the window.
void TestWidgetRibbon::ribbonBandAndViews()
{
    QFETCH(QString, catalogue);
    QFETCH(QSize, size);
    MainWindowFixture f(catalogue);
    f.login(QStringLiteral("Administrators"));
    Widget &w = f.widget();
    w.resize(size);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    auto *band = w.findChild<QFrame *>(QStringLiteral("frameTabWidget"));
    auto *area = w.findChild<QWidget *>(QStringLiteral("widget_main_area"));
    auto *down = w.findChild<QWidget *>(QStringLiteral("widget_down"));
    QTabWidget *ribbon = w.getTabWidget();
    QCOMPARE(w.size(), size);
    // The band: the ribbon and the band's own frame line, nothing more.
    QCOMPARE(band->height(), ribbon->height() + 2 * band->frameWidth());
    QCOMPARE(ribbon->mapTo(band, QPoint(0, 0)).y(), band->frameWidth());
    // QRect::bottom() is inclusive, so the row after the band is bottom() + 1; the area must start
    // on that row, with no gap.
    QCOMPARE(area->y(), band->geometry().bottom() + 1);
    // For a widget_down height of 700, the area's bottom must be row 699, so the area fills all
    // the way down.
    QCOMPARE(area->geometry().bottom(), down->height() - 1);
    // At 1366x768 this means the area must be more than 518 pixels high, which leaves at most 250
    // pixels for the ribbon band and anything else above it.
    QVERIFY(area->height() > size.height() - 250);
    // The views start at the top of the area.
    for (const char *name : {"treeWidget", "widget_center_view", "planWidget"})
        QCOMPARE(w.findChild<QWidget *>(QLatin1String(name))->y(), 0);
}

void TestWidgetRibbon::languageChoiceOnTheRibbon_data()
{
    QTest::addColumn<QString>("catalogue");
    QTest::newRow("English") << ":/english";
    QTest::newRow("Chinese") << ":/chinese";
}

// "Language:" stands apart from its combo box and is shown whole; the
// combo box is dark like the ribbon, and both read well there.
void TestWidgetRibbon::languageChoiceOnTheRibbon()
{
    QFETCH(QString, catalogue);
    MainWindowFixture f(catalogue);
    Widget &w = f.widget();
    w.resize(1366, 768);
    w.show();
    // Index 4 is the Setting tab, going by the captions checked in englishTabCaptions.
    w.getTabWidget()->setCurrentIndex(4);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto *label = w.findChild<QLabel *>(QStringLiteral("labLanguage"));
    auto *combo = w.findChild<QComboBox *>(QStringLiteral("languageComboBox"));

    // Right-aligned: the text ends at the label's right edge.
    QVERIFY2(label->sizeHint().width() <= label->width(), qPrintable(label->text()));
    // right() is the label's last column, so right() + 1 is the first free column; the combo box
    // must start at least 8 pixels after it.
    QVERIFY(combo->x() - (label->geometry().right() + 1) >= 8);
    // The label's text must reach a contrast ratio of at least 4.5 against what is behind it; the
    // failure message shows the measured ratio.
    QVERIFY2(TextContrast::of(label) >= 4.5, qPrintable(QString::number(TextContrast::of(label))));

    // Builds the same style option the combo box paints with, so subControlRect gives the
    // rectangle where its current text is drawn. Setting editable to false asks for the field of a
    // combo box without a line edit.
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = false;
    const QRect text = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                       QStyle::SC_ComboBoxEditField, combo);
    const QColor back = TextContrast::backgroundOf(combo, text);
    // Lightness below 0.3 means the background behind the text is dark; the failure message shows
    // the colour found.
    QVERIFY2(back.lightnessF() < 0.3, qPrintable(back.name()));
    QVERIFY2(TextContrast::of(combo, text) >= 4.5, qPrintable(QString::number(TextContrast::of(combo, text))));
    // The current language name must fit within the text field without being cut off.
    QVERIFY(combo->fontMetrics().horizontalAdvance(combo->currentText()) <= text.width());
}

QTEST_MAIN(TestWidgetRibbon)
#include "tst_widgetribbon.moc"
