#include "maintenance/cdlgtest.h"

#include "ui_cdlgtest.h"

CDlgTest::CDlgTest(QWidget *parent)
    : CFramelessDialog(parent), ui(new Ui::CDlgTest)
{
    ui->setupUi(this);
    applyFrameLooks({ui->btnBackgroundColorSetting, ui->btnOK, ui->btnCancel});
    disarmDragOnPress(
        {ui->btnCloseDialog, ui->btnOK, ui->btnCancel, ui->btnBackgroundColorSetting});
}

CDlgTest::~CDlgTest()
{
    delete ui;
}

void CDlgTest::on_btnCloseDialog_clicked()
{
    close();
}

void CDlgTest::on_btnCancel_clicked()
{
    close();
}
