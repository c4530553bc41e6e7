#pragma once
// The properties of one output port: port and name (either picks the output),
// resolution, switch type, card type, temperature and firmware versions.
// Built on the opener's stack for one exec(). Opening sends nothing; the
// operator's choice of format on a multi-format card, of VGA or YUV on a VGA
// or YUV card, and Yes (the resolution, read back) send their commands.

#include "matrix/cbasedlgproperty.h"

class QComboBox;
class QLabel;

class CDlgOutputProperty : public CBaseDlgProperty
{
    Q_OBJECT
public:
    CDlgOutputProperty(int port, QWidget *parent = nullptr);

public slots:
    void sl_Ok() override;
    void sl_ChangePortOutIndex(int PortOutIndex);
    void sl_ChangeNameIndex(int PortOutIndex);
    void sl_ChangeCardTypeIndex(int CardTypeIndex);
    void sl_ChangeSwitchModeIndex(int CardTypeIndex);

private:
    void initUi();
    void loadOutput();
    void fillCardTypeList(int cardType);
    void fillResolutionList(int cardType);

    int m_nPort = 0;
    QComboBox *m_pComboCardType = nullptr;
    int m_nCardType = 0;
    QLabel *m_pLabelSwitchType = nullptr;
    QComboBox *m_pComboSwitchType = nullptr;
};
