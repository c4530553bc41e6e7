#pragma once
// Table of screens and the matrix outputs that feed them. Nothing opens it yet.

#include "app/cframelessdialog.h"

namespace Ui {
class CDlgSMOutputChannel;
}

class CDlgSMOutputChannel : public CFramelessDialog
{
    Q_OBJECT
public:
    explicit CDlgSMOutputChannel(QWidget *parent = nullptr);
    ~CDlgSMOutputChannel() override;

private slots:
    void on_btnCancel_clicked();

private:
    Ui::CDlgSMOutputChannel *ui;
};
