// User management: who sees which rows, the panel's modes, the save checks
// in their order, adding, changing and deleting users (passwords in hash
// form only), writes that reach only the picked row, no success text after
// a failed write, the rights dialog's result stored or left alone, and the
// texts after a language change.

#include "users/cdlgusermanagement.h"

#include "users/cdlguserlimitset.h"
#include "users/cwdtinput.h"
#include "users/cwdtoutput.h"
#include "users/userpassword.h"

#include "helper_users.h"
#include "modalanswerer.h"
#include "sqlite3tool.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

#include <memory>

// Each test opens the dialog through open() on a fixture holding the five users of kUsers, drives
// it by object names through w(), and checks both the widgets and the CUser table through
// m_fx->sql(), whose results join columns with "|".
class TestCDlgUserManagement : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void rowsByCurrentType_data();
    void rowsByCurrentType();
    void editButtonByRow_data();
    void editButtonByRow();
    void adminButtonsOnlyForAdministrators();
    void addUser();
    void addingListedNameUpdatesIt();
    void saveRefusals_data();
    void saveRefusals();
    void adminRow();
    void sameNameOtherRowUntouched();
    void failedWritesAreNotSuccess_data();
    void failedWritesAreNotSuccess();
    void deleteUser_data();
    void deleteUser();
    void rightsStoredOnOkOnly_data();
    void rightsStoredOnOkOnly();
    void textsAfterLanguageChange();

private:
    // Sets the current user before getUserMessage() loads the table, so the rows and buttons match
    // that user's type.
    void open(const QString &name, const QString &type);
    // Clicks and returns the mark shown while the dialog waits.
    QString clickReadingMark(const char *button);
    // nth counts only rows whose name matches, so 0 is the first such row and 1 the second.
    void clickRow(const QString &name, int nth = 0);
    QStringList listed() const;
    // Returns null when no child has that object name.
    template <typename T> T *w(const char *name) const
    {
        return m_dlg->findChild<T *>(QLatin1String(name));
    }

    std::unique_ptr<UsersFixture> m_fx;
    // Reset before m_fx in cleanup, so the dialog is gone before the fixture it reads from.
    std::unique_ptr<CDlgUserManagement> m_dlg;
};

namespace {
// ADMIN, bob and carol (User), dave (Advanced User), eve (Administrators).
const char *kUsers =
    "INSERT INTO CUser (user_Name, user_Password, user_Type) VALUES "
    "('ADMIN', 'a', 'Administrators'), ('bob', 'b', 'User'), ('carol', 'c', 'User'), "
    "('dave', 'd', 'Advanced User'), ('eve', 'e', 'Administrators');";
} // namespace

void TestCDlgUserManagement::init()
{
    m_fx = std::make_unique<UsersFixture>();
    // sameNameOtherRowUntouched relies on these rows taking user_ID 1 to 5 in this order, with bob
    // as 2.
    QVERIFY(sqlite3(m_fx->projectFile(), kUsers).ok);
}

void TestCDlgUserManagement::cleanup()
{
    m_dlg.reset();
    m_fx.reset();
}

void TestCDlgUserManagement::open(const QString &name, const QString &type)
{
    m_dlg = std::make_unique<CDlgUserManagement>();
    m_dlg->setCurrentUser(name, type);
    // Loads the rows and the type list that listed() and the type checks read.
    m_dlg->getUserMessage();
    m_dlg->show();
}

QString TestCDlgUserManagement::clickReadingMark(const char *button)
{
    QString seen;
    auto *mark = w<QLabel>("lblMark");
    // The timer can only fill seen while click() is still running, that is while the dialog shows
    // the mark and waits; addUser checks that the mark is empty again once the click returns, so
    // reading it afterwards would see nothing.
    QTimer::singleShot(200, [&] { seen = mark->text(); });
    w<QPushButton>(button)->click();
    return seen;
}

void TestCDlgUserManagement::clickRow(const QString &name, int nth)
{
    auto *table = w<QTableWidget>("tblUserList");
    for (int row = 0; row < table->rowCount(); ++row) {
        // Short-circuit: nth is decremented only on a matching name. With nth 1 and two bob rows,
        // the first bob turns 1 into 0 and is skipped, and the second is clicked.
        if (table->item(row, 0)->text() != name || nth-- > 0)
            continue;
        const QRect cell = table->visualItemRect(table->item(row, 0));
        // A real mouse click on the cell centre, so the dialog reacts through the same signals as
        // for a user's click.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        return;
    }
    // QFAIL returns from this helper and marks the calling test failed.
    QFAIL(qPrintable(QStringLiteral("no listed row ") + name));
}

QStringList TestCDlgUserManagement::listed() const
{
    QStringList rows;
    auto *table = w<QTableWidget>("tblUserList");
    for (int row = 0; row < table->rowCount(); ++row)
        rows << table->item(row, 0)->text() + QLatin1Char(':') + table->item(row, 1)->text();
    return rows;
}

void TestCDlgUserManagement::rowsByCurrentType_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("types");   // the type list after the reload
    // In every case the table shows dave as User, not his stored Advanced User, and the type list
    // holds only User; another type such as Guest gets no rows and no types.
    QTest::newRow("Administrators")
        << "Administrators"
        << QStringList({"ADMIN:Administrators", "bob:User", "carol:User", "dave:User", "eve:Administrators"})
        << QStringList({"User"});
    QTest::newRow("User") << "User" << QStringList({"bob:User", "carol:User"}) << QStringList({"User"});
    QTest::newRow("Advanced User")
        << "Advanced User" << QStringList({"bob:User", "carol:User", "dave:User"}) << QStringList({"User"});
    QTest::newRow("other type") << "Guest" << QStringList() << QStringList();
}

void TestCDlgUserManagement::rowsByCurrentType()
{
    QFETCH(QString, type);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, types);
    // The name is always dave, so only the type decides which rows appear.
    open(QStringLiteral("dave"), type);
    QCOMPARE(listed(), rows);
    QStringList typeList;
    for (int i = 0; i < w<QComboBox>("cmbUserType")->count(); ++i)
        typeList << w<QComboBox>("cmbUserType")->itemText(i);
    QCOMPARE(typeList, types);
}

void TestCDlgUserManagement::editButtonByRow_data()
{
    QTest::addColumn<QString>("me");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("row");
    QTest::addColumn<bool>("editable");
    QTest::newRow("user, own row") << "bob" << "User" << "bob" << true;
    QTest::newRow("user, other row") << "bob" << "User" << "carol" << false;
    QTest::newRow("administrator, any row") << "eve" << "Administrators" << "carol" << true;
    QTest::newRow("administrator, ADMIN") << "eve" << "Administrators" << "ADMIN" << true;
}

void TestCDlgUserManagement::editButtonByRow()
{
    QFETCH(QString, me);
    QFETCH(QString, type);
    QFETCH(QString, row);
    QFETCH(bool, editable);
    open(me, type);
    clickRow(row);
    // A row the current user may not edit disables the button and greys it with this style sheet;
    // picking any row fills the name field, and saving stays off until a mode is chosen.
    QCOMPARE(w<QPushButton>("btnEditUser")->isEnabled(), editable);
    QCOMPARE(w<QPushButton>("btnEditUser")->styleSheet(),
             editable ? QString() : QStringLiteral("color: rgb(98, 98, 98);"));
    QCOMPARE(w<QLineEdit>("edtUserName")->text(), row);
    QVERIFY(!w<QPushButton>("btnSave")->isEnabled());
}

void TestCDlgUserManagement::adminButtonsOnlyForAdministrators()
{
    open(QStringLiteral("bob"), QStringLiteral("User"));
    for (const char *name : {"btnAddUser", "btnDeleteUser", "btnUserLimit"})
        QVERIFY2(!w<QPushButton>(name)->isVisible(), name);
    QVERIFY(!w<QPushButton>("btnOK")->isVisible());
    QCOMPARE(w<QPushButton>("btnCancel")->text(), QStringLiteral("Quit"));
    // Calling setCurrentUser again on the open dialog is enough to show the three administrator
    // buttons.
    m_dlg->setCurrentUser(QStringLiteral("eve"), QStringLiteral("Administrators"));
    for (const char *name : {"btnAddUser", "btnDeleteUser", "btnUserLimit"})
        QVERIFY2(w<QPushButton>(name)->isVisible(), name);
    QVERIFY(!w<QPushButton>("btnUserLimit")->isEnabled());   // until a "User" row is picked
}

void TestCDlgUserManagement::addUser()
{
    open(QStringLiteral("ADMIN"), QStringLiteral("Administrators"));
    w<QPushButton>("btnAddUser")->click();
    // Add mode relabels the second password field, unlocks the name field and locks the add button
    // until the save ends.
    QCOMPARE(w<QLabel>("lblPassword2")->text(), QStringLiteral("Confirm"));
    QVERIFY(w<QLineEdit>("edtUserName")->isEnabled());
    QVERIFY(!w<QPushButton>("btnAddUser")->isEnabled());
    QTest::keyClicks(w<QLineEdit>("edtUserName"), QStringLiteral("frank"));
    QTest::keyClicks(w<QLineEdit>("edtPassword1"), QStringLiteral("s3cret"));
    QTest::keyClicks(w<QLineEdit>("edtPassword2"), QStringLiteral("s3cret"));

    QCOMPARE(clickReadingMark("btnSave"), QStringLiteral("Add user succeed!"));

    // A new user is stored as User with a NULL user_Limit; "|" separates the two selected columns.
    QCOMPARE(m_fx->sql("SELECT user_Type, user_Limit IS NULL FROM CUser WHERE user_Name = 'frank'"),
             QStringLiteral("User|1"));
    const QString stored = m_fx->sql("SELECT user_Password FROM CUser WHERE user_Name = 'frank'");
    // Only the hash is stored, and it verifies against the typed password.
    QVERIFY2(UserPassword::isHashed(stored), qPrintable(stored));
    QVERIFY(UserPassword::verify(QStringLiteral("s3cret"), stored));
    QVERIFY(listed().contains(QStringLiteral("frank:User")));
    QVERIFY(w<QLabel>("lblMark")->text().isEmpty());
    // Back to idle.
    QVERIFY(!w<QPushButton>("btnSave")->isEnabled());
    QVERIFY(!w<QLineEdit>("edtUserName")->isEnabled());
    QVERIFY(w<QPushButton>("btnAddUser")->isEnabled());
}

void TestCDlgUserManagement::addingListedNameUpdatesIt()
{
    open(QStringLiteral("ADMIN"), QStringLiteral("Administrators"));
    w<QPushButton>("btnAddUser")->click();
    w<QLineEdit>("edtUserName")->setText(QStringLiteral("carol"));
    w<QLineEdit>("edtPassword1")->setText(QStringLiteral("new"));
    w<QLineEdit>("edtPassword2")->setText(QStringLiteral("new"));
    // Adding a name that is already listed changes that row instead: there is still one carol, now
    // with the new password.
    QCOMPARE(clickReadingMark("btnSave"), QStringLiteral("Change Succeed!"));
    QCOMPARE(m_fx->sql("SELECT COUNT(*) FROM CUser WHERE user_Name = 'carol'"), QStringLiteral("1"));
    QVERIFY(UserPassword::verify(QStringLiteral("new"),
                                 m_fx->sql("SELECT user_Password FROM CUser WHERE user_Name = 'carol'")));
}

void TestCDlgUserManagement::saveRefusals_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password1");
    QTest::addColumn<QString>("password2");
    QTest::addColumn<QString>("mark");
    // Each refusal shows its text, leaves every CUser row as it was and keeps the panel in add
    // mode.
    QTest::newRow("empty name") << "" << "x" << "x" << "Please input user name";
    QTest::newRow("passwords differ") << "frank" << "one" << "two"
                                      << "The password is no the same as last one, please retype！";
    QTest::newRow("ADMIN as User") << "ADMIN" << "x" << "x" << "User ADMIN cannot change limit！";
    // The name check comes before the password check.
    QTest::newRow("empty name, passwords differ") << "" << "one" << "two" << "Please input user name";
}

void TestCDlgUserManagement::saveRefusals()
{
    QFETCH(QString, name);
    QFETCH(QString, password1);
    QFETCH(QString, password2);
    QFETCH(QString, mark);
    open(QStringLiteral("ADMIN"), QStringLiteral("Administrators"));
    // A whole-table snapshot, compared after the save to show that nothing was written.
    const QString before = m_fx->sql("SELECT * FROM CUser");
    w<QPushButton>("btnAddUser")->click();
    w<QLineEdit>("edtUserName")->setText(name);
    w<QLineEdit>("edtPassword1")->setText(password1);
    w<QLineEdit>("edtPassword2")->setText(password2);
    QCOMPARE(clickReadingMark("btnSave"), mark);
    QCOMPARE(m_fx->sql("SELECT * FROM CUser"), before);
    // The panel stays in its mode.
    QVERIFY(w<QPushButton>("btnSave")->isEnabled());
    QVERIFY(w<QLineEdit>("edtUserName")->isEnabled());
}

void TestCDlgUserManagement::adminRow()
{
    open(QStringLiteral("ADMIN"), QStringLiteral("Administrators"));
    clickRow(QStringLiteral("bob"));
    // A User row enables the rights button; ADMIN, an Administrators row, disables it again.
    QVERIFY(w<QPushButton>("btnUserLimit")->isEnabled());
    clickRow(QStringLiteral("ADMIN"));
    auto *types = w<QComboBox>("cmbUserType");
    QCOMPARE(types->currentText(), QStringLiteral("Administrators"));
    QVERIFY(!w<QPushButton>("btnUserLimit")->isEnabled());

    // Editing ADMIN into a "User" is refused and leaves no type selected.
    w<QPushButton>("btnEditUser")->click();
    QVERIFY(types->isEnabled());
    types->setCurrentIndex(types->findText(QStringLiteral("User")));
    const QString before = m_fx->sql("SELECT * FROM CUser");
    QCOMPARE(clickReadingMark("btnSave"), QStringLiteral("User ADMIN cannot change limit！"));
    // The refused save clears the type selection, so the combo shows nothing rather than User.
    QCOMPARE(types->currentIndex(), -1);
    QCOMPARE(m_fx->sql("SELECT * FROM CUser"), before);
}

// A "User" bob changes his password; the administrator bob is another row.
void TestCDlgUserManagement::sameNameOtherRowUntouched()
{
    // A second bob, an administrator with rights '1,2', takes user_ID 6 after the five users from
    // init.
    QVERIFY(sqlite3(m_fx->projectFile(),
                    "INSERT INTO CUser (user_Name, user_Password, user_Type, user_Limit) "
                    "VALUES ('bob', 'boss', 'Administrators', '1,2');").ok);
    // quote() tells NULL apart from empty text, so a change to any of these six columns alters the
    // string.
    const QString adminBob = "SELECT quote(user_Name), quote(user_Password), quote(user_Type), quote(user_Limit), "
                             "quote(user_TreeLimit), quote(user_OutputLimit) FROM CUser WHERE user_ID = 6";
    const QString before = m_fx->sql(adminBob);
    open(QStringLiteral("bob"), QStringLiteral("User"));
    // Logged in as the User bob, the administrator bob is not listed at all, so the click below
    // can only reach row 2.
    QCOMPARE(listed(), QStringList({"bob:User", "carol:User"}));
    clickRow(QStringLiteral("bob"));
    w<QPushButton>("btnEditUser")->click();
    // A User editing his own row cannot change its type.
    QVERIFY(!w<QComboBox>("cmbUserType")->isEnabled());
    w<QLineEdit>("edtPassword1")->setText(QStringLiteral("mine"));
    w<QLineEdit>("edtPassword2")->setText(QStringLiteral("mine"));
    QCOMPARE(clickReadingMark("btnSave"), QStringLiteral("Change Succeed!"));

    QCOMPARE(m_fx->sql(adminBob), before);
    const QString mine = m_fx->sql("SELECT user_Password FROM CUser WHERE user_ID = 2");
    QVERIFY(UserPassword::verify(QStringLiteral("mine"), mine));
    QCOMPARE(m_fx->sql("SELECT user_Type FROM CUser WHERE user_ID = 2"), QStringLiteral("User"));
}

void TestCDlgUserManagement::failedWritesAreNotSuccess_data()
{
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QString>("action");   // edit, add or delete
    QTest::newRow("update refused") << "UPDATE" << "edit";
    QTest::newRow("insert refused") << "INSERT" << "add";
    QTest::newRow("delete refused") << "DELETE" << "delete";
}

void TestCDlgUserManagement::failedWritesAreNotSuccess()
{
    QFETCH(QString, trigger);
    QFETCH(QString, action);
    // The trigger aborts every statement of the given kind on CUser, so the dialog's write fails
    // inside SQLite.
    QVERIFY(sqlite3(m_fx->projectFile(),
                    QStringLiteral("CREATE TRIGGER refuse BEFORE %1 ON CUser "
                                   "BEGIN SELECT RAISE(ABORT, 'refused'); END;").arg(trigger)).ok);
    const QString before = m_fx->sql("SELECT * FROM CUser");
    open(QStringLiteral("ADMIN"), QStringLiteral("Administrators"));
    QString mark;
    if (action == QLatin1String("edit")) {
        clickRow(QStringLiteral("carol"));
        w<QPushButton>("btnEditUser")->click();
        // Saving carol unchanged still issues an UPDATE, which the trigger refuses.
        mark = clickReadingMark("btnSave");
    } else if (action == QLatin1String("add")) {
        w<QPushButton>("btnAddUser")->click();
        w<QLineEdit>("edtUserName")->setText(QStringLiteral("frank"));
        // Both password fields are empty and so equal, so the add gets past the dialog's own
        // checks and reaches the refused INSERT.
        mark = clickReadingMark("btnSave");
    } else {
        clickRow(QStringLiteral("carol"));
        mark = clickReadingMark("btnDeleteUser");
    }
    // The failure text is shown instead of a success text, the table is unchanged and the list
    // still holds all five rows.
    QCOMPARE(mark, QStringLiteral("The change could not be stored in the project file."));
    QCOMPARE(m_fx->sql("SELECT * FROM CUser"), before);
    QCOMPARE(listed().size(), 5);
}

void TestCDlgUserManagement::deleteUser_data()
{
    QTest::addColumn<QString>("row");      // row clicked first, empty for none
    QTest::addColumn<QString>("name");     // then typed over by the test, "-" to keep
    QTest::addColumn<QString>("mark");
    QTest::addColumn<QString>("left");     // names left in CUser
    QTest::newRow("listed user") << "carol" << "-" << "Delete Succeed！" << "ADMIN,bob,dave,eve";
    QTest::newRow("ADMIN") << "ADMIN" << "-" << "User ADMIN cannot delete！" << "ADMIN,bob,carol,dave,eve";
    // A name left in the field that is no longer listed.
    QTest::newRow("name not listed") << "carol" << "zed"
                                     << "The user delete is not exists, please selelct again"
                                     << "ADMIN,bob,carol,dave,eve";
}

void TestCDlgUserManagement::deleteUser()
{
    QFETCH(QString, row);
    QFETCH(QString, name);
    QFETCH(QString, mark);
    QFETCH(QString, left);
    open(QStringLiteral("ADMIN"), QStringLiteral("Administrators"));
    // With no row clicked the name field is used as it is; "-" keeps the name that the row click
    // put there.
    if (!row.isEmpty())
        clickRow(row);
    if (name != QLatin1String("-"))
        w<QLineEdit>("edtUserName")->setText(name);
    QCOMPARE(clickReadingMark("btnDeleteUser"), mark);
    // Names joined in user_ID order, the order of the left column.
    QCOMPARE(m_fx->sql("SELECT group_concat(user_Name) FROM (SELECT user_Name FROM CUser ORDER BY user_ID)"), left);
}

void TestCDlgUserManagement::rightsStoredOnOkOnly_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("stored");   // the three columns afterwards
    // Ok stores the boxes clicked as 13, 0, 4 in ascending order, port 12 of the Camera tile, and
    // output 3 alone, since 9 is not a registered output; closing either way leaves carol's three
    // columns as they were.
    QTest::newRow("Ok") << "btnOK" << "'0,4,13'|'12'|'3'";
    QTest::newRow("Cancel") << "btnCancel" << "NULL|NULL|'3,9'";
    QTest::newRow("close button") << "btnCloseDialog" << "NULL|NULL|'3,9'";
}

void TestCDlgUserManagement::rightsStoredOnOkOnly()
{
    QFETCH(QString, button);
    QFETCH(QString, stored);
    QVERIFY(sqlite3(m_fx->projectFile(), "UPDATE CUser SET user_OutputLimit = '3,9' WHERE user_Name = 'carol';").ok);
    // These are the only registry items in this test, so input tile 0 is Camera (port 12) and
    // output tile 0 is Wall A (port 3).
    m_fx->addInput(QStringLiteral("Camera"), 12);
    m_fx->addOutput(QStringLiteral("Wall A"), 3);
    m_fx->addOutput(QStringLiteral("Wall B"), 4);
    open(QStringLiteral("ADMIN"), QStringLiteral("Administrators"));
    clickRow(QStringLiteral("carol"));

    // The answerer acts on the modal rights dialog that the click below opens; a QVERIFY inside
    // the lambda returns only from the lambda, so answered() is checked afterwards.
    ModalAnswerer answerer;
    answerer.answerWith([button](QWidget *dialog) {
        auto *limits = qobject_cast<CDlgUserLimitSet *>(dialog);
        QVERIFY(limits);
        // Output 3 arrives selected; 9 is gone from the device.
        QVERIFY(limits->outputTileList().at(0)->selected);
        for (int code : {13, 0, 4})
            limits->checkBox(code)->click();
        limits->inputTileList().at(0)->picture()->click();
        dialog->findChild<QPushButton *>(button)->click();
    });
    w<QPushButton>("btnUserLimit")->click();
    QVERIFY(answerer.answered());

    QCOMPARE(m_fx->sql("SELECT quote(user_Limit), quote(user_TreeLimit), quote(user_OutputLimit) "
                       "FROM CUser WHERE user_Name = 'carol'"),
             stored);
    // Nobody else's rights change.
    QCOMPARE(m_fx->sql("SELECT COUNT(*) FROM CUser WHERE user_Limit IS NOT NULL"),
             button == QLatin1String("btnOK") ? QStringLiteral("1") : QStringLiteral("0"));
}

void TestCDlgUserManagement::textsAfterLanguageChange()
{
    open(QStringLiteral("ADMIN"), QStringLiteral("Administrators"));
    // Sending LanguageChange by hand makes the dialog set its texts again, including the table
    // header.
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(m_dlg.get(), &change);
    QCOMPARE(w<QPushButton>("btnCancel")->text(), QStringLiteral("Cancel"));
    QCOMPARE(w<QLabel>("lblUserManagement")->text(), QStringLiteral("User manage"));
    QCOMPARE(w<QTableWidget>("tblUserList")->horizontalHeaderItem(1)->text(), QStringLiteral("Type"));
}

QTEST_MAIN(TestCDlgUserManagement)
#include "tst_cdlgusermanagement.moc"
