#pragma once
// The infrared-serial source of an HD card, input or output: like the
// HDBaseT dialog, without remembering the choice. Nothing in the program
// opens it yet.

#include "app/cframelessdialog.h"

namespace Ui {
class CDlgHDCardSetting;
}

class CDlgHDCardSetting : public CFramelessDialog
{
    Q_OBJECT
public:
    explicit CDlgHDCardSetting(QWidget *parent = nullptr);
    ~CDlgHDCardSetting() override;

    // An empty name changes nothing; otherwise the title names the port and
    // its side, and the side decides the commands.
    void setPortName(const QString &name, bool outputPort);

    int m_nPort = 0;

private slots:
    void on_m_pBtnCloseDialog_clicked();
    void on_pushButton_clicked();

private:
    Ui::CDlgHDCardSetting *ui;
    bool m_bOutputPort = false;
};
