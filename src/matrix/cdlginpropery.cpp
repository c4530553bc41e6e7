/*
 * Shows one input port's properties and sends the operator's changes to the device. The
 * constructor builds the extra switch-type and card-type rows, then fills and selects every list
 * from the input records. It connects the combo signals only after that, so loading never reaches
 * a slot that sends. The port and name lists share indexes: choosing either moves the other
 * through sl_ChangePortInIndex, which reloads the card types, resolution and readings of the newly
 * chosen input.
 */
#include "matrix/cdlginpropery.h"

#include "app/cdatainput.h"
#include "app/cprojectmodified.h"
#include "app/ctreewidgetsignalmgr.h"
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

namespace {
namespace cdlginpropery {
// The device's words for the switch types, whatever the catalogue shows.
const char *const kSwitchTypes[] = {QT_TRANSLATE_NOOP("CDlgInPropery", "Auto"),
                                    QT_TRANSLATE_NOOP("CDlgInPropery", "Manual")};
} // namespace cdlginpropery
} // namespace

CDlgInPropery::CDlgInPropery(int port, QWidget *parent) : CBaseDlgProperty(parent)
{
    initFramelessStyle();
    initUi(port);
    // Also when initUi stopped early, so the skin is never left unplaced.
    layoutTitleBar();
    m_nPort = port;
    // Connected after initUi has set every index, so opening sends nothing.
    connect(m_pComboPort, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CDlgInPropery::sl_ChangePortInIndex);
    connect(m_pComboName, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CDlgInPropery::sl_ChangeNameIndex);
    // A port of 0 or less skips initUi's body, so these two combos are never made and stay null.
    if (m_pComboCardType) {
        connect(m_pComboCardType, qOverload<int>(&QComboBox::currentIndexChanged), this,
                &CDlgInPropery::sl_ChangeCardTypeIndex);
        connect(m_pComboSwitchType, qOverload<int>(&QComboBox::currentIndexChanged), this,
                &CDlgInPropery::sl_ChangeSwitchModeIndex);
    }
}

void CDlgInPropery::initUi(int port)
{
    if (port <= 0)
        return;
    m_pLabelName->setText(tr("Input source name"));
    m_pLabelSwitchType = new QLabel(tr("Switch Type:"));
    m_pComboSwitchType = new QComboBox;
    m_pComboSwitchType->setObjectName(QStringLiteral("m_pComboSwitchType"));
    // The combo shows translated words, while kSwitchTypes keeps the untranslated ones that
    // sl_ChangeSwitchModeIndex sends; the index links the two.
    for (const char *type : cdlginpropery::kSwitchTypes)
        m_pComboSwitchType->addItem(tr(type));
    m_pComboCardType = new QComboBox;
    m_pComboCardType->setObjectName(QStringLiteral("m_pComboCardType"));
    layoutPortRows(m_pLabelSwitchType, m_pComboSwitchType, m_pComboCardType);

    fillPortLists(port);
    fillResolutionList();
    const CDataInput *input = g_pTreeWidgetSignalMgr->getInputByPort(port);
    if (!input)
        return;

    // Manual switching is read from the FPGA version text, and only then can the card type be
    // chosen.
    const bool manual = input->fpgaVersion == QLatin1String("Manual");
    m_pComboSwitchType->setCurrentIndex(manual ? 1 : 0);
    m_pComboCardType->setEnabled(manual);
    fillCardTypeList(input->cardType);
    // A resolution missing from the fixed list is appended and selected, so the input's own value
    // is shown.
    if (!selectEntry(m_pComboResolution, input->resolution)) {
        m_pComboResolution->addItem(input->resolution);
        m_pComboResolution->setCurrentIndex(m_pComboResolution->count() - 1);
    }
    m_pComboResolution->setEnabled(PropertyLists::inputResolutionSettable(input->cardType));
    showPortValues(temperatureText(input->temperature), input->mcuVersion, input->fpgaVersion);
}

void CDlgInPropery::fillPortLists(int port)
{
    for (QTreeWidgetItem *item : qAsConst(g_pTreeWidgetSignalMgr->items)) {
        const CDataInput *input = g_pTreeWidgetSignalMgr->getInput(item);
        if (!input)
            continue;
        m_pComboPort->addItem(QString::number(input->port));
        m_pComboName->addItem(input->name);
    }
    const CDataInput *input = g_pTreeWidgetSignalMgr->getInputByPort(port);
    if (!input)
        return;
    m_nCardType = input->cardType;
    // Two inputs may share a name: the name follows the port's position.
    const int index = m_pComboPort->findText(QString::number(port));
    m_pComboPort->setCurrentIndex(index);
    m_pComboName->setCurrentIndex(index);
}

void CDlgInPropery::fillResolutionList()
{
    m_pComboResolution->addItems(PropertyLists::inputResolutions());
}

void CDlgInPropery::fillCardTypeList(int cardType)
{
    fillCardTypes(m_pComboCardType, PropertyLists::inputCardTypes(cardType), cardType);
}

void CDlgInPropery::sl_ChangeNameIndex(int index)
{
    // Not blocked: this raises the port combo's signal, and sl_ChangePortInIndex does the reload
    // and syncs the name back.
    m_pComboPort->setCurrentIndex(index);
}

void CDlgInPropery::sl_ChangePortInIndex(int index)
{
    {
        const QSignalBlocker blocker(m_pComboPort);
        m_pComboPort->setCurrentIndex(index);
    }
    m_nPort = m_pComboPort->currentText().toInt();
    const CDataInput *input = g_pTreeWidgetSignalMgr->getInputByPort(m_nPort);
    if (!input)
        return;
    {
        // Blocked so that sl_ChangeNameIndex does not set the port again.
        const QSignalBlocker blocker(m_pComboName);
        m_pComboName->setCurrentIndex(m_pComboPort->currentIndex());
    }
    m_nCardType = input->cardType;
    if (m_pComboCardType)
        fillCardTypeList(m_nCardType);
    {
        const QSignalBlocker blocker(m_pComboResolution);
        // If the new input's resolution is not listed, the selected entry is removed, and the
        // input's value is appended and selected in its place.
        if (!selectEntry(m_pComboResolution, input->resolution)) {
            m_pComboResolution->removeItem(m_pComboResolution->currentIndex());
            m_pComboResolution->addItem(input->resolution);
            m_pComboResolution->setCurrentIndex(m_pComboResolution->count() - 1);
        }
    }
    m_pComboResolution->setEnabled(false);
    showPortValues(temperatureText(input->temperature), input->mcuVersion, input->fpgaVersion);
}

void CDlgInPropery::sl_ChangeCardTypeIndex(int index)
{
    Q_UNUSED(index)
    if (!PropertyLists::inputCardTypeSwitchable(m_nCardType) || !mayChangeDevice() || !g_pBaseHost)
        return;
    // Example: port 3 with the card combo showing VGA sends "$3VGAIn!"; the text is the combo's
    // current, displayed text.
    g_pBaseHost->sendString(QStringLiteral("$%1%2In!").arg(m_nPort).arg(m_pComboCardType->currentText()));
}

void CDlgInPropery::sl_ChangeSwitchModeIndex(int CardTypeIndex)
{
    // Index 1 (Manual) enables the card type and index 0 (Auto) disables it, even when nothing is
    // sent.
    m_pComboCardType->setEnabled(CardTypeIndex != 0);
    if (!PropertyLists::inputCardTypeSwitchable(m_nCardType) || !mayChangeDevice() || !g_pBaseHost)
        return;
    // An index of -1 (no selection) or one past the table sends nothing; port 3 with Manual sends
    // "$3ManualIn!".
    if (CardTypeIndex < 0 || CardTypeIndex >= int(std::size(cdlginpropery::kSwitchTypes)))
        return;
    g_pBaseHost->sendString(
        QStringLiteral("$%1%2In!").arg(m_nPort).arg(QLatin1String(cdlginpropery::kSwitchTypes[CardTypeIndex])));
}

void CDlgInPropery::sl_Ok()
{
    // The port is read from the combo text. Inputs and walls are marked modified, the resolution
    // is set and then read back. The dialog closes whether or not anything was sent.
    if (PropertyLists::inputResolutionSettable(m_nCardType) && mayChangeDevice() && g_pBaseHost) {
        const int port = m_pComboPort->currentText().toInt();
        const QString resolution = m_pComboResolution->currentText();
        g_pProjectModified->inputsModified = true;
        g_pBaseHost->sendSetInResolution(uint(port), resolution);
        g_pProjectModified->wallsModified = true;
        g_pBaseHost->sendReadInResolution(uint(port));
    }
    close();
}
