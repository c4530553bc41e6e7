#pragma once
// Progress of a project open: one bar for the current part, one for the whole
// open. The opening code (and the registries it empties) emits the dialog's
// signals; the dialog connects them to its own slots.

#include "app/progressbarpace.h"

#include <QDialog>

namespace Ui {
class CDlgOpenPjtProgress;
}

class CDlgOpenPjtProgress : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgOpenPjtProgress(QWidget *parent = nullptr);
    ~CDlgOpenPjtProgress() override;

signals:
    void si_OneProgressValue(int nvalue);
    void si_TotalProgressValue(int nvalue);
    void si_TotalProgressRange(int nRange);
    void si_OneProgressRange(int nRange);

public slots:
    void sl_OneProgressValue(int nvalue);
    void sl_OneProgressRange(int nRange);
    void sl_TotalProgressValue(int nvalue);
    void sl_TotalProgressRange(int nRange);

private:
    Ui::CDlgOpenPjtProgress *ui;
    CProgressBarPace m_onePace;
    CProgressBarPace m_totalPace;
};
