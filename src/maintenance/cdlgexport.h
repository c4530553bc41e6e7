#pragma once
// Choice of the data to back up (plan data; the per-machine processor data
// is not offered). Nothing opens it yet.

#include "app/cframelessdialog.h"

namespace Ui {
class CDlgExport;
}

class CDlgExport : public CFramelessDialog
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
