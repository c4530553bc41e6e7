#pragma once
// Analog or digital (embedded) audio of an HDMI input card. Built on the
// opener's stack: m_nPort, setPortName, loadAudioType, exec(). "Ok" sends the
// choice and remembers it in Config.ini; the close button does neither.

#include "app/cframelessdialog.h"

namespace Ui {
class CDlgHDMISetting;
}

class CDlgHDMISetting : public CFramelessDialog
{
    Q_OBJECT
public:
    explicit CDlgHDMISetting(QWidget *parent = nullptr);
    ~CDlgHDMISetting() override;

    // An empty name keeps the form's title.
    void setPortName(const QString &name);
    // Checks the option stored for m_nPort (the first when none is stored).
    void loadAudioType();

    int m_nPort = 0;

private slots:
    void on_pushButton_clicked();
    void on_m_pBtnCloseDialog_clicked();

private:
    Ui::CDlgHDMISetting *ui;
};
