#include "programmable/cdlgprogrammable.h"

CDlgProgrammable::CDlgProgrammable(QWidget *parent) : QDialog(parent) {}

void CDlgProgrammable::setCurrentUser(int userId, const QString &userName, const QString &userType)
{
    m_nUserId = userId;
    m_strUserName = userName;
    m_strUserType = userType;
    setWindowTitle(userName);
}
