#pragma once
// The properties of one input port: port and name (either picks the input),
// resolution, switch type, card type, temperature and firmware versions.
// Built on the opener's stack for one exec(). Opening sends nothing; the
// operator's card-type and switch-type choices of a multi-format card, and
// Yes for a VGA, YUV or CV card (the resolution), send their commands.

#include "matrix/cbasedlgproperty.h"

class QComboBox;
class QLabel;

class CDlgInPropery : public CBaseDlgProperty
{
    Q_OBJECT
public:
    CDlgInPropery(int port, QWidget *parent = nullptr);

public slots:
    void sl_Ok() override;
    void sl_ChangeNameIndex(int index);
    void sl_ChangePortInIndex(int index);
    void sl_ChangeCardTypeIndex(int index);
    void sl_ChangeSwitchModeIndex(int CardTypeIndex);

private:
    void initUi(int port);
    void fillPortLists(int port);
    void fillResolutionList();
    void fillCardTypeList(int cardType);

    int m_nPort = 0;
    QComboBox *m_pComboCardType = nullptr;
    int m_nCardType = 0;
    QLabel *m_pLabelSwitchType = nullptr;
    QComboBox *m_pComboSwitchType = nullptr;
};
