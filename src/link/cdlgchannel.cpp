/*
 * Runs a frameless tool dialog of four link channels. channel(index) maps 0 to 3 onto the control
 * sets with no suffix, then _2, _3 and _4. Each auto-connected slot forwards its index to
 * switchChanged, chooseAddress or chooseCom, which enable or disable that channel's controls. OK
 * registers a new, unconnected TCP client and closes the dialog. The window is dragged by pressing
 * and moving the left mouse button on the dialog body, and pressing any of its buttons clears the
 * drag flag.
 */
#include "link/cdlgchannel.h"

#include "ui_cdlgchannel.h"

#include "app/captiontitle.h"
#include "app/cframelessdialog.h"
#include "link/cconnectmgr.h"
#include "link/ctcpclient.h"

#include <QMouseEvent>

CDlgChannel::CDlgChannel(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::CDlgChannel)
{
    ui->setupUi(this);
    setWindowOpacity(1.0);
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    CFramelessDialog::applyCaptionLook(ui->lblTitle);
    // A drag at the first opening starts from where the window manager put it.
    CFramelessDialog::confirmPositionAtEachShowing(this);
    // With a translucent background only the painted child widgets show, and ui->widget is lowered
    // behind the other controls.
    setAttribute(Qt::WA_TranslucentBackground);
    ui->widget->lower();
    CaptionTitle::follow(this, ui->lblTitle);

    // The pressed signal, not clicked, clears a drag flag left over from an earlier press on the
    // body. Closing still happens through the auto-connected clicked slots.
    connect(ui->btnCloseDialog, &QPushButton::pressed, this, &CDlgChannel::button_pressed);
    connect(ui->btnOK, &QPushButton::pressed, this, &CDlgChannel::button_pressed);
    connect(ui->btnCancel, &QPushButton::pressed, this, &CDlgChannel::button_pressed);
}

CDlgChannel::~CDlgChannel()
{
    delete ui;
}

CDlgChannel::Channel CDlgChannel::channel(int index) const
{
    // Any index other than 1, 2 or 3, including 0 and negative values, gives the first channel.
    switch (index) {
    case 1:
        return {ui->chkSwitch_2, ui->rdoIPAdress_2, ui->rdoCOM_2, ui->edtAddress_2,
                ui->edtPort_2, ui->cmbCOM_2, ui->cmbBaudRate_2};
    case 2:
        return {ui->chkSwitch_3, ui->rdoIPAdress_3, ui->rdoCOM_3, ui->edtAddress_3,
                ui->edtPort_3, ui->cmbCOM_3, ui->cmbBaudRate_3};
    case 3:
        return {ui->chkSwitch_4, ui->rdoIPAdress_4, ui->rdoCOM_4, ui->edtAddress_4,
                ui->edtPort_4, ui->cmbCOM_4, ui->cmbBaudRate_4};
    default:
        return {ui->chkSwitch, ui->rdoIPAdress, ui->rdoCOM, ui->edtAddress,
                ui->edtPort, ui->cmbCOM, ui->cmbBaudRate};
    }
}

void CDlgChannel::switchChanged(int index, int state)
{
    const Channel c = channel(index);
    if (state == Qt::Checked) {
        // Switched on: the serial port is chosen; the address fields keep their state.
        c.rdoCOM->setEnabled(true);
        c.rdoIPAdress->setEnabled(true);
        // setChecked does not emit clicked, so chooseCom does not run here. That is why the serial
        // combo boxes are enabled directly.
        c.rdoCOM->setChecked(true);
        c.cmbCOM->setEnabled(true);
        c.cmbBaudRate->setEnabled(true);
        return;
    }
    // Unchecking disables all six controls but leaves their values and the radio choice as they
    // were. The check box itself stays enabled.
    for (QWidget *w : {static_cast<QWidget *>(c.rdoCOM), static_cast<QWidget *>(c.rdoIPAdress),
                       static_cast<QWidget *>(c.edtAddress), static_cast<QWidget *>(c.edtPort),
                       static_cast<QWidget *>(c.cmbCOM), static_cast<QWidget *>(c.cmbBaudRate)})
        w->setEnabled(false);
}

// The address and port fields and the serial controls are enabled as opposites, so only the chosen
// kind of link is editable.
void CDlgChannel::chooseAddress(int index)
{
    const Channel c = channel(index);
    c.edtAddress->setEnabled(true);
    c.edtPort->setEnabled(true);
    c.cmbBaudRate->setEnabled(false);
    c.cmbCOM->setEnabled(false);
}

void CDlgChannel::chooseCom(int index)
{
    const Channel c = channel(index);
    c.edtAddress->setEnabled(false);
    c.edtPort->setEnabled(false);
    c.cmbBaudRate->setEnabled(true);
    c.cmbCOM->setEnabled(true);
}

void CDlgChannel::on_chkSwitch_stateChanged(int state) { switchChanged(0, state); }
void CDlgChannel::on_chkSwitch_2_stateChanged(int state) { switchChanged(1, state); }
void CDlgChannel::on_chkSwitch_3_stateChanged(int state) { switchChanged(2, state); }
void CDlgChannel::on_chkSwitch_4_stateChanged(int state) { switchChanged(3, state); }
void CDlgChannel::on_rdoIPAdress_clicked() { chooseAddress(0); }
void CDlgChannel::on_rdoIPAdress_2_clicked() { chooseAddress(1); }
void CDlgChannel::on_rdoIPAdress_3_clicked() { chooseAddress(2); }
void CDlgChannel::on_rdoIPAdress_4_clicked() { chooseAddress(3); }
void CDlgChannel::on_rdoCOM_clicked() { chooseCom(0); }
void CDlgChannel::on_rdoCOM_2_clicked() { chooseCom(1); }
void CDlgChannel::on_rdoCOM_3_clicked() { chooseCom(2); }
void CDlgChannel::on_rdoCOM_4_clicked() { chooseCom(3); }

// The client has no parent, and the registry does not own it, so it is never deleted. Every OK
// adds another client and replaces the record under kChannelName.
void CDlgChannel::on_btnOK_clicked()
{
    // The client lives for the whole run; nothing connects it yet.
    CConnectMgr::addTcp(QString::fromLatin1(kChannelName), new CTcpClient(nullptr));
    close();
}

void CDlgChannel::on_btnCancel_clicked()
{
    close();
}

void CDlgChannel::on_btnCloseDialog_clicked()
{
    close();
}

void CDlgChannel::button_pressed()
{
    dragEnabled = false;
}

void CDlgChannel::mousePressEvent(QMouseEvent *event)
{
    // Only the left button starts a drag, and the press is recorded in global coordinates so later
    // moves can be measured from it.
    if (event->button() == Qt::LeftButton) {
        dragEnabled = true;
        dragPos = event->globalPos();
        event->accept();
    }
}

void CDlgChannel::mouseMoveEvent(QMouseEvent *event)
{
    if ((event->buttons() & Qt::LeftButton) && dragEnabled) {
        // The window moves by the change since the last event, and the reference point is then
        // updated. A press at (100,100) followed by a move to (110,105) shifts the window by
        // (10,5).
        move(pos() + event->globalPos() - dragPos);
        dragPos = event->globalPos();
        event->accept();
    }
}
