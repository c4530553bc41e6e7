#include "maintenance/cdlgexport.h"

#include "ui_cdlgexport.h"

CDlgExport::CDlgExport(QWidget *parent)
    : CFramelessDialog(parent), ui(new Ui::CDlgExport)
{
    ui->setupUi(this);
    applyFrameLooks();
    disarmDragOnPress({ui->btnCloseDialog, ui->btnOK, ui->btnCancel});
}

CDlgExport::~CDlgExport()
{
    delete ui;
}

void CDlgExport::on_btnCancel_clicked()
{
    close();
}

void CDlgExport::on_btnCloseDialog_clicked()
{
    close();
}
