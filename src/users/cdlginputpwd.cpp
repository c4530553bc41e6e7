/*
 * A frameless prompt that checks a typed password against the administrator password from the
 * current project. loadAdministratorPassword must run before the dialog is shown, because OK
 * compares only against what it has put into storedPassword. A match accepts the dialog; a
 * mismatch shows a warning box and leaves the prompt open. Cancel and the title-bar close button
 * both just close it.
 */
#include "users/cdlginputpwd.h"

#include "ui_cdlginputpwd.h"

#include "app/captiontitle.h"
#include "app/cdatabaseproject.h"
#include "app/cdlginputormessage.h"
#include "app/globals.h"
#include "users/userpassword.h"

CDlgInputPWD::CDlgInputPWD(QWidget *parent) : CFramelessDialog(parent), ui(new Ui::CDlgInputPWD)
{
    ui->setupUi(this);
    applyFramelessWindow(windowFlags());
    CaptionTitle::follow(this, ui->lblTitle);
    applyButtonLook({ui->m_pBtnOK, ui->m_pBtnCancel});
    keepFromDragging({ui->m_pBtnCloseDialog});
    // As the default button, OK is triggered by Return in the password field.
    ui->m_pBtnOK->setAutoDefault(true);
    ui->m_pBtnOK->setDefault(true);
}

CDlgInputPWD::~CDlgInputPWD()
{
    delete ui;
}

void CDlgInputPWD::loadAdministratorPassword()
{
    CDataBaseProject db(g_strProjectFile);
    QSqlQuery &q = db.query;
    q.prepare(QStringLiteral("SELECT user_Password FROM CUser WHERE user_Type = ? ORDER BY user_ID"));
    q.addBindValue(QStringLiteral("Administrators"));
    // With ORDER BY user_ID and a single next(), the administrator with the lowest ID is the one
    // compared against.
    if (q.exec() && q.next())
        storedPassword = q.value(0).toString();
    db.close();
}

void CDlgInputPWD::on_m_pBtnOK_clicked()
{
    if (UserPassword::verify(ui->m_pLnEdtPWD->text(), storedPassword)) {
        accept();
        return;
    }
    CDlgInputOrMessage box(CDlgInputOrMessage::Information, tr("Warning"),
                           tr("Password error, please retype!"), QString(), this);
    box.exec();
}

void CDlgInputPWD::on_m_pBtnCancel_clicked()
{
    close();
}

void CDlgInputPWD::on_m_pBtnCloseDialog_clicked()
{
    close();
}
