/*
 * Builds the test dialog from its generated form, which it owns and deletes, styles its frame and
 * three buttons, and closes on Cancel.
 */
#include "maintenance/cdlgtest.h"

#include "ui_cdlgtest.h"

CDlgTest::CDlgTest(QWidget *parent)
    : CFramelessDialog(parent), ui(new Ui::CDlgTest)
{
    // The form must exist before its widgets can be styled.
    ui->setupUi(this);
    applyFramelessWindow(Qt::Tool);
    applyDialogLook(ui->widget, ui->frame, ui->btnCloseDialog);
    applyButtonLook({ui->btnBackgroundColorSetting, ui->btnOK, ui->btnCancel});
}

CDlgTest::~CDlgTest()
{
    delete ui;
}

void CDlgTest::on_btnCancel_clicked()
{
    close();
}
