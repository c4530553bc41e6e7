/*
 * Picks analog or digital audio for one HDMI input port. loadAudioType checks the radio button for
 * the choice stored in Config. OK sends the checked choice with the input-side audio commands,
 * stores it under the HDMI audio key and closes.
 */
#include "inputs/cdlghdmisetting.h"

#include "app/configkeys.h"
#include "inputs/cardoptions.h"
#include "link/cbasehost.h"
#include "ui_cdlghdmisetting.h"

CDlgHDMISetting::CDlgHDMISetting(QWidget *parent)
    : CFramelessDialog(parent), ui(new Ui::CDlgHDMISetting)
{
    ui->setupUi(this);
    applyFramelessWindow(Qt::Tool);
    applyDialogLook(ui->widget, ui->frame, ui->m_pBtnCloseDialog);
    applyButtonLook({ui->pushButton});
}

CDlgHDMISetting::~CDlgHDMISetting()
{
    delete ui;
}

void CDlgHDMISetting::setPortName(const QString &name)
{
    if (!name.isEmpty())
        ui->lblTitle->setText(tr("HDMI Analog digital audio select(") + name + QLatin1Char(')'));
}

void CDlgHDMISetting::loadAudioType()
{
    // A true answer checks Rbn_Simulate, the first option; anything else checks Rbn_Digital.
    if (CardOptions::firstOptionStored(ConfigKey::HdmiAudioType, m_nPort))
        ui->Rbn_Simulate->setChecked(true);
    else
        ui->Rbn_Digital->setChecked(true);
}

void CDlgHDMISetting::on_pushButton_clicked()
{
    CardOptions::sendChecked(ui->Rbn_Simulate, ui->Rbn_Digital, &CBaseHost::sendAudioA,
                             &CBaseHost::sendAudioD, m_nPort, ConfigKey::HdmiAudioType);
    close();
}

void CDlgHDMISetting::on_m_pBtnCloseDialog_clicked()
{
    close();
}
