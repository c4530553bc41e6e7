/*
 * A frameless tool dialog where the operator picks how programmable codes are sent: by network
 * address and port, by serial port and baud rate, or by neither, and as ASCII or hexadecimal. The
 * widgets and the four member values are separate. OK copies the widgets belonging to the current
 * choice into the members, while Cancel and the close button reset the members to their defaults.
 * Both then close the dialog, after which the caller reads the result through the getters. The
 * choice buttons only switch the member choice and which fields are enabled.
 */
#include "programmable/cdlgprogrammableadvancedsetting.h"

#include "ui_cdlgprogrammableadvancedsetting.h"

#include "app/configkeys.h"
#include "programmable/cdlgprogrammable_sender.h"

#include <QIcon>
#include <QSerialPortInfo>

namespace {
namespace cdlgprogrammableadvancedsetting {

const char *const kChosen = ":/images/communication_checkOn.png";
const char *const kNotChosen = ":/images/communication_check.png";

} // namespace cdlgprogrammableadvancedsetting
} // namespace

CDlgProgrammableAdvancedSetting::CDlgProgrammableAdvancedSetting(QWidget *parent)
    : CFramelessDialog(parent), ui(new Ui::CDlgProgrammableAdvancedSetting)
{
    ui->setupUi(this);
    applyFramelessWindow(Qt::Tool);
    // The close button answers like Cancel (its own slot), so no shared close here.
    applyDialogLook(ui->widgetBackground, ui->frameTitle, nullptr);
    ui->btnCloseDialog->setStyleSheet(QStringLiteral(
        "QPushButton{border-image: url(:/images/communication_close.png);}"
        "QPushButton:hover{border-image: url(:/images/communication_closeHover.png);}"));
    ui->btnCloseDialog->setFocusPolicy(Qt::NoFocus);
    applyButtonLook({ui->btnOK, ui->btnCancel});
    keepFromDragging({ui->btnCloseDialog, ui->btnSelectNET, ui->btnSelectCOM});
    // The address field starts from the saved configuration value, falling back to the fixed
    // default address when none is stored.
    ui->edtAdviceIPAddress->setText(
        openConfig()->value(ConfigKey::ProgrammableDefaultAddress, QStringLiteral("192.168.1.100")).toString());
    fillSerialPorts();
}

CDlgProgrammableAdvancedSetting::~CDlgProgrammableAdvancedSetting()
{
    delete ui;
}

void CDlgProgrammableAdvancedSetting::setSettings(int portChoice, const QString &firstValue,
                                                  const QString &secondValue, bool ascii)
{
    m_nPortChoice = portChoice;
    m_strFirst = firstValue;
    m_strSecond = secondValue;
    m_bAscii = ascii;
}

void CDlgProgrammableAdvancedSetting::button_pressed()
{
    stopDrag();
}

// The ports Qt finds; a typed device path (a pseudo-terminal) is taken too.
void CDlgProgrammableAdvancedSetting::fillSerialPorts()
{
    // The text is read before clear(), because clearing the combo box also empties its edit text.
    const QString typed = ui->cmbCom->currentText();
    ui->cmbCom->clear();
    const QList<QSerialPortInfo> ports = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &info : ports)
        ui->cmbCom->addItem(info.portName());
    // setCurrentText keeps a typed name even when it is not among the listed ports.
    if (!typed.isEmpty())
        ui->cmbCom->setCurrentText(typed);
}

void CDlgProgrammableAdvancedSetting::showChoice(bool network)
{
    // Each choice button shows the checked icon when its side is chosen, and only that side's
    // fields stay editable.
    ui->btnSelectNET->setIcon(QIcon(QLatin1String(network ? cdlgprogrammableadvancedsetting::kChosen : cdlgprogrammableadvancedsetting::kNotChosen)));
    ui->btnSelectCOM->setIcon(QIcon(QLatin1String(network ? cdlgprogrammableadvancedsetting::kNotChosen : cdlgprogrammableadvancedsetting::kChosen)));
    ui->edtAdviceIPAddress->setEnabled(network);
    ui->edtPort->setEnabled(network);
    ui->cmbCom->setEnabled(!network);
    ui->cmbBaudRate->setEnabled(!network);
}

void CDlgProgrammableAdvancedSetting::on_btnSelectNET_clicked()
{
    m_nPortChoice = ProgrammableSendSettings::Network;
    showChoice(true);
}

void CDlgProgrammableAdvancedSetting::on_btnSelectCOM_clicked()
{
    m_nPortChoice = ProgrammableSendSettings::Serial;
    // The port list is rebuilt each time serial is chosen, so a port plugged in while the dialog
    // is open appears.
    fillSerialPorts();
    showChoice(false);
}

void CDlgProgrammableAdvancedSetting::on_btnOK_clicked()
{
    // The data type is taken from the radio button whatever port is chosen.
    m_bAscii = ui->rdoASCII->isChecked();
    switch (m_nPortChoice) {
    case ProgrammableSendSettings::Network:
        // The texts are stored exactly as typed. Checking the port number, baud rate and address
        // happens only when a code is sent.
        m_strFirst = ui->edtAdviceIPAddress->text();
        m_strSecond = ui->edtPort->text();
        break;
    case ProgrammableSendSettings::Serial:
        m_strFirst = ui->cmbCom->currentText();
        m_strSecond = ui->cmbBaudRate->currentText();
        break;
    default:
        // With no port chosen, both values are cleared so no earlier address or port name
        // survives.
        m_strFirst.clear();
        m_strSecond.clear();
        break;
    }
    close();
}

void CDlgProgrammableAdvancedSetting::on_btnCancel_clicked()
{
    // These values match the member defaults: no port, ASCII, and empty values.
    m_nPortChoice = ProgrammableSendSettings::None;
    m_bAscii = true;
    m_strFirst.clear();
    m_strSecond.clear();
    close();
}

void CDlgProgrammableAdvancedSetting::on_btnCloseDialog_clicked()
{
    // The close button gives the same result as Cancel, resetting the settings before closing.
    on_btnCancel_clicked();
}
