#pragma once
// The send settings of the programmable buttons: the send port (a network
// address and port, a serial port and baud rate, or none: the device link)
// and the data type (ASCII text or hexadecimal bytes). The settings live in
// the buttons dialog's memory only; Cancel resets them to their defaults.

#include "app/cframelessdialog.h"

#include <QString>

namespace Ui {
class CDlgProgrammableAdvancedSetting;
}

class CDlgProgrammableAdvancedSetting : public CFramelessDialog
{
    Q_OBJECT
public:
    explicit CDlgProgrammableAdvancedSetting(QWidget *parent = nullptr);
    ~CDlgProgrammableAdvancedSetting() override;

    // Stores the four values; the widgets keep what the operator last set.
    void setSettings(int portChoice, const QString &firstValue, const QString &secondValue, bool ascii);

    bool dataType() const { return m_bAscii; }         // true ASCII, false hexadecimal
    int portChoice() const { return m_nPortChoice; }   // 0 network, 1 serial, 2 none
    QString firstPortValue() const { return m_strFirst; }
    QString secondPortValue() const { return m_strSecond; }

public slots:
    void button_pressed();

private slots:
    void on_btnCloseDialog_clicked();
    void on_btnSelectNET_clicked();
    void on_btnSelectCOM_clicked();
    void on_btnCancel_clicked();
    void on_btnOK_clicked();

private:
    void showChoice(bool network);
    void fillSerialPorts();

    bool m_bAscii = true;
    int m_nPortChoice = 2;
    QString m_strFirst;
    QString m_strSecond;
    Ui::CDlgProgrammableAdvancedSetting *ui;
};
