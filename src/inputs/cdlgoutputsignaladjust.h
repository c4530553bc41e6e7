#pragma once
// Live picture adjustment of one output port (the matrix view's menu opens
// it): selects the port with "SetVGAOut%1." on opening, titled tr("[OUT]") +
// the output's name. OK stores the seven values in the output's record and
// marks the outputs of the project modified. Position and size are not
// adjustable on an output.

#include "inputs/csignaladjustbase.h"

namespace Ui {
class CDlgOutputSignalAdjust;
}

class CDataMatrixOutput;

class CDlgOutputSignalAdjust : public CSignalAdjustBase
{
    Q_OBJECT
public:
    // The dialog of the output with this port; without such an output it
    // selects nothing, shows zeros and OK only closes it.
    explicit CDlgOutputSignalAdjust(int port, QWidget *parent = nullptr);
    ~CDlgOutputSignalAdjust() override;

    // Enables the picture, colour and volume groups the card of this type
    // has; the position and size groups stay disabled.
    void enableControlsByCardType(int cardType);

    // The menu entry: the dialog of the output with this port, enabled by its
    // card type, run modally and destroyed. Nothing without such an output.
    static void openForPort(int port, QWidget *parent);

protected:
    void markModified() override;

private slots:
    void on_m_pBtnAutoConfig_clicked() { sendAutoConfig(); }

private:
    Ui::CDlgOutputSignalAdjust *ui;
    CDataMatrixOutput *m_pOutput = nullptr;
};
