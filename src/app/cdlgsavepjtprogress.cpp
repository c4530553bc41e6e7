/*
 * Follows a project save on two bars, the current part and the whole save: the saving code emits
 * the dialog's signals, and the dialog's own slots set each bar's range to 0 .. nRange or hand the
 * value and the bar to that bar's pace.
 */
#include "app/cdlgsavepjtprogress.h"

#include "ui_cdlgsavepjtprogress.h"

#include "app/cframelessdialog.h"

CDlgSavePjtProgress::CDlgSavePjtProgress(QWidget *parent)
    : QDialog(parent),
      ui(new Ui::CDlgSavePjtProgress)
{
    ui->setupUi(this);
    setWindowOpacity(1);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    CFramelessDialog::applyCaptionLook(ui->lblTitle_2);

    // With Qt's default connection, these slots run at once for an emit from the dialog's thread
    // and are queued to that thread for an emit from any other thread.
    connect(this, &CDlgSavePjtProgress::si_OneProgressValue, this, &CDlgSavePjtProgress::sl_OneProgressValue);
    connect(this, &CDlgSavePjtProgress::si_OneProgressRange, this, &CDlgSavePjtProgress::sl_OneProgressRange);
    connect(this, &CDlgSavePjtProgress::si_TotalProgressValue, this, &CDlgSavePjtProgress::sl_TotalProgressValue);
    connect(this, &CDlgSavePjtProgress::si_TotalProgressRange, this, &CDlgSavePjtProgress::sl_TotalProgressRange);
}

CDlgSavePjtProgress::~CDlgSavePjtProgress()
{
    delete ui;
}

void CDlgSavePjtProgress::sl_OneProgressValue(int nvalue)
{
    m_onePace.setValue(ui->m_OneProgress, nvalue);
}

void CDlgSavePjtProgress::sl_OneProgressRange(int nRange)
{
    ui->m_OneProgress->setRange(0, nRange);
}

void CDlgSavePjtProgress::sl_TotalProgressValue(int nvalue)
{
    m_totalPace.setValue(ui->m_TotalProgress, nvalue);
}

void CDlgSavePjtProgress::sl_TotalProgressRange(int nRange)
{
    ui->m_TotalProgress->setRange(0, nRange);
}
