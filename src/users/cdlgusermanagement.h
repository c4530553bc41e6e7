#pragma once
// The users of the project file and what the logged-in user may change of
// them. An administrator sees every user, adds users of type "User", deletes
// users other than "ADMIN", changes passwords and types and opens the rights
// of a "User"; any other user changes only the passwords of the rows the
// rules allow. Every change is written to the project file at once, and
// every password in the hash form.
//
// Writes act on the row the operator picked (its user_ID): names are not
// unique, and a change must never reach another user of the same name.

#include "app/cframelessdialog.h"

#include <QModelIndex>
#include <QStringList>

namespace Ui {
class CDlgUserManagement;
}

class CDlgUserManagement : public CFramelessDialog
{
    Q_OBJECT
public:
    explicit CDlgUserManagement(QWidget *parent = nullptr);
    ~CDlgUserManagement() override;

    // The logged-in user; only "Administrators" see Add, Delete and Limit.
    void setCurrentUser(const QString &name, const QString &type);
    // Reloads the type list and the user list by the current user's type.
    void getUserMessage();

protected:
    void changeEvent(QEvent *event) override;

private slots:
    void on_btnCancel_clicked();
    void on_tblUserList_clicked(const QModelIndex &index);
    void on_btnAddUser_clicked();
    void on_btnEditUser_clicked();
    void on_btnDeleteUser_clicked();
    void on_btnSave_clicked();
    void button_pressed();
    void on_btnOK_clicked();
    void sl_SetUserLimit();

private:
    // The user_ID of the first listed row named name; -1 when none is.
    int listedUserId(const QString &name) const;
    bool insertUser(const QString &name, const QString &password, const QString &type);
    bool updateUser(int userId, const QString &password, const QString &type);
    bool deleteUser(int userId);
    // One rights column of the user, split at "," keeping empty entries.
    QStringList loadUserLimit(int userId);
    QStringList loadUserTreeLimit(int userId);
    QStringList loadUserOutputLimit(int userId);
    QStringList loadRightsColumn(int userId, const char *column);
    bool saveUserLimits(int userId);
    // Shows text in lblMark and empties it 1500 ms later (events keep running).
    void showMark(const QString &text);
    void delayClearMark();
    // Enabled and normal, or disabled and grey.
    void setButtonEnabled(QWidget *button, bool enabled);
    // The name, both password fields and the type list.
    void setFieldsEnabled(bool enabled);
    void setPanelIdle();

    QString m_strCurrentUserName;
    QString m_strCurrentUserType;
    Ui::CDlgUserManagement *ui;
    QStringList m_rights;
    QStringList m_inputs;
    QStringList m_outputs;
};
