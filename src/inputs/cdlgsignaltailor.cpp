/*
 * Sets up the frameless tool window with the dialog skin on its background, title frame, OK and
 * close buttons; setInputPort only records the port.
 */
#include "inputs/cdlgsignaltailor.h"

#include "ui_cdlgsignaltailor.h"

CDlgSignalTailor::CDlgSignalTailor(QWidget *parent)
    : CFramelessDialog(parent), ui(new Ui::CDlgSignalTailor)
{
    ui->setupUi(this);
    applyFramelessWindow(Qt::Tool);
    // The look only: neither button is connected to anything.
    applyDialogLook(ui->widget, ui->frame, nullptr);
    applyButtonLook({ui->Btn_OK});
    applyCloseButtonLook(ui->btnCloseDialog);
}

CDlgSignalTailor::~CDlgSignalTailor()
{
    delete ui;
}

void CDlgSignalTailor::setInputPort(int port)
{
    m_nInputPort = port;
}
