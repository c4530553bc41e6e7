#include "plans/cbasedlgrenameframe.h"

#include "ui_cbasedlgrenameframe.h"

CBaseDlgReNameFrame::CBaseDlgReNameFrame(QWidget *parent)
    : CFramelessDialog(parent), ui(new Ui::CBaseDlgReNameFrame)
{
    ui->setupUi(this);
    applyFramelessWindow(Qt::Dialog);
    applyDialogLook(ui->m_pBackground, ui->m_pTitleFrame, ui->m_pBtnClose);
    applyButtonLook({ui->m_pBtnOK, ui->m_pBtnCancel});
    ui->m_pBtnOK->setAutoDefault(true);
    ui->m_pBtnOK->setDefault(true);
    ui->m_pLineEditName->setFocus();
}

CBaseDlgReNameFrame::~CBaseDlgReNameFrame()
{
    delete ui;
}

QLabel *CBaseDlgReNameFrame::titleLabel() const
{
    return ui->m_pLabelTitle;
}

QLabel *CBaseDlgReNameFrame::promptLabel() const
{
    return ui->m_pLabelName;
}

QLineEdit *CBaseDlgReNameFrame::nameEdit() const
{
    return ui->m_pLineEditName;
}

QPushButton *CBaseDlgReNameFrame::okButton() const
{
    return ui->m_pBtnOK;
}

QPushButton *CBaseDlgReNameFrame::cancelButton() const
{
    return ui->m_pBtnCancel;
}

QPushButton *CBaseDlgReNameFrame::closeButton() const
{
    return ui->m_pBtnClose;
}
