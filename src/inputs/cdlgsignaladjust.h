#pragma once
// Live picture adjustment of one input port (the input tree's menu opens it):
// selects the port with "SetVGAIn%1." on opening, titled "[IN]" + the
// input's name. OK stores the seven values in the input's record and marks
// the inputs of the project modified.

#include "inputs/csignaladjustbase.h"

namespace Ui {
class CDlgSignalAdjust;
}

class CDataInput;

class CDlgSignalAdjust : public CSignalAdjustBase
{
    Q_OBJECT
public:
    // The dialog of the input with this port; without such an input it
    // selects nothing, shows zeros and OK only closes it.
    explicit CDlgSignalAdjust(int port, QWidget *parent = nullptr);
    ~CDlgSignalAdjust() override;

    // Enables the picture, colour and volume groups and the auto-adjust
    // button the card of this type has.
    void enableControlsByCardType(int cardType);

    // The menu entry: the dialog of the input with this port, enabled by its
    // card type, run modally and destroyed. Nothing without such an input.
    static void openForPort(int port, QWidget *parent);

protected:
    void markModified() override;

private slots:
    void on_btnAutoAdjust_clicked() { sendAutoConfig(); }

private:
    Ui::CDlgSignalAdjust *ui;
    CDataInput *m_pInput = nullptr;
};
