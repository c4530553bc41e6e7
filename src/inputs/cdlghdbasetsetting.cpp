/*
 * Chooses between two options, shown as the Rbn_Simulate and Rbn_Digital radio buttons, for one
 * HDBaseT port and sends the choice through the CardOptions helpers. loadType checks the button
 * that matches what Config holds for the port under the input or output key. On OK, the port kind
 * picks both the command pair and the key the choice is remembered under.
 */
#include "inputs/cdlghdbasetsetting.h"

#include "app/configkeys.h"
#include "inputs/cardoptions.h"
#include "link/cbasehost.h"
#include "ui_cdlghdbasetsetting.h"

CDlgHDBasetSetting::CDlgHDBasetSetting(QWidget *parent)
    : CFramelessDialog(parent), ui(new Ui::CDlgHDBasetSetting)
{
    ui->setupUi(this);
    applyFramelessWindow(Qt::Dialog);
    applyDialogLook(ui->widget, ui->frame, ui->m_pBtnCloseDialog);
    applyButtonLook({ui->btnOK});
}

CDlgHDBasetSetting::~CDlgHDBasetSetting()
{
    delete ui;
}

void CDlgHDBasetSetting::setPortName(const QString &name)
{
    if (!name.isEmpty())
        ui->lblTitle->setText(tr("HDBaset phoenix/network infrared serial select(") + name + QLatin1Char(')'));
}

void CDlgHDBasetSetting::loadType(const QString &keyFormat)
{
    // A true answer checks Rbn_Simulate, the first option; any other answer checks Rbn_Digital.
    if (CardOptions::firstOptionStored(keyFormat, m_nPort))
        ui->Rbn_Simulate->setChecked(true);
    else
        ui->Rbn_Digital->setChecked(true);
}

void CDlgHDBasetSetting::loadInputType()
{
    loadType(ConfigKey::HdBasetInputType);
}

void CDlgHDBasetSetting::loadOutputType()
{
    loadType(ConfigKey::HdBasetOutputType);
}

void CDlgHDBasetSetting::on_btnOK_clicked()
{
    // A port kind other than 0 or 1 sends nothing, yet the dialog still closes.
    if (m_nPortKind == 0)
        CardOptions::sendChecked(ui->Rbn_Simulate, ui->Rbn_Digital, &CBaseHost::sendAudioA,
                                 &CBaseHost::sendAudioD, m_nPort, ConfigKey::HdBasetInputType);
    else if (m_nPortKind == 1)
        CardOptions::sendChecked(ui->Rbn_Simulate, ui->Rbn_Digital, &CBaseHost::sendAudioAOut,
                                 &CBaseHost::sendAudioDOut, m_nPort, ConfigKey::HdBasetOutputType);
    close();
}

void CDlgHDBasetSetting::on_m_pBtnCloseDialog_clicked()
{
    close();
}
