#pragma once
// Copies the EDID of one output to an input the operator picks among the
// named usable inputs. Built on the opener's stack: setOutputPort,
// setInputPorts, exec(). Each OK sends one copy command and the dialog stays
// open; it closes by its close button or Escape.

#include "app/cframelessdialog.h"

#include <QList>

#include <functional>

namespace Ui {
class CDlgEDIDCopy;
}

class CDlgEDIDCopy : public CFramelessDialog
{
    Q_OBJECT
public:
    explicit CDlgEDIDCopy(QWidget *parent = nullptr);
    ~CDlgEDIDCopy() override;

    void setOutputPort(int port);
    // Lists the inputs that have a name in the input tree, in the given order.
    void setInputPorts(const QList<int> &ports);

    // Where the dialog reads an input's name: the main window's input tree
    // unless set (tests set their own).
    static void setInputNameSource(std::function<QString(int)> source);

private slots:
    void on_m_pBtnCloseDialog_clicked();
    void on_btnOK_clicked();

private:
    static std::function<QString(int)> &inputNameSource();

    Ui::CDlgEDIDCopy *ui;
    int m_nOutputPort = 0;
    QList<int> m_listInputPorts;
};
