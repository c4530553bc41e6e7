#pragma once
// Asks for the administrator's password, with the note that nothing else
// should be done during a firmware upgrade. OK accepts only when the typed
// password verifies against the administrator password loaded from the
// project (hash form, or the plain value of an older file); a wrong one is
// told and the prompt stays open.

#include "app/cframelessdialog.h"

#include <QString>

namespace Ui {
class CDlgInputPWD;
}

class CDlgInputPWD : public CFramelessDialog
{
    Q_OBJECT
public:
    explicit CDlgInputPWD(QWidget *parent = nullptr);
    ~CDlgInputPWD() override;

    // Takes the stored password of the first "Administrators" row of the
    // current project; a failed or empty read keeps the value held before.
    void loadAdministratorPassword();

private slots:
    void on_m_pBtnOK_clicked();
    void on_m_pBtnCancel_clicked();
    void on_m_pBtnCloseDialog_clicked();

private:
    Ui::CDlgInputPWD *ui;
    QString storedPassword;   // as stored: never shown, never logged
};
