/*
 * Builds the screen-to-output table dialog from its generated form, which it owns and deletes,
 * gives its frame and buttons their look, and closes on Cancel.
 */
#include "maintenance/cdlgsmoutputchannel.h"

#include "ui_cdlgsmoutputchannel.h"

CDlgSMOutputChannel::CDlgSMOutputChannel(QWidget *parent)
    : CFramelessDialog(parent), ui(new Ui::CDlgSMOutputChannel)
{
    // The form must be set up first, because the look calls below work on the widgets it creates.
    ui->setupUi(this);
    applyFramelessWindow(Qt::Tool);
    applyDialogLook(ui->widget, ui->frame, ui->btnCloseDialog);
    applyButtonLook({ui->btnOK, ui->btnCancel});
}

CDlgSMOutputChannel::~CDlgSMOutputChannel()
{
    delete ui;
}

void CDlgSMOutputChannel::on_btnCancel_clicked()
{
    close();
}
