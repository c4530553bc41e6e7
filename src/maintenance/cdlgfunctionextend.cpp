#include "maintenance/cdlgfunctionextend.h"

#include "ui_cdlgfunctionextend.h"

CDlgFunctionExtend::CDlgFunctionExtend(QWidget *parent)
    : CFramelessDialog(parent), ui(new Ui::CDlgFunctionExtend)
{
    ui->setupUi(this);
    applyFrameLooks();
    connect(ui->btnCloseDialog, &QPushButton::clicked, this, &CDlgFunctionExtend::sl_Close);
}

CDlgFunctionExtend::~CDlgFunctionExtend()
{
    delete ui;
}

void CDlgFunctionExtend::sl_Close()
{
    close();
}
