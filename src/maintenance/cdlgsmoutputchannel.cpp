#include "maintenance/cdlgsmoutputchannel.h"

#include "ui_cdlgsmoutputchannel.h"

CDlgSMOutputChannel::CDlgSMOutputChannel(QWidget *parent)
    : CFramelessDialog(parent), ui(new Ui::CDlgSMOutputChannel)
{
    ui->setupUi(this);
    applyFrameLooks({ui->btnOK, ui->btnCancel});
    disarmDragOnPress({ui->btnCloseDialog, ui->btnOK, ui->btnCancel});
}

CDlgSMOutputChannel::~CDlgSMOutputChannel()
{
    delete ui;
}

void CDlgSMOutputChannel::on_btnCancel_clicked()
{
    close();
}

void CDlgSMOutputChannel::on_btnCloseDialog_clicked()
{
    close();
}
