#pragma once
// The login: the first window the operator sees. Its construction makes sure
// the project has the rights columns and at least the built-in administrator
// "ADMIN", and proposes the name of the last user. A successful login hands
// the user and his rights to the main window, hides the login and shows the
// main window filling the screen; closing the login without a login closes
// the program's last visible window, which ends the program. The login opens
// no project: start-up has chosen the project file.

#include "app/cframelessdialog.h"

#include <QRect>
#include <QStringList>

class QSqlQuery;

namespace Ui {
class CDlgLogin;
}

class CDlgLogin : public CFramelessDialog
{
    Q_OBJECT
public:
    explicit CDlgLogin(QWidget *parent = nullptr);
    ~CDlgLogin() override;

    // The user of the last successful check ("Advanced User" reads "User")
    // and his three rights lists, split at "," keeping empty entries.
    int userId() const { return m_nUserId; }
    QString userName() const { return m_strUserName; }
    QString userType() const { return m_strUserType; }
    QStringList functionRights() const { return m_rights; }
    QStringList inputRights() const { return m_inputs; }
    QStringList outputRights() const { return m_outputs; }

private slots:
    void on_btnLogin_clicked();
    void button_pressed();
    void on_btnCloseDialog_clicked();
    void on_btnMinimizeDialog_clicked();

private:
    // Brings CUser up to the rights columns; true when it holds no user
    // (or its last row has no name, or it cannot be read).
    bool isUserTableEmpty();
    // Adds "ADMIN" with the installation's initial password, and the last-user row.
    void createBuiltInAdministrator();
    // The name of the last user who logged in; "ADMIN" (and the row for it
    // added) when there is none.
    QString getLastUserName();
    // Records the typed name as the last user and commits the open transaction.
    bool saveLastUserName(QSqlQuery &query);
    // Looks for the typed name (exact letters) and the typed password among
    // the users; keeps the last row that verifies. A password still kept as
    // plain text is stored again in the hash form.
    bool checkUser(QSqlQuery &query);
    // The notice on its light panel, as wide as its text, centred where the
    // form puts it; an empty notice hides the panel.
    void showNotice(const QString &text);
    void delayClearNotice();
    void handOverToMainWindow();
    void reportMissingLastProject(const QString &path);

    Ui::CDlgLogin *ui;
    QRect m_noticeArea;
    int m_nUserId = 0;
    QString m_strUserName;
    QString m_strUserType;
    QStringList m_rights;
    QStringList m_inputs;
    QStringList m_outputs;
};
