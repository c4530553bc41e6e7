#pragma once
// Advanced screen timing: the horizontal and vertical timing of a screen
// and its refresh rate; Reset puts the defaults back. Nothing opens it yet.

#include "app/cframelessdialog.h"

namespace Ui {
class CDlgAdvancedResolutionSetting;
}

class CDlgAdvancedResolutionSetting : public CFramelessDialog
{
    Q_OBJECT
public:
    explicit CDlgAdvancedResolutionSetting(QWidget *parent = nullptr);
    ~CDlgAdvancedResolutionSetting() override;

private slots:
    void on_btnCancel_clicked();
    void on_btnRestore_clicked();
    void on_btnOK_clicked();

private:
    Ui::CDlgAdvancedResolutionSetting *ui;
};
