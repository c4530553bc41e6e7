// Rights after login: the user level by type, the fifteen ribbon buttons a
// user below administrator gets back by right code, the two plan rights,
// the input and output lists handed to the tree and the matrix, and the
// wall rename that needs the "Screen Rename" right.

#include "helper_mainwindow.h"

#include "app/cappstatus.h"
#include "app/globals.h"
#include "inputs/ctreewidgetsignal.h"
#include "mainwindow/cbtnscreenwall.h"
#include "mainwindow/widget.h"
#include "matrix/cmainview.h"
#include "matrix/cscenematrix.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QtTest>

namespace {
// These are the fifteen buttons that rights can enable. From index 8 up, right code n enables the
// entry at index n (13 enables btnPollMatrixPlan and 14 enables btnPollJointPlan). Below that the
// codes do not map one to one: 0 enables spliceButton, 5 enables both center-control buttons and 3
// enables none.
const QStringList kGated = {
    "spliceButton", "screenGroupButton", "screenJointResolution", "edidButton",
    "centerControlButton", "centerControlSettingButton", "userManagerButton",
    "firmwareUpgradeButton", "InputCharSettingButton", "TitleSetting", "openProjectButton",
    "planSettingButton", "globalGroupSetting", "btnPollMatrixPlan", "btnPollJointPlan"};
}

// Each slot logs in on a fresh fixture, so the rights from one row never carry over to the next.
class TestWidgetRights : public QObject
{
    Q_OBJECT

private slots:
    void userLevel_data();
    void userLevel();
    void ribbonRights_data();
    void ribbonRights();
    void otherButtonsNeverDisabled();
    void limitsHandedOn_data();
    void limitsHandedOn();
    void currentUserLabel();
    void wallRename_data();
    void wallRename();
};

void TestWidgetRights::userLevel_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("level");
    // The type must match exactly: "user" and the singular "Administrator" fall to level 0, while
    // "User" gets the same level 2 as "Advanced User".
    QTest::newRow("Administrators") << "Administrators" << 3;
    QTest::newRow("Advanced User") << "Advanced User" << 2;
    QTest::newRow("User") << "User" << 2;
    QTest::newRow("lower case user") << "user" << 0;
    QTest::newRow("administrator, singular") << "Administrator" << 0;
    QTest::newRow("empty") << "" << 0;
}

void TestWidgetRights::userLevel()
{
    QFETCH(QString, type);
    QFETCH(int, level);
    MainWindowFixture f;
    QCOMPARE(f.widget().getUserLevel(), 0);   // nobody logged in yet
    f.login(type);
    QCOMPARE(f.widget().getUserLevel(), level);
}

void TestWidgetRights::ribbonRights_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("rights");
    QTest::addColumn<QStringList>("enabled");
    QTest::addColumn<bool>("matrixPlanRight");
    QTest::addColumn<bool>("jointPlanRight");

    // An administrator gets every gated button and both plan rights even with an empty rights
    // text.
    QTest::newRow("administrator, no rights") << "Administrators" << "" << kGated << true << true;
    // A repeated code does no harm; code 14 enables btnPollJointPlan and also grants the joint
    // plan right.
    QTest::newRow("0, 0 and 14") << "User" << "0,0,14"
                                 << QStringList({"spliceButton", "btnPollJointPlan"}) << false << true;
    QTest::newRow("empty rights text") << "User" << "" << QStringList() << false << false;
    QTest::newRow("13 only") << "User" << "13" << QStringList({"btnPollMatrixPlan"}) << true << false;
    QTest::newRow("5: both center-control buttons") << "Advanced User" << "5"
        << QStringList({"centerControlButton", "centerControlSettingButton"}) << false << false;
    QTest::newRow("3: no button") << "User" << "3" << QStringList() << false << false;
    // Codes outside 0 to 14 are ignored and cause no error.
    QTest::newRow("outside 0 to 14") << "User" << "15,-1,99" << QStringList() << false << false;
    QTest::newRow("empty entries skipped") << "User" << ",8,,9," << QStringList({"InputCharSettingButton", "TitleSetting"})
                                           << false << false;
    // "x" counts as code 0, which enables spliceButton; 12 enables globalGroupSetting.
    QTest::newRow("not a number reads as 0") << "User" << "x,12" << QStringList({"spliceButton", "globalGroupSetting"})
                                             << false << false;
    // "user" has level 0 (see userLevel), yet its rights text is still applied the way a User's
    // is.
    QTest::newRow("unknown type like a user") << "user" << "10,11"
        << QStringList({"openProjectButton", "planSettingButton"}) << false << false;
    QTest::newRow("all codes") << "User" << "0,1,2,3,4,5,6,7,8,9,10,11,12,13,14" << kGated << true << true;
}

void TestWidgetRights::ribbonRights()
{
    QFETCH(QString, type);
    QFETCH(QString, rights);
    QFETCH(QStringList, enabled);
    QFETCH(bool, matrixPlanRight);
    QFETCH(bool, jointPlanRight);
    MainWindowFixture f;

    f.login(type, rights);

    QStringList shownEnabled;
    // Only the gated buttons are compared. Both lists are sorted, because kGated and the rows list
    // the names in different orders.
    for (const QString &name : kGated) {
        if (f.button(name)->isEnabled())
            shownEnabled.append(name);
    }
    std::sort(shownEnabled.begin(), shownEnabled.end());
    std::sort(enabled.begin(), enabled.end());
    QCOMPARE(shownEnabled, enabled);
    QCOMPARE(g_pAppStatus->matrixPlanRight, matrixPlanRight);
    QCOMPARE(g_pAppStatus->jointPlanRight, jointPlanRight);
}

void TestWidgetRights::otherButtonsNeverDisabled()
{
    MainWindowFixture f;
    f.login(QStringLiteral("User"), QString());
    // These buttons stay enabled for a User whose rights text is empty.
    for (const char *name : {"connectCPUButton", "communicationButton", "exportProjectButton", "saveProjectButton",
                             "exitButton", "SendModeV", "SendAllMode", "previewSwitchButton",
                             "btnSpliceCaption", "screenWall1Button", "screenWall5Button", "commandMonitorButton",
                             "exportDeviceStatus", "ipSettingButton", "changeUser", "aboutButton", "helpButton"}) {
        QVERIFY2(f.button(QLatin1String(name))->isEnabled(), name);
    }
}

void TestWidgetRights::limitsHandedOn_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("inputs");
    QTest::addColumn<QString>("outputs");
    QTest::addColumn<QStringList>("inputLimit");    // as the tree keeps it
    QTest::addColumn<QStringList>("outputLimit");   // as the matrix keeps it
    QTest::newRow("user") << "User" << "1,3" << "2" << QStringList({"1", "3"}) << QStringList({"2"});
    // Splitting an empty text gives a list with one empty entry, and that entry is what the tree
    // and the matrix keep.
    QTest::newRow("user, empty texts") << "User" << "" << "" << QStringList({""}) << QStringList({""});
    // For an administrator the texts are not passed on, so the tree and the matrix keep empty
    // lists.
    QTest::newRow("administrator: not applied") << "Administrators" << "1" << "2" << QStringList() << QStringList();
}

void TestWidgetRights::limitsHandedOn()
{
    QFETCH(QString, type);
    QFETCH(QString, inputs);
    QFETCH(QString, outputs);
    QFETCH(QStringList, inputLimit);
    QFETCH(QStringList, outputLimit);
    MainWindowFixture f;
    // The inputs exist before login, so the limit applied at login has items to hide.
    f.widget().getSignalTree()->createInputItems({1, 2, 3});

    f.login(type, QString(), inputs, outputs);

    QCOMPARE(f.widget().getSignalTree()->inputLimit(), inputLimit);
    QCOMPARE(f.widget().getMainView()->getScene()->outputLimit(), outputLimit);
    // The window keeps the raw split whatever the type: in the administrator row this is {"1"},
    // while the tree keeps an empty list.
    QCOMPARE(f.widget().inputLimit(), inputs.split(QLatin1Char(',')));
    CTreeWidgetSignal *tree = f.widget().getSignalTree();
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        const QString port = QString::number(i + 1);
        // An item is hidden when the limit has entries and none of them is its port. With
        // {"1","3"} only item 2 is hidden; with {""} all three are hidden; an empty limit hides
        // none.
        QCOMPARE(tree->topLevelItem(i)->isHidden(), !inputLimit.isEmpty() && !inputLimit.contains(port));
    }
}

void TestWidgetRights::currentUserLabel()
{
    MainWindowFixture f;
    f.login(QStringLiteral("User"), QStringLiteral("1"));
    // The label holds two leading spaces, then "Current User:", then the user name with no space
    // after the colon.
    QCOMPARE(f.widget().findChild<QLabel *>(QStringLiteral("lblCurrentUser"))->text(),
             QStringLiteral("  Current User:operator"));
    QCOMPARE(f.widget().userName(), QStringLiteral("operator"));
    QCOMPARE(f.widget().userId(), 7);
}

void TestWidgetRights::wallRename_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("rights");
    QTest::addColumn<bool>("editorOpens");
    QTest::newRow("administrator") << "Administrators" << "" << true;
    // Code 3 is the Screen Rename right, so rights that lack it do not open the editor, whatever
    // the other codes are.
    QTest::newRow("user with Screen Rename") << "User" << "0,3" << true;
    QTest::newRow("user without it") << "User" << "0,1,2,4" << false;
    QTest::newRow("advanced user without it") << "Advanced User" << "" << false;
}

void TestWidgetRights::wallRename()
{
    QFETCH(QString, type);
    QFETCH(QString, rights);
    QFETCH(bool, editorOpens);
    MainWindowFixture f;
    f.login(type, rights);
    Widget &w = f.widget();
    // Index 2 is the Splice tab.
    w.getTabWidget()->setCurrentIndex(2);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto *wall = w.findChild<CBtnScreenWall *>(QStringLiteral("screenWall2Button"));
    const QString before = wall->text();

    // F2 goes to the widget that has focus, so the wall button must have it first.
    wall->setFocus();
    QTest::keyClick(wall, Qt::Key_F2);

    QCOMPARE(wall->nameEditor()->isVisible(), editorOpens);
    if (editorOpens) {
        wall->nameEditor()->setText(QStringLiteral("North"));
        QTest::keyClick(wall->nameEditor(), Qt::Key_Return);
        QCOMPARE(w.getScreenWallName(2), QStringLiteral("North"));
    } else {
        // The context menu's rename is held back as well.
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(5, 5));
        // A keyboard context menu event, which the wall button handles directly, without a real
        // menu needing a mouse position.
        QCoreApplication::sendEvent(wall, &menu);
        QVERIFY(!wall->nameEditor()->isVisible());
        QCOMPARE(w.getScreenWallName(2), before);
    }
}

QTEST_MAIN(TestWidgetRights)
#include "tst_widgetrights.moc"
