/*
 * Sets the same two-way choice as the HDBaseT dialog for an HD card port, with Rbn_PhenixHead as
 * the first option and Rbn_Net as the second. setPortName both titles the dialog and records the
 * side, and on OK the side picks the input or the output command pair.
 */
#include "inputs/cdlghdcardsetting.h"

#include "inputs/cardoptions.h"
#include "link/cbasehost.h"
#include "ui_cdlghdcardsetting.h"

CDlgHDCardSetting::CDlgHDCardSetting(QWidget *parent)
    : CFramelessDialog(parent), ui(new Ui::CDlgHDCardSetting)
{
    ui->setupUi(this);
    applyFramelessWindow(Qt::Tool);
    applyDialogLook(ui->widget, ui->frame, ui->m_pBtnCloseDialog);
    applyButtonLook({ui->pushButton});
}

CDlgHDCardSetting::~CDlgHDCardSetting()
{
    delete ui;
}

void CDlgHDCardSetting::setPortName(const QString &name, bool outputPort)
{
    if (name.isEmpty())
        return;
    m_bOutputPort = outputPort;
    ui->lblTitle->setText(tr("HD") + (outputPort ? tr("Output Card") : tr("Input Card"))
                          + tr("Infrared Serial Select(") + name + QLatin1Char(')'));
}

void CDlgHDCardSetting::on_pushButton_clicked()
{
    // An empty key is passed, so no Config key is named for the choice.
    if (m_bOutputPort)
        CardOptions::sendChecked(ui->Rbn_PhenixHead, ui->Rbn_Net, &CBaseHost::sendAudioAOut,
                                 &CBaseHost::sendAudioDOut, m_nPort, QString());
    else
        CardOptions::sendChecked(ui->Rbn_PhenixHead, ui->Rbn_Net, &CBaseHost::sendAudioA,
                                 &CBaseHost::sendAudioD, m_nPort, QString());
    close();
}

void CDlgHDCardSetting::on_m_pBtnCloseDialog_clicked()
{
    close();
}
