#pragma once
// The function-extension dialog: the table of the programs in the folder
// "Exe" of the program folder, each started by its "Apply" cell.

#include "maintenance/cframelessdialog.h"

namespace Ui {
class CDlgFunctionExtend;
}

class CDlgFunctionExtend : public CFramelessDialog
{
    Q_OBJECT
public:
    explicit CDlgFunctionExtend(QWidget *parent = nullptr);
    ~CDlgFunctionExtend() override;

public slots:
    void sl_Close();

private:
    Ui::CDlgFunctionExtend *ui;
};
