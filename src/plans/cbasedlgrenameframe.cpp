/*
 * Builds the frame from its designer form and applies the base class's frameless window and skin.
 * It hands the form's widgets out through accessors so that each dialog sets its own texts and
 * connections. OK is the default button, so Enter in the name field presses it.
 */
#include "plans/cbasedlgrenameframe.h"

#include "ui_cbasedlgrenameframe.h"

#include "app/cdlginputormessage.h"

CBaseDlgReNameFrame::CBaseDlgReNameFrame(QWidget *parent)
    : CFramelessDialog(parent), ui(new Ui::CBaseDlgReNameFrame)
{
    // setupUi comes first because the look calls below need the form's widgets.
    ui->setupUi(this);
    applyFramelessWindow(Qt::Dialog);
    applyDialogLook(ui->m_pBackground, ui->m_pTitleFrame, ui->m_pBtnClose);
    applyButtonLook({ui->m_pBtnOK, ui->m_pBtnCancel});
    ui->m_pBtnOK->setAutoDefault(true);
    ui->m_pBtnOK->setDefault(true);
    // Focus is set before the dialog shows, so typing goes into the field as soon as it appears.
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

void CBaseDlgReNameFrame::setTitleLabelWidth(int width)
{
    ui->m_pLabelTitle->setMinimumWidth(width);
    // Lifts any maximum the form gives the label, so the minimum alone sets its width.
    ui->m_pLabelTitle->setMaximumWidth(QWIDGETSIZE_MAX);
}

void CBaseDlgReNameFrame::setContentWidget(QWidget *content)
{
    ui->m_pLabelName->hide();
    ui->m_pLineEditName->hide();
    // The content takes the place of the hidden prompt and field in the same row layout.
    ui->layoutName->addWidget(content);
}

void CBaseDlgReNameFrame::setSingleButton(const QSize &size)
{
    ui->m_pBtnCancel->hide();
    ui->m_pBtnOK->setFixedSize(size);
}

void CBaseDlgReNameFrame::setArialTexts()
{
    QFont arial(QStringLiteral("Arial"), 9, QFont::Normal);
    for (QWidget *w : std::initializer_list<QWidget *>{ui->m_pBtnOK, ui->m_pBtnCancel, ui->m_pBtnClose,
                                                       ui->m_pLabelName, ui->m_pLineEditName, ui->m_pLabelTitle})
        w->setFont(arial);
}

void CBaseDlgReNameFrame::inform(const QString &title, const QString &text)
{
    CDlgInputOrMessage box(CDlgInputOrMessage::Information, title, text, QString(), this);
    box.exec();
}
