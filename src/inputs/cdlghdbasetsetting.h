#pragma once
// Where an HDBaseT card takes its infrared and serial control from: its
// phoenix connector or the network cable, for an input (m_nPortKind 0) or an
// output port (1). Built on the opener's stack: m_nPort, setPortName,
// m_nPortKind, loadInputType or loadOutputType, exec(). "Ok" sends the choice
// and remembers it in Config.ini; the close button does neither.

#include "app/cframelessdialog.h"

namespace Ui {
class CDlgHDBasetSetting;
}

class CDlgHDBasetSetting : public CFramelessDialog
{
    Q_OBJECT
public:
    explicit CDlgHDBasetSetting(QWidget *parent = nullptr);
    ~CDlgHDBasetSetting() override;

    // An empty name keeps the form's title.
    void setPortName(const QString &name);
    // Check the option stored for m_nPort's input or output side.
    void loadInputType();
    void loadOutputType();

    int m_nPort = 0;
    int m_nPortKind = 0;   // 0 input port, 1 output port

private slots:
    void on_btnOK_clicked();
    void on_m_pBtnCloseDialog_clicked();

private:
    void loadType(const QString &keyFormat);

    Ui::CDlgHDBasetSetting *ui;
};
