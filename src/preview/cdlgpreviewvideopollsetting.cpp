#include "preview/cdlgpreviewvideopollsetting.h"

#include "ui_cdlgpreviewvideopollsetting.h"

#include "app/cdlginputormessage.h"
#include "app/globals.h"
#include "mainwindow/widget.h"
#include "preview/cvideopreviewwidget.h"
#include "preview/cvideopreviewwidgetmgr.h"

#include <QEvent>
#include <QStringList>
#include <QTableWidgetItem>
#include <QTimer>

CDlgPreviewVideoPollSetting::CDlgPreviewVideoPollSetting(QWidget *parent)
    : CFramelessDialog(parent), ui(new Ui::CDlgPreviewVideoPollSetting)
{
    ui->setupUi(this);
    applyFramelessWindow(Qt::Tool);
    applyDialogLook(ui->widget, ui->frame, ui->m_pBtnCloseDlg);
    applyButtonLook({ui->m_pBtnBeginOrStop, ui->m_pBtnClose});
    connect(ui->m_pBtnClose, &QAbstractButton::clicked, this, &QWidget::close);

    QTableWidget *table = ui->m_pTabWidget;
    table->setColumnWidth(0, kColumnWidth);
    table->setColumnWidth(1, kColumnWidth);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setAlternatingRowColors(true);
    table->setEditTriggers(QAbstractItemView::DoubleClicked);

    // The timer is parented to the dialog, so it is deleted with it.
    m_pollTimer = new QTimer(this);
    connect(m_pollTimer, &QTimer::timeout, this, &CDlgPreviewVideoPollSetting::sl_RegularRoundTour);
}

CDlgPreviewVideoPollSetting::~CDlgPreviewVideoPollSetting()
{
    delete ui;
}

void CDlgPreviewVideoPollSetting::fillPageTable()
{
    const QList<CVideoPreviewWidgetMgr::Page> pages = CVideoPreviewWidgetMgr::getInstance()->getPages();
    // sl_RegularRoundTour uses m_pageCount to detect the last page, so the table must be filled
    // before polling starts.
    m_pageCount = pages.size();
    QTableWidget *table = ui->m_pTabWidget;
    table->setRowCount(m_pageCount);
    for (int row = 0; row < m_pageCount; ++row) {
        QStringList ports;
        for (int port : pages.at(row))
            ports.append(QString::number(port));
        // Page IDs are shown counting from 1, while table rows and the manager's index count from
        // 0.
        table->setItem(row, 0, new QTableWidgetItem(QString::number(row + 1)));
        table->setItem(row, 1, new QTableWidgetItem(ports.join(QLatin1Char(','))));
    }
}

bool CDlgPreviewVideoPollSetting::isPolling() const
{
    return m_pollTimer->isActive();
}

int CDlgPreviewVideoPollSetting::pollIntervalMs() const
{
    return m_pollTimer->interval();
}

void CDlgPreviewVideoPollSetting::tell(const QString &title, const QString &text)
{
    CDlgInputOrMessage box(CDlgInputOrMessage::Information, title, text, QString(), this);
    box.exec();
}

void CDlgPreviewVideoPollSetting::on_m_pBtnBeginOrStop_clicked()
{
    if (isPolling()) {
        stopPolling();
        return;
    }
    if (!g_bConnected) {
        tell(tr("Warning"), tr("No connection to the host device to refresh!Please connect host devices."));
        return;
    }
    // For example, 1 minute and 30 seconds gives 90, and the timer then fires every 90000 ms.
    const int seconds = ui->m_pSpinMinute->value() * 60 + ui->m_pSpinSecond->value();
    // With fewer than two pages there is nothing to cycle.
    if (ui->m_pTabWidget->rowCount() < 2) {
        tell(tr("Information"), tr("The input card number must be greater than 1."));
    } else if (seconds >= kShortestIntervalS) {
        m_pollTimer->start(seconds * 1000);
        ui->m_pBtnBeginOrStop->setText(tr("Stop"));
        ui->m_pTabWidget->setEnabled(false);
        ui->m_pSpinMinute->setEnabled(false);
        ui->m_pSpinSecond->setEnabled(false);
    } else {
        tell(tr("Information"), tr("Round tour for at least 2 seconds!"));
    }
}

void CDlgPreviewVideoPollSetting::stopPolling()
{
    m_pollTimer->stop();
    ui->m_pBtnBeginOrStop->setText(tr("Start"));
    ui->m_pTabWidget->setEnabled(true);
    ui->m_pSpinMinute->setEnabled(true);
    ui->m_pSpinSecond->setEnabled(true);
}

void CDlgPreviewVideoPollSetting::sl_RegularRoundTour()
{
    if (!g_bConnected) {
        // Stopped before the warning, so no further step stacks a second one.
        m_pollTimer->stop();
        tell(tr("Warning"),
             tr("Disconnected with the host device, please check whether already connected devices!"));
        // stopPolling stops the timer again, which does no harm, and unlocks the table and spin
        // boxes.
        stopPolling();
        return;
    }
    CVideoPreviewWidgetMgr *mgr = CVideoPreviewWidgetMgr::getInstance();
    CVideoPreviewWidget *panel = g_pWidget ? g_pWidget->getVideoPreviewWidget() : nullptr;
    if (!panel)
        return;
    // With 3 pages the last index is 2, and from there the tour goes back to the first page.
    if (mgr->getCurrentIndex() == m_pageCount - 1) {
        // Back to the first page through the page before it.
        mgr->setCurrentPage(1);
        panel->sl_lastPage();
    } else {
        panel->sl_nextPage();
    }
    // The row that matches the page now shown is selected, since rows and page indexes both count
    // from 0.
    ui->m_pTabWidget->selectRow(mgr->getCurrentIndex());
}

void CDlgPreviewVideoPollSetting::retranslate()
{
    ui->lblTitle->setText(tr("Video poll setting"));
    ui->lblPollTime->setText(tr("Poll time interval："));
    ui->lblMinute->setText(tr("Minute:"));
    ui->m_pTabWidget->horizontalHeaderItem(0)->setText(tr("Video page ID"));
    ui->m_pTabWidget->horizontalHeaderItem(1)->setText(tr("Input port"));
    // The button text follows the timer, so a language change during polling still shows "Stop".
    ui->m_pBtnBeginOrStop->setText(isPolling() ? tr("Stop") : tr("Start"));
    ui->m_pBtnClose->setText(tr("Close"));
}

void CDlgPreviewVideoPollSetting::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    CFramelessDialog::changeEvent(event);
}
