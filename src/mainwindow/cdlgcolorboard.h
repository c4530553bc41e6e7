#pragma once
// The colour picker of the settings dialogs: a frameless, draggable modal
// dialog around the toolkit's colour dialog, with its own "Ok" and "Cancel".
// Built on the caller's stack: setColor() with the colour in use, exec(),
// and on 1 getColor(). The stored colour is always opaque and changes only
// when the operator accepts.

#include "app/cframelessdialog.h"

#include <QColor>

namespace Ui {
class CDlgColorBoard;
}

class CDlgColor;
class QVBoxLayout;

class CDlgColorBoard : public CFramelessDialog
{
    Q_OBJECT
public:
    explicit CDlgColorBoard(QWidget *parent = nullptr);
    ~CDlgColorBoard() override;

    void setColor(int red, int green, int blue);
    void setColor(const QColor &color);
    void getColor(int &red, int &green, int &blue) const;
    QColor getColor() const;

    // The embedded colour dialog (for the board's callers and tests).
    CDlgColor *colorDialog() const { return m_pDlgColor; }

private slots:
    void sl_Accept();
    void on_btnNetMonitorOK_clicked();
    void on_btnNetMonitorCancel_clicked();

private:
    Ui::CDlgColorBoard *ui;
    CDlgColor *m_pDlgColor = nullptr;
    QVBoxLayout *m_pLayout = nullptr;
    int m_nRed = 255;
    int m_nGreen = 255;
    int m_nBlue = 255;
};
