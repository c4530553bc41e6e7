#pragma once
// The function-extension dialog: the table of the programs in the folder
// "Exe" of the program folder, each started by its "Apply" cell.

#include "app/cframelessdialog.h"

namespace Ui {
class CDlgFunctionExtend;
}

class CDlgFunctionExtend : public CFramelessDialog
{
    Q_OBJECT
public:
    explicit CDlgFunctionExtend(QWidget *parent = nullptr);
    ~CDlgFunctionExtend() override;

private:
    Ui::CDlgFunctionExtend *ui;
};
