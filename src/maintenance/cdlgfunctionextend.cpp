/*
 * Sets up the function-extension dialog from its form as a frameless tool window with the shared
 * dialog look; the destructor frees the form.
 */
#include "maintenance/cdlgfunctionextend.h"

#include "ui_cdlgfunctionextend.h"

CDlgFunctionExtend::CDlgFunctionExtend(QWidget *parent)
    : CFramelessDialog(parent), ui(new Ui::CDlgFunctionExtend)
{
    ui->setupUi(this);
    applyFramelessWindow(Qt::Tool);
    applyDialogLook(ui->widget, ui->frame, ui->btnCloseDialog);
}

CDlgFunctionExtend::~CDlgFunctionExtend()
{
    delete ui;
}
