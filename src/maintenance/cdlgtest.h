#pragma once
// Test window: colour swatches and a background setting. Nothing opens it yet.

#include "app/cframelessdialog.h"

namespace Ui {
class CDlgTest;
}

class CDlgTest : public CFramelessDialog
{
    Q_OBJECT
public:
    explicit CDlgTest(QWidget *parent = nullptr);
    ~CDlgTest() override;

private slots:
    void on_btnCancel_clicked();

private:
    Ui::CDlgTest *ui;
};
