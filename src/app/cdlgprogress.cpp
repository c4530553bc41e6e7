/*
 * Shows the progress of writing one plan on a single bar, which the dialog's own signals set
 * through its slots.
 */
#include "app/cdlgprogress.h"

#include "app/cframelessdialog.h"
#include "app/eventwait.h"

#include "ui_cdlgprogress.h"

CDlgProgress::CDlgProgress(QWidget *parent)
    : QDialog(parent),
      ui(new Ui::CDlgProgress)
{
    ui->setupUi(this);
    setWindowOpacity(1);
    setAttribute(Qt::WA_TranslucentBackground);
    // Replaces the flags outright rather than adding to them, so the dialog becomes a frameless
    // tool window.
    setWindowFlags(Qt::FramelessWindowHint | Qt::Tool);
    CFramelessDialog::applyCaptionLook(ui->m_pLabTitle);

    connect(this, &CDlgProgress::si_SetProgressValue, this, &CDlgProgress::sl_SetProgressValue);
    connect(this, &CDlgProgress::si_SetTotalProgressValue, this, &CDlgProgress::sl_SetTotalProgressValue);
}

CDlgProgress::~CDlgProgress()
{
    // The form created with new in the constructor belongs to the dialog alone and is freed here.
    delete ui;
}

void CDlgProgress::sl_SetProgressValue(int nvalue)
{
    waitKeepingEvents(5);
    ui->m_pProgress->setValue(nvalue);
}

void CDlgProgress::sl_SetTotalProgressValue(int nRange)
{
    ui->m_pProgress->setRange(0, nRange);
}
