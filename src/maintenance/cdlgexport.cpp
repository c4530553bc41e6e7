/*
 * Dialog shell whose one handled action is Cancel, which closes it; setup gives it the shared
 * frameless tool-window look.
 */
#include "maintenance/cdlgexport.h"

#include "ui_cdlgexport.h"

CDlgExport::CDlgExport(QWidget *parent)
    : CFramelessDialog(parent), ui(new Ui::CDlgExport)
{
    ui->setupUi(this);
    applyFramelessWindow(Qt::Tool);
    applyDialogLook(ui->widget, ui->frame, ui->btnCloseDialog);
    keepFromDragging({ui->btnOK, ui->btnCancel});
}

CDlgExport::~CDlgExport()
{
    delete ui;
}

void CDlgExport::on_btnCancel_clicked()
{
    close();
}
