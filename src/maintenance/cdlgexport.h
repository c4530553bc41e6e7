#pragma once
// Choice of the data to back up (plan data; the per-machine processor data
// is not offered). Nothing opens it yet.

#include "maintenance/cframelesstooldialog.h"

namespace Ui {
class CDlgExport;
}

class CDlgExport : public CFramelessToolDialog
{
    Q_OBJECT
public:
    explicit CDlgExport(QWidget *parent = nullptr);
    ~CDlgExport() override;

private slots:
    void on_btnCancel_clicked();

private:
    Ui::CDlgExport *ui;
};
