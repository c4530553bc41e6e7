// The login: the built-in administrator of a new project, the check of name
// and password against CUser (hash form, older plain values re-stored as
// hashes), the notices of a refused login, the rights handed to the main
// window, the remembered project that is gone, and the program's life
// around the login (a login keeps it running, closing the login ends it).

#include "users/cdlglogin.h"

#include "app/cappstatus.h"
#include "app/configkeys.h"
#include "app/globals.h"
#include "mainwindow/widget.h"
#include "matrix/cmainview.h"
#include "matrix/cscenematrix.h"
#include "users/userpassword.h"

#include "helper_users.h"
#include "modalanswerer.h"
#include "sqlite3tool.h"
#include "textcontrast.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace {
// Main-window controls whose enabled state follows the logged-in user's rights;
// rightsHandedToMainWindow expects only btnPollMatrixPlan enabled for a user whose user_Limit is
// '13'.
const QStringList kGated = {
    "spliceButton", "screenGroupButton", "screenJointResolution", "edidButton",
    "centerControlButton", "centerControlSettingButton", "userManagerButton",
    "firmwareUpgradeButton", "InputCharSettingButton", "TitleSetting", "openProjectButton",
    "planSettingButton", "globalGroupSetting", "btnPollMatrixPlan", "btnPollJointPlan"};

// What the notice label and the Login button looked like 300 ms after Login was pressed, as
// captured by login().
struct Notice
{
    QString text;
    QString style;
    // Starts true so that a capture which never ran fails the checks that expect the button
    // disabled during the login.
    bool buttonEnabled = true;
    // How well the notice reads on the dialog (text against its panel).
    double contrast = 0;
};
} // namespace

// init() gives every test function a fresh UsersFixture; cleanup() hides the main window while
// g_pWidget still points at it, then destroys the fixture.
class TestCDlgLogin : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void newProjectGetsAdministrator();
    void userTableAtStart_data();
    void userTableAtStart();
    void check_data();
    void check();
    void emptyUserName();
    void plainPasswordIsStoredAsHash();
    void olderFileGetsRightsColumns();
    void lastVerifiedRowIsUsed();
    void rightsHandedToMainWindow();
    void advancedUserArrivesAsUser();
    void lastProject_data();
    void lastProject();
    void loginShowsMainWindowAndKeepsRunning();
    void closingWithoutLoginEndsProgram_data();
    void closingWithoutLoginEndsProgram();

private:
    // Types name and password and presses Login; returns what the notice
    // showed while the login waited.
    Notice login(CDlgLogin &dlg, const QString &name, const QString &password);
    // Runs step from inside the application's own event loop; true when the loop ended by itself
    // before timeoutMs.
    bool runEventLoop(const std::function<void()> &step, int timeoutMs);
    // The named line edit must exist in the dialog, since a failed findChild gives a null pointer
    // that is dereferenced here.
    QString text(CDlgLogin &dlg, const char *edit) const
    {
        return dlg.findChild<QLineEdit *>(QLatin1String(edit))->text();
    }

    std::unique_ptr<UsersFixture> m_fx;
};

void TestCDlgLogin::init()
{
    m_fx = std::make_unique<UsersFixture>();
}

void TestCDlgLogin::cleanup()
{
    if (g_pWidget)
        g_pWidget->hide();
    m_fx.reset();
}

Notice TestCDlgLogin::login(CDlgLogin &dlg, const QString &name, const QString &password)
{
    dlg.findChild<QLineEdit *>(QStringLiteral("edtUserName"))->setText(name);
    dlg.findChild<QLineEdit *>(QStringLiteral("edtPassword"))->setText(password);
    auto *label = dlg.findChild<QLabel *>(QStringLiteral("lblNotice"));
    auto *button = dlg.findChild<QPushButton *>(QStringLiteral("btnLogin"));
    Notice seen;
    // The capture is armed before the click because the click returns only after the login's wait;
    // the timer fires 300 ms into that wait and fills seen by reference.
    QTimer::singleShot(300, [&] {
        seen.text = label->text();
        seen.style = label->styleSheet();
        // Contrast is measured only on a visible label; otherwise it stays 0, which fails every
        // check that requires at least 4.5.
        if (label->isVisible())
            seen.contrast = TextContrast::of(label);
        seen.buttonEnabled = button->isEnabled();
    });
    button->click();
    return seen;
}

void TestCDlgLogin::newProjectGetsAdministrator()
{
    // The main window has to exist before the dialog, because a successful login shows it.
    m_fx->widget();
    CDlgLogin dlg;
    // Building the dialog on an empty CUser table creates ADMIN as row 1 with all three rights
    // columns NULL, and records ADMIN as the last user.
    QCOMPARE(m_fx->sql("SELECT user_ID, user_Name, user_Type, user_Limit IS NULL, "
                       "user_TreeLimit IS NULL, user_OutputLimit IS NULL FROM CUser"),
             QStringLiteral("1|ADMIN|Administrators|1|1|1"));
    const QString stored = m_fx->sql("SELECT user_Password FROM CUser");
    // The rounds field of the stored form is the 1000 that the fixture wrote to the configuration
    // as kTestHashRounds.
    QVERIFY2(stored.startsWith(QLatin1String("pbkdf2-sha256$1000$")), qPrintable(stored));
    // The initial password must not appear as text inside the stored value.
    QVERIFY(!stored.contains(QLatin1String("vexol")));
    QCOMPARE(m_fx->sql("SELECT ccu_ID, ccu_Name FROM CCurUser"), QStringLiteral("1|ADMIN"));
    QCOMPARE(text(dlg, "edtUserName"), QStringLiteral("ADMIN"));
    QCOMPARE(dlg.focusWidget(), dlg.findChild<QWidget *>(QStringLiteral("edtPassword")));

    // The initial password opens it.
    login(dlg, QStringLiteral("ADMIN"), QStringLiteral("vexol"));
    QVERIFY(m_fx->widget().isVisible());
    QCOMPARE(m_fx->widget().getUserLevel(), 3);
}

void TestCDlgLogin::userTableAtStart_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("users");      // user_Name of CUser in key order
    QTest::addColumn<QString>("lastUser");   // CCurUser afterwards
    QTest::addColumn<QString>("proposed");

    QTest::newRow("users and a last user")
        << "INSERT INTO CUser (user_Name, user_Password, user_Type) VALUES ('op', 'x', 'User');"
           "INSERT INTO CCurUser VALUES (1, 'op');"
        << "op" << "1|op" << "op";
    // With no CCurUser row, the dialog writes 1|ADMIN and proposes ADMIN.
    QTest::newRow("users, no last user")
        << "INSERT INTO CUser (user_Name, user_Password, user_Type) VALUES ('op', 'x', 'User');"
        << "op" << "1|ADMIN" << "ADMIN";
    // The unnamed row read last makes the dialog add an ADMIN row as the third row, while the name
    // proposed still comes from CCurUser.
    QTest::newRow("last row read has no name")
        << "INSERT INTO CUser (user_Name, user_Password, user_Type) VALUES ('op', 'x', 'User');"
           "INSERT INTO CUser (user_Name, user_Password, user_Type) VALUES ('', 'x', 'User');"
           "INSERT INTO CCurUser VALUES (1, 'op');"
        << "op\n\nADMIN" << "1|op" << "op";
    // A remembered name with no CUser row is kept in CCurUser and still proposed.
    QTest::newRow("last user no longer exists")
        << "INSERT INTO CUser (user_Name, user_Password, user_Type) VALUES ('op', 'x', 'User');"
           "INSERT INTO CCurUser VALUES (1, 'gone');"
        << "op" << "1|gone" << "gone";
}

void TestCDlgLogin::userTableAtStart()
{
    QFETCH(QString, setup);
    QFETCH(QString, users);
    QFETCH(QString, lastUser);
    QFETCH(QString, proposed);
    QVERIFY(sqlite3(m_fx->projectFile(), setup).ok);
    CDlgLogin dlg;
    QCOMPARE(m_fx->sql("SELECT user_Name FROM CUser ORDER BY user_ID"), users);
    QCOMPARE(m_fx->sql("SELECT * FROM CCurUser"), lastUser);
    QCOMPARE(text(dlg, "edtUserName"), proposed);
}

void TestCDlgLogin::check_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("accepted");

    // Names are matched exactly: other letter case, a trailing blank or an unknown name are all
    // refused. A quote in the name must not turn the lookup into one that matches other rows.
    QTest::newRow("right password") << "ADMIN" << "vexol" << true;
    QTest::newRow("wrong password") << "ADMIN" << "vexo" << false;
    QTest::newRow("name in other letter case") << "admin" << "vexol" << false;
    QTest::newRow("name with a blank") << "ADMIN " << "vexol" << false;
    QTest::newRow("unknown name") << "bob" << "vexol" << false;
    QTest::newRow("quote in the name") << "ADMIN' OR '1'='1" << "vexol" << false;
}

void TestCDlgLogin::check()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(bool, accepted);
    m_fx->widget();
    CDlgLogin dlg;
    dlg.show();

    const Notice seen = login(dlg, name, password);

    QCOMPARE(m_fx->widget().isVisible(), accepted);
    QCOMPARE(dlg.isVisible(), !accepted);
    // The button is disabled at the 300 ms mark for both outcomes, so a second press cannot start
    // another check.
    QVERIFY(!seen.buttonEnabled);   // no second check while one runs
    if (accepted) {
        QCOMPARE(seen.text, QStringLiteral("Check succeed, loading...."));
        // An accepted login shows blue text, records the name as the last user and clears the
        // password field.
        QCOMPARE(seen.style, QStringLiteral("color:rgb(0,0,255);"));
        QCOMPARE(m_fx->sql("SELECT ccu_Name FROM CCurUser WHERE ccu_ID = 1"), name);
        QVERIFY(text(dlg, "edtPassword").isEmpty());
        return;
    }
    QCOMPARE(seen.text, QStringLiteral("Account error, please retype"));
    // A refusal shows red text that must read against its panel with a contrast of at least 4.5.
    QCOMPARE(seen.style, QStringLiteral("color: rgb(200, 0, 0);"));
    QVERIFY2(seen.contrast >= 4.5, qPrintable(QString::number(seen.contrast)));
    // After a refusal the name stays, the password and the notice are cleared, the button is
    // enabled again, and CCurUser keeps ADMIN.
    QCOMPARE(text(dlg, "edtUserName"), name);
    QVERIFY(text(dlg, "edtPassword").isEmpty());
    QVERIFY(dlg.findChild<QLabel *>(QStringLiteral("lblNotice"))->text().isEmpty());
    QVERIFY(dlg.findChild<QPushButton *>(QStringLiteral("btnLogin"))->isEnabled());
    QCOMPARE(m_fx->sql("SELECT ccu_Name FROM CCurUser WHERE ccu_ID = 1"), QStringLiteral("ADMIN"));
}

void TestCDlgLogin::emptyUserName()
{
    m_fx->widget();
    CDlgLogin dlg;
    dlg.show();
    // An empty name is caught before any check: a blue prompt, the dialog stays open and the main
    // window stays hidden.
    const Notice seen = login(dlg, QString(), QStringLiteral("vexol"));
    QCOMPARE(seen.text, QStringLiteral("Please input user name"));
    QCOMPARE(seen.style, QStringLiteral("color:rgb(0,0,255);"));
    QVERIFY2(seen.contrast >= 4.5, qPrintable(QString::number(seen.contrast)));
    QVERIFY(!seen.buttonEnabled);
    QVERIFY(dlg.isVisible());
    QVERIFY(!m_fx->widget().isVisible());
    QVERIFY(dlg.findChild<QLabel *>(QStringLiteral("lblNotice"))->text().isEmpty());
    QVERIFY(dlg.findChild<QPushButton *>(QStringLiteral("btnLogin"))->isEnabled());
    // A later refusal keeps the blue of the last notice.
    const Notice refused = login(dlg, QStringLiteral("nobody"), QString());
    QCOMPARE(refused.text, QStringLiteral("Account error, please retype"));
    // The refusal reuses the blue style left by the prompt instead of the red of a first refusal.
    QCOMPARE(refused.style, QStringLiteral("color:rgb(0,0,255);"));
    QVERIFY2(refused.contrast >= 4.5, qPrintable(QString::number(refused.contrast)));
    // Without a notice its panel is not there either.
    QVERIFY(dlg.findChild<QLabel *>(QStringLiteral("lblNotice"))->isHidden());
}

void TestCDlgLogin::plainPasswordIsStoredAsHash()
{
    QVERIFY(sqlite3(m_fx->projectFile(),
                    "INSERT INTO CUser (user_Name, user_Password, user_Type) "
                    "VALUES ('night', 'Old Pw 1', 'User');").ok);
    m_fx->widget();
    CDlgLogin dlg;
    dlg.show();
    // A plain stored value is compared exactly, so the lower-case text is refused and the row is
    // left as it was.
    login(dlg, QStringLiteral("night"), QStringLiteral("old pw 1"));
    QVERIFY(!m_fx->widget().isVisible());
    QCOMPARE(m_fx->sql("SELECT user_Password FROM CUser WHERE user_Name = 'night'"),
             QStringLiteral("Old Pw 1"));

    // The exact text is accepted, and the row is re-stored in hash form that verifies the same
    // password.
    login(dlg, QStringLiteral("night"), QStringLiteral("Old Pw 1"));
    QVERIFY(m_fx->widget().isVisible());
    const QString stored = m_fx->sql("SELECT user_Password FROM CUser WHERE user_Name = 'night'");
    QVERIFY2(UserPassword::isHashed(stored), qPrintable(stored));
    QVERIFY(UserPassword::verify(QStringLiteral("Old Pw 1"), stored));
}

// A file of an earlier version: CUser without the rights columns.
void TestCDlgLogin::olderFileGetsRightsColumns()
{
    const QString file = m_fx->folder().projectFolder() + QStringLiteral("older.QXW");
    // An autoincrement key starts at 1, so the single row kept is the ADMIN row.
    QVERIFY(sqlite3(file, "CREATE TABLE CUser (user_ID INTEGER PRIMARY KEY AUTOINCREMENT , user_Name VCHAR, "
                          "user_Password VCHAR,user_Type VCHAR);"
                          "INSERT INTO CUser (user_Name, user_Password, user_Type) VALUES ('ADMIN', 'kept', 'Administrators');").ok);
    // The login works on the global project path, so pointing it at the older file makes the
    // dialog open and upgrade that file.
    g_strProjectFile = file;
    m_fx->widget();
    CDlgLogin dlg;
    dlg.show();
    // The three rights columns are appended in this order, and the existing row is kept.
    QCOMPARE(sqlite3Text(file, "SELECT group_concat(name) FROM pragma_table_info('CUser')"),
             QStringLiteral("user_ID,user_Name,user_Password,user_Type,user_Limit,user_TreeLimit,user_OutputLimit"));
    QCOMPARE(sqlite3Text(file, "SELECT COUNT(*) FROM CUser"), QStringLiteral("1"));
    login(dlg, QStringLiteral("ADMIN"), QStringLiteral("kept"));
    QVERIFY(m_fx->widget().isVisible());
    QVERIFY(UserPassword::isHashed(sqlite3Text(file, "SELECT user_Password FROM CUser")));
}

void TestCDlgLogin::lastVerifiedRowIsUsed()
{
    // The password 'a' matches rows 1 and 3 but not row 2; the dialog takes the last matching row,
    // so its id is 3 and its rights are "4".
    QVERIFY(sqlite3(m_fx->projectFile(),
                    "INSERT INTO CUser (user_Name, user_Password, user_Type, user_Limit) VALUES "
                    "('twin', 'a', 'User', '1'), ('twin', 'b', 'User', '2'), ('twin', 'a', 'User', '4');").ok);
    m_fx->widget();
    CDlgLogin dlg;
    dlg.show();
    login(dlg, QStringLiteral("twin"), QStringLiteral("a"));
    QCOMPARE(dlg.userId(), 3);
    QCOMPARE(m_fx->widget().userId(), 3);
    QCOMPARE(dlg.functionRights(), QStringList({"4"}));
    // Only the rows that verified are re-stored.
    QCOMPARE(m_fx->sql("SELECT user_Password FROM CUser WHERE user_ID = 2"), QStringLiteral("b"));
    // Row 1 verified too, so it is re-stored as a hash, although the login uses row 3.
    QVERIFY(UserPassword::isHashed(m_fx->sql("SELECT user_Password FROM CUser WHERE user_ID = 1")));
}

void TestCDlgLogin::rightsHandedToMainWindow()
{
    QVERIFY(sqlite3(m_fx->projectFile(),
                    "INSERT INTO CUser (user_Name, user_Password, user_Type, user_Limit) "
                    "VALUES ('op', 'pw', 'User', '13');"
                    "INSERT INTO CUser (user_Name, user_Password, user_Type) VALUES ('bare', 'pw', 'User');").ok);
    Widget &w = m_fx->widget();
    {
        CDlgLogin dlg;
        dlg.show();
        login(dlg, QStringLiteral("op"), QStringLiteral("pw"));
        QVERIFY(w.isVisible());
        for (const QString &name : kGated)
            QCOMPARE(w.findChild<QWidget *>(name)->isEnabled(), name == QLatin1String("btnPollMatrixPlan"));
        QVERIFY(g_pAppStatus->matrixPlanRight);
        QVERIFY(!g_pAppStatus->jointPlanRight);
        QCOMPARE(w.getUserLevel(), 2);
        QCOMPARE(w.findChild<QLabel *>(QStringLiteral("lblCurrentUser"))->text(),
                 QStringLiteral("  Current User:op"));
    }
    w.hide();
    CDlgLogin dlg;
    dlg.show();
    login(dlg, QStringLiteral("bare"), QStringLiteral("pw"));
    // A user whose rights columns are NULL hands over lists holding one empty string, not empty
    // lists, on the dialog, the main window and the scene alike.
    const QStringList oneEmpty{QString()};
    QCOMPARE(dlg.functionRights(), oneEmpty);
    QCOMPARE(dlg.inputRights(), oneEmpty);
    QCOMPARE(dlg.outputRights(), oneEmpty);
    QCOMPARE(w.rights(), oneEmpty);
    QCOMPARE(w.inputLimit(), oneEmpty);
    QCOMPARE(w.getMainView()->getScene()->outputLimit(), oneEmpty);
    QVERIFY(!g_pAppStatus->matrixPlanRight);
}

void TestCDlgLogin::advancedUserArrivesAsUser()
{
    CDlgLogin dlg;   // adds the output-rights column
    // Inserted after the dialog exists; the stored type 'Advanced User' arrives as 'User'.
    QVERIFY(sqlite3(m_fx->projectFile(),
                    "INSERT INTO CUser (user_Name, user_Password, user_Type, user_Limit, user_TreeLimit, "
                    "user_OutputLimit) VALUES ('adv', 'pw', 'Advanced User', '0,6', '3,,5', '17');").ok);
    Widget &w = m_fx->widget();
    dlg.show();
    login(dlg, QStringLiteral("adv"), QStringLiteral("pw"));
    QCOMPARE(dlg.userType(), QStringLiteral("User"));
    QCOMPARE(w.userType(), QStringLiteral("User"));
    QCOMPARE(w.userName(), QStringLiteral("adv"));
    // The empty middle entry of '3,,5' is kept as an empty string.
    QCOMPARE(w.inputLimit(), QStringList({"3", "", "5"}));
    QCOMPARE(w.getMainView()->getScene()->outputLimit(), QStringList({"17"}));
    QVERIFY(w.findChild<QWidget *>(QStringLiteral("spliceButton"))->isEnabled());
    QVERIFY(w.findChild<QWidget *>(QStringLiteral("userManagerButton"))->isEnabled());
    QVERIFY(!w.findChild<QWidget *>(QStringLiteral("edidButton"))->isEnabled());
}

void TestCDlgLogin::lastProject_data()
{
    QTest::addColumn<QString>("remembered");   // "<gone>", "<existing>" or a literal value
    QTest::addColumn<bool>("told");

    QTest::newRow("gone") << "<gone>" << true;
    QTest::newRow("existing") << "<existing>" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("missing key") << "<none>" << false;
}

void TestCDlgLogin::lastProject()
{
    QFETCH(QString, remembered);
    QFETCH(bool, told);

    ProgramFolder &folder = m_fx->folder();
    QString path = remembered;
    if (remembered == QLatin1String("<gone>"))
        path = folder.filePath(QStringLiteral("Project/old wall.QXW"));
    if (remembered == QLatin1String("<existing>"))
        path = m_fx->projectFile();
    if (remembered != QLatin1String("<none>"))
        folder.writeConfig(ConfigKey::ProjectPath, path);
    QFile config(folder.configPath());
    QVERIFY(config.open(QIODevice::ReadOnly));
    // The configuration bytes are kept so that the not-told cases can show the login left the file
    // untouched.
    const QByteArray configBefore = config.readAll();
    config.close();

    m_fx->widget();
    CDlgLogin dlg;
    dlg.show();
    ModalAnswerer answerer;
    // When a message is expected the answerer waits up to 8 s; in the other cases it has to time
    // out after 2.5 s without seeing any box.
    answerer.answerWith(ModalAnswerer::clickObject(QStringLiteral("btnOK")), told ? 8000 : 2500);
    login(dlg, QStringLiteral("ADMIN"), QStringLiteral("vexol"));
    // Waits until the answerer either clicked OK or gave up, for up to 10 s.
    QTRY_VERIFY_WITH_TIMEOUT(answerer.answered() || answerer.timedOut(), 10000);

    QVERIFY(m_fx->widget().isVisible());
    QCOMPARE(answerer.answered(), told);
    if (told) {
        QVERIFY2(answerer.seenText().contains(QStringLiteral("   Information")), qPrintable(answerer.seenText()));
        QVERIFY2(answerer.seenText().contains(QStringLiteral("Last project (") + path
                                              + QStringLiteral(") cannot find, opened default replace!")),
                 qPrintable(answerer.seenText()));
        // Told once: the remembered path is forgotten.
        QCOMPARE(folder.readConfig(ConfigKey::ProjectPath, QStringLiteral("?")).toString(), QString());
    } else {
        // When nothing is told, the configuration file keeps exactly its earlier bytes.
        QVERIFY(config.open(QIODevice::ReadOnly));
        QCOMPARE(config.readAll(), configBefore);
    }
}

bool TestCDlgLogin::runEventLoop(const std::function<void()> &step, int timeoutMs)
{
    bool timedOut = false;
    // The zero-delay timer runs step only once exec() below has started the loop.
    QTimer::singleShot(0, step);
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // The watchdog ends a loop that would otherwise keep running and records that the loop did not
    // end by itself.
    connect(&watchdog, &QTimer::timeout, [&timedOut] {
        timedOut = true;
        QCoreApplication::quit();
    });
    watchdog.start(timeoutMs);
    QApplication::exec();
    // True means something other than the watchdog, such as closing the last window, quit the
    // loop.
    return !timedOut;
}

void TestCDlgLogin::loginShowsMainWindowAndKeepsRunning()
{
    Widget &w = m_fx->widget();
    CDlgLogin dlg;
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QVERIFY(!w.isVisible());
    // Counts whether hiding the dialog made Qt report that the last window closed.
    QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);

    bool visibleAfterLogin = false;
    const bool endedByItself = runEventLoop([&] {
        login(dlg, QStringLiteral("ADMIN"), QStringLiteral("vexol"));
        visibleAfterLogin = w.isVisible();
    }, 5000);

    // The login runs inside the real event loop, which must still be running after 5 s.
    QVERIFY(!endedByItself);   // the program runs on behind the main window
    QCOMPARE(lastClosed.count(), 0);
    QVERIFY(visibleAfterLogin);
    QVERIFY(!dlg.isVisible());
    // Result 0 is QDialog::Rejected: the dialog was hidden without being accepted.
    QCOMPARE(dlg.result(), 0);
}

void TestCDlgLogin::closingWithoutLoginEndsProgram_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("close button") << "button";
    QTest::newRow("window system") << "close";
}

void TestCDlgLogin::closingWithoutLoginEndsProgram()
{
    QFETCH(QString, how);
    Widget &w = m_fx->widget();
    CDlgLogin dlg;
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));

    // With no login, both the close button and a window-system close must end the event loop
    // before the 3 s watchdog, and neither shows the main window.
    const bool endedByItself = runEventLoop([&] {
        if (how == QLatin1String("button"))
            dlg.findChild<QPushButton *>(QStringLiteral("btnCloseDialog"))->click();
        else
            dlg.close();
    }, 3000);

    QVERIFY(endedByItself);
    QVERIFY(!dlg.isVisible());
    QVERIFY(!w.isVisible());
}

QTEST_MAIN(TestCDlgLogin)
#include "tst_cdlglogin.moc"
