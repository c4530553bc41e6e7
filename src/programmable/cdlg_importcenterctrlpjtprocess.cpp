/*
 * Shows an import's progress in a frameless tool window. The import drives the bar, whose range is
 * 10 to 100, through progressBar, and setTitle sets the heading label.
 */
#include "programmable/cdlg_importcenterctrlpjtprocess.h"

#include "ui_cdlg_importcenterctrlpjtprocess.h"

#include <QEvent>

CDlg_ImportCenterCtrlPjtProcess::CDlg_ImportCenterCtrlPjtProcess(QWidget *parent)
    : CFramelessDialog(parent), ui(new Ui::CDlg_ImportCenterCtrlPjtProcess)
{
    ui->setupUi(this);
    applyFramelessWindow(Qt::Tool);
    applyDialogLook(ui->widget, ui->frame, nullptr);
    ui->m_Progress->setRange(10, 100);
}

CDlg_ImportCenterCtrlPjtProcess::~CDlg_ImportCenterCtrlPjtProcess()
{
    delete ui;
}

QProgressBar *CDlg_ImportCenterCtrlPjtProcess::progressBar() const
{
    return ui->m_Progress;
}

void CDlg_ImportCenterCtrlPjtProcess::setTitle(const QString &title)
{
    ui->lblTitle->setText(title);
}

void CDlg_ImportCenterCtrlPjtProcess::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    CFramelessDialog::changeEvent(event);
}
