#pragma once
// Turns the preview panel's pages by itself: the operator sets an interval
// in minutes and seconds and presses Start; every interval the next page is
// shown, and after the last page the first one. The main window builds one
// instance; the page table is filled by fillPageTable.

#include "app/cframelessdialog.h"

namespace Ui {
class CDlgPreviewVideoPollSetting;
}

class QTimer;

class CDlgPreviewVideoPollSetting : public CFramelessDialog
{
    Q_OBJECT
public:
    static constexpr int kColumnWidth = 125;
    // The shortest interval that polls, in seconds.
    static constexpr int kShortestIntervalS = 2;

    explicit CDlgPreviewVideoPollSetting(QWidget *parent = nullptr);
    ~CDlgPreviewVideoPollSetting() override;

    // One row per page of the page manager: its number from 1 and its
    // input ports joined by commas.
    void fillPageTable();
    bool isPolling() const;
    // The poll timer's interval in milliseconds (while polling).
    int pollIntervalMs() const;

public slots:
    void sl_RegularRoundTour();
    void on_m_pBtnBeginOrStop_clicked();

protected:
    void changeEvent(QEvent *event) override;

private:
    void stopPolling();
    void retranslate();
    void tell(const QString &title, const QString &text);

    Ui::CDlgPreviewVideoPollSetting *ui;
    QTimer *m_pollTimer = nullptr;
    int m_pageCount = 0;
};
