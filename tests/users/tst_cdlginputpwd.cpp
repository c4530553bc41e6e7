// The administrator password prompt: a hashed password verifies through the
// hash (its stored text typed literally does not), an older plain value by
// exact equality, the first administrator row supplies it, Enter acts as
// OK, and Cancel or the close button reject.

#include "users/cdlginputpwd.h"

#include "users/userpassword.h"

#include "helper_users.h"
#include "modalanswerer.h"
#include "sqlite3tool.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <memory>

class TestCDlgInputPWD : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void verify_data();
    void verify();
    void nothingLoadedAcceptsOnlyEmpty();
    void rejectButtons_data();
    void rejectButtons();

private:
    // Runs the prompt, types typed and presses how ("ok" or "enter"); the
    // result, and whether the warning was shown (it is answered).
    int run(CDlgInputPWD &dlg, const QString &typed, const QString &how, bool *warned);

    std::unique_ptr<UsersFixture> m_fx;
};

void TestCDlgInputPWD::init()
{
    m_fx = std::make_unique<UsersFixture>();
}

void TestCDlgInputPWD::cleanup()
{
    m_fx.reset();
}

int TestCDlgInputPWD::run(CDlgInputPWD &dlg, const QString &typed, const QString &how, bool *warned)
{
    ModalAnswerer warning;
    QTimer::singleShot(0, [&] {
        auto *field = dlg.findChild<QLineEdit *>(QStringLiteral("m_pLnEdtPWD"));
        field->setFocus();
        field->setText(typed);
        warning.answerWith([&](QWidget *box) {
            *warned = ModalAnswerer::labelTexts(box).contains(QStringLiteral("Password error, please retype!"))
                      && ModalAnswerer::labelTexts(box).contains(QStringLiteral("Warning"));
            box->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
            // The prompt stays open with the text kept; leave it.
            QTimer::singleShot(0, &dlg, [&dlg] { dlg.reject(); });
        }, 3000);
        if (how == QLatin1String("enter"))
            QTest::keyClick(field, Qt::Key_Return);
        else
            dlg.findChild<QPushButton *>(QStringLiteral("m_pBtnOK"))->click();
    });
    *warned = false;
    return dlg.exec();
}

void TestCDlgInputPWD::verify_data()
{
    QTest::addColumn<QString>("stored");    // "#hash:" prefix stores the hash of the rest
    QTest::addColumn<QString>("typed");     // "#stored" types the stored text
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("hash, right") << "#hash:root pw" << "root pw" << "ok" << true;
    QTest::newRow("hash, right, Enter") << "#hash:root pw" << "root pw" << "enter" << true;
    QTest::newRow("hash, wrong") << "#hash:root pw" << "root" << "ok" << false;
    QTest::newRow("hash, stored text typed") << "#hash:root pw" << "#stored" << "ok" << false;
    QTest::newRow("plain, exact") << "legacy" << "legacy" << "ok" << true;
    QTest::newRow("plain, other case") << "legacy" << "Legacy" << "enter" << false;
}

void TestCDlgInputPWD::verify()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(QString, how);
    QFETCH(bool, accepted);
    if (stored.startsWith(QLatin1String("#hash:")))
        stored = UserPassword::hash(stored.mid(6));
    if (typed == QLatin1String("#stored"))
        typed = stored;
    // The first administrator row supplies the password; users of other types do not count.
    QVERIFY(sqlite3(m_fx->projectFile(),
                    QStringLiteral("INSERT INTO CUser (user_Name, user_Password, user_Type) VALUES "
                                   "('op', '%2', 'User'), ('ADMIN', '%1', 'Administrators'), "
                                   "('eve', '%2', 'Administrators');")
                        .arg(stored, typed)).ok);
    CDlgInputPWD dlg;
    dlg.loadAdministratorPassword();
    bool warned = false;
    const int result = run(dlg, typed, how, &warned);
    QCOMPARE(result == QDialog::Accepted, accepted);
    QCOMPARE(warned, !accepted);
    if (!accepted)
        QCOMPARE(dlg.findChild<QLineEdit *>(QStringLiteral("m_pLnEdtPWD"))->text(), typed);
}

void TestCDlgInputPWD::nothingLoadedAcceptsOnlyEmpty()
{
    QVERIFY(sqlite3(m_fx->projectFile(),
                    "INSERT INTO CUser (user_Name, user_Password, user_Type) VALUES ('op', 'x', 'User');").ok);
    CDlgInputPWD dlg;
    dlg.loadAdministratorPassword();   // no administrator: nothing loaded
    bool warned = false;
    QCOMPARE(run(dlg, QStringLiteral("x"), QStringLiteral("ok"), &warned), int(QDialog::Rejected));
    QVERIFY(warned);
    QCOMPARE(run(dlg, QString(), QStringLiteral("ok"), &warned), int(QDialog::Accepted));
}

void TestCDlgInputPWD::rejectButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("Cancel") << "m_pBtnCancel";
    QTest::newRow("close button") << "m_pBtnCloseDialog";
}

void TestCDlgInputPWD::rejectButtons()
{
    QFETCH(QString, button);
    CDlgInputPWD dlg;
    QTimer::singleShot(0, [&] { dlg.findChild<QPushButton *>(button)->click(); });
    QCOMPARE(dlg.exec(), int(QDialog::Rejected));
}

QTEST_MAIN(TestCDlgInputPWD)
#include "tst_cdlginputpwd.moc"
