#pragma once
// The operator's programmable buttons, which send stored command texts.

#include <QDialog>
#include <QString>

class CDlgProgrammable : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgProgrammable(QWidget *parent = nullptr);

    // The logged-in user, whose buttons the dialog shows.
    void setCurrentUser(int userId, const QString &userName, const QString &userType);
    int userId() const { return m_nUserId; }
    QString userName() const { return m_strUserName; }
    QString userType() const { return m_strUserType; }

private:
    int m_nUserId = 0;
    QString m_strUserName;
    QString m_strUserType;
};
