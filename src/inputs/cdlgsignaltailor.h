#pragma once
// The form of clipping one input's picture by four margins. It shows the
// margins and can be moved; it sends and stores nothing, its buttons do
// nothing, and Escape closes it.

#include "app/cframelessdialog.h"

namespace Ui {
class CDlgSignalTailor;
}

class CDlgSignalTailor : public CFramelessDialog
{
    Q_OBJECT
public:
    explicit CDlgSignalTailor(QWidget *parent = nullptr);
    ~CDlgSignalTailor() override;

    void setInputPort(int port);

private:
    Ui::CDlgSignalTailor *ui;
    int m_nInputPort = 0;
};
