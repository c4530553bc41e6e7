#pragma once
// Progress of writing one plan: a single bar. The plan trees emit the dialog's
// signals; the dialog connects them to its own slots.

#include <QDialog>

namespace Ui {
class CDlgProgress;
}

class CDlgProgress : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgProgress(QWidget *parent = nullptr);
    ~CDlgProgress() override;

signals:
    void si_SetProgressValue(int nvalue);
    void si_SetTotalProgressValue(int nvalue);

public slots:
    // Lets events run for 5 ms (so the bar repaints between the writer's
    // steps), then sets the bar's value.
    void sl_SetProgressValue(int nvalue);
    // Sets the bar's range to 0 .. nRange.
    void sl_SetTotalProgressValue(int nRange);

private:
    Ui::CDlgProgress *ui;
};
