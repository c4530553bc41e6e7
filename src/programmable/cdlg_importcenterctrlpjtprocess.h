#pragma once
// The small progress window of a center-control project import. The bar runs
// from 10 to 100, so it shows empty until the import sets its first value.

#include "app/cframelessdialog.h"

class QProgressBar;

namespace Ui {
class CDlg_ImportCenterCtrlPjtProcess;
}

class CDlg_ImportCenterCtrlPjtProcess : public CFramelessDialog
{
    Q_OBJECT
public:
    explicit CDlg_ImportCenterCtrlPjtProcess(QWidget *parent = nullptr);
    ~CDlg_ImportCenterCtrlPjtProcess() override;

    QProgressBar *progressBar() const;
    void setTitle(const QString &title);

protected:
    void changeEvent(QEvent *event) override;

private:
    Ui::CDlg_ImportCenterCtrlPjtProcess *ui;
};
