#pragma once
// Progress of a project save: one bar for the current part, one for the whole
// save. The saving code emits the dialog's signals; the dialog connects them to
// its own slots.

#include "app/progressbarpace.h"

#include <QDialog>

namespace Ui {
class CDlgSavePjtProgress;
}

class CDlgSavePjtProgress : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgSavePjtProgress(QWidget *parent = nullptr);
    ~CDlgSavePjtProgress() override;

signals:
    void si_OneProgressValue(int nvalue);
    void si_OneProgressRange(int nRange);
    void si_TotalProgressValue(int nvalue);
    void si_TotalProgressRange(int nRange);

public slots:
    void sl_OneProgressValue(int nvalue);
    void sl_OneProgressRange(int nRange);
    void sl_TotalProgressValue(int nvalue);
    void sl_TotalProgressRange(int nRange);

private:
    Ui::CDlgSavePjtProgress *ui;
    CProgressBarPace m_onePace;
    CProgressBarPace m_totalPace;
};
