/*
 * Follows a project open on two bars, the current part and the whole open: the opening code emits
 * the dialog's signals, and the dialog's own slots set each bar's range to 0 .. nRange or hand the
 * value and the bar to that bar's pace.
 */
#include "app/cdlgopenpjtprogress.h"

#include "ui_cdlgopenpjtprogress.h"

#include "app/cframelessdialog.h"

CDlgOpenPjtProgress::CDlgOpenPjtProgress(QWidget *parent)
    : QDialog(parent),
      ui(new Ui::CDlgOpenPjtProgress)
{
    ui->setupUi(this);
    setWindowOpacity(1);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    CFramelessDialog::applyCaptionLook(ui->lblTitle_2);

    // With Qt's default connection, an emit from the dialog's thread runs the slot at once, and an
    // emit from another thread is queued to the dialog's thread.
    connect(this, &CDlgOpenPjtProgress::si_OneProgressValue, this, &CDlgOpenPjtProgress::sl_OneProgressValue);
    connect(this, &CDlgOpenPjtProgress::si_OneProgressRange, this, &CDlgOpenPjtProgress::sl_OneProgressRange);
    connect(this, &CDlgOpenPjtProgress::si_TotalProgressValue, this, &CDlgOpenPjtProgress::sl_TotalProgressValue);
    connect(this, &CDlgOpenPjtProgress::si_TotalProgressRange, this, &CDlgOpenPjtProgress::sl_TotalProgressRange);
}

CDlgOpenPjtProgress::~CDlgOpenPjtProgress()
{
    delete ui;
}

void CDlgOpenPjtProgress::sl_OneProgressValue(int nvalue)
{
    m_onePace.setValue(ui->m_OneProgress, nvalue);
}

void CDlgOpenPjtProgress::sl_OneProgressRange(int nRange)
{
    ui->m_OneProgress->setRange(0, nRange);
}

void CDlgOpenPjtProgress::sl_TotalProgressValue(int nvalue)
{
    m_totalPace.setValue(ui->m_TotalProgress, nvalue);
}

void CDlgOpenPjtProgress::sl_TotalProgressRange(int nRange)
{
    ui->m_TotalProgress->setRange(0, nRange);
}
