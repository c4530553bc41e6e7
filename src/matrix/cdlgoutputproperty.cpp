/*
 * Shows one output port's properties and sends the operator's changes. The constructor makes the
 * switch-type and card-type widgets, lays them out and loads the port, name, card-type and
 * resolution lists from the output records. It connects the signals last, so loading sends
 * nothing. Choosing a port or a name moves the other and reloads the card types and readings. Yes
 * sets the resolution and reads it back.
 */
#include "matrix/cdlgoutputproperty.h"

#include "app/cdatamatrixoutput.h"
#include "app/cdatamatrixoutputmgr.h"
#include "app/globals.h"
#include "link/cbasehost.h"
#include "matrix/propertylists.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

CDlgOutputProperty::CDlgOutputProperty(int port, QWidget *parent) : CBaseDlgProperty(parent)
{
    initFramelessStyle();
    // Set before loadOutput, which looks this port up.
    m_nPort = port;
    m_pLabelSwitchType = new QLabel(tr("Switch Type:"), this);
    m_pComboSwitchType = new QComboBox(this);
    m_pComboSwitchType->setObjectName(QStringLiteral("m_pComboSwitchType"));
    m_pComboSwitchType->addItem(tr("Manual"));
    m_pComboCardType = new QComboBox(this);
    m_pComboCardType->setObjectName(QStringLiteral("m_pComboCardType"));
    initUi();
    loadOutput();
    layoutTitleBar();
    connect(m_pComboCardType, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CDlgOutputProperty::sl_ChangeCardTypeIndex);
    connect(m_pComboSwitchType, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CDlgOutputProperty::sl_ChangeSwitchModeIndex);
    connect(m_pComboPort, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CDlgOutputProperty::sl_ChangePortOutIndex);
    connect(m_pComboName, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CDlgOutputProperty::sl_ChangeNameIndex);
}

void CDlgOutputProperty::initUi()
{
    layoutPortRows(m_pLabelSwitchType, m_pComboSwitchType, m_pComboCardType);
}

void CDlgOutputProperty::loadOutput()
{
    for (CItemMatrix *item : qAsConst(g_pDataMatrixOutputMgr->items)) {
        const CDataMatrixOutput *output = g_pDataMatrixOutputMgr->getOutput(item);
        if (!output)
            continue;
        m_pComboPort->addItem(QString::number(output->outputPort));
        m_pComboName->addItem(output->name);
    }
    const CDataMatrixOutput *output = g_pDataMatrixOutputMgr->getOutputByPort(m_nPort);
    if (!output)
        return;
    // Two outputs may share a name: the name follows the port's position.
    const int index = m_pComboPort->findText(QString::number(m_nPort));
    m_pComboPort->setCurrentIndex(index);
    m_pComboName->setCurrentIndex(index);
    m_nCardType = output->cardType;
    fillCardTypeList(m_nCardType);
    // The resolution list is filled once, for the opening port's card type; a later port switch
    // only selects in it.
    fillResolutionList(m_nCardType);
    selectEntry(m_pComboResolution, output->resolution);
    // Format 'g' with 6 digits: 36.5 shows as "36.5 ℃" and 36.0 as "36 ℃".
    showPortValues(tr("%1 ℃").arg(QString::number(double(output->temperature), 'g', 6)),
               output->mcuVersion, output->fpgaVersion);
}

void CDlgOutputProperty::fillCardTypeList(int cardType)
{
    fillCardTypes(m_pComboCardType, PropertyLists::outputCardTypes(cardType), cardType);
}

void CDlgOutputProperty::fillResolutionList(int cardType)
{
    m_pComboResolution->addItems(PropertyLists::outputResolutions(cardType));
    m_pComboResolution->setEnabled(cardType != 16);
}

void CDlgOutputProperty::sl_ChangeNameIndex(int PortOutIndex)
{
    // This raises the port combo's signal; sl_ChangePortOutIndex then reloads and syncs the name.
    m_pComboPort->setCurrentIndex(PortOutIndex);
}

void CDlgOutputProperty::sl_ChangePortOutIndex(int PortOutIndex)
{
    {
        const QSignalBlocker blocker(m_pComboPort);
        m_pComboPort->setCurrentIndex(PortOutIndex);
    }
    m_nPort = m_pComboPort->currentText().toInt();
    const CDataMatrixOutput *output = g_pDataMatrixOutputMgr->getOutputByPort(m_nPort);
    if (!output)
        return;
    {
        // Blocked so that sl_ChangeNameIndex does not set the port again.
        const QSignalBlocker blocker(m_pComboName);
        m_pComboName->setCurrentIndex(m_pComboPort->currentIndex());
    }
    m_nCardType = output->cardType;
    fillCardTypeList(m_nCardType);
    selectEntry(m_pComboResolution, output->resolution);
    showPortValues(temperatureText(output->temperature), output->mcuVersion, output->fpgaVersion);
}

void CDlgOutputProperty::sl_ChangeSwitchModeIndex(int CardTypeIndex)
{
    m_pComboCardType->setEnabled(CardTypeIndex != 0);
}

void CDlgOutputProperty::sl_ChangeCardTypeIndex(int CardTypeIndex)
{
    if (!mayChangeDevice() || !g_pBaseHost)
        return;
    const QString chosen = m_pComboCardType->currentText();
    // Multi-format cards get the text command: port 5 with VGA chosen sends "$5VGAOut!".
    if (PropertyLists::outputCardFormatSwitchable(m_nCardType)) {
        g_pBaseHost->sendString(QStringLiteral("$%1%2Out!").arg(m_nPort).arg(chosen));
        return;
    }
    if (!PropertyLists::outputSignalTypeSwitchable(m_nCardType))
        return;
    // Other switchable cards take only VGA or YUV. The combo index is sent as the signal type and
    // mapped to the stored card type code.
    if (chosen != QLatin1String("VGA") && chosen != QLatin1String("YUV"))
        return;
    g_pBaseHost->sendSetOutSignalType(uint(m_nPort), CardTypeIndex);
    CDataMatrixOutput *output = g_pDataMatrixOutputMgr->getOutputByPort(m_nPort);
    // A port with no record closes the dialog after the command has already gone out.
    if (!output) {
        close();
        return;
    }
    // The record follows the device at once; the project is not marked
    // modified for it.
    output->cardType = PropertyLists::signalTypeCode(CardTypeIndex);
}

void CDlgOutputProperty::sl_Ok()
{
    if (!mayChangeDevice()) {
        close();
        return;
    }
    const QString resolution = m_pComboResolution->currentText();
    // An empty resolution sends nothing and keeps the dialog open; without permission, the dialog
    // closes at once.
    if (resolution.isEmpty())
        return;
    if (g_pBaseHost) {
        g_pBaseHost->sendSetOutResolution(uint(m_nPort), resolution);
        g_pBaseHost->sendReadOutResolution(uint(m_nPort));
    }
    close();
}
