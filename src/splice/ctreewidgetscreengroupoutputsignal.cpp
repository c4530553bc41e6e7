/*
 * Lists the output ports under one top item and hands them to the wall tables. setPorts refills
 * the list, and addOutputItem puts a freed port back in port order. A double click stores the port
 * in m_nRememberedPort and asks the dialog's current table to take it; the table then emits
 * si_RemoveItem, which drops that remembered port from the list. A drag carries the port and the
 * item text in kMimeFormat, which the table's drop reads back. The context menu makes the clicked
 * item current, and its actions then send card-type or audio commands for that port through the
 * host link.
 */
#include "splice/ctreewidgetscreengroupoutputsignal.h"

#include "app/cdatamatrixoutput.h"
#include "app/cusableportmgr.h"
#include "app/globals.h"
#include "link/cbasehost.h"
#include "protocol/cprotocolcodec.h"
#include "splice/cdlgscreengroupsetting.h"
#include "splice/ctablewidgetscreengroup.h"

#include <QContextMenuEvent>
#include <QDataStream>
#include <QMenu>
#include <QMimeData>

#include <iterator>

// The table's dropEvent checks for this same string, and mimeTypes offers only this format.
const char CTreeWidgetScreenGroupOutputSignal::kMimeFormat[] =
    "int-QString/CTreeWidgetScreenGroupOutputSignal-OutputPort-Name";

namespace {
namespace ctreewidgetscreengroupoutputsignal {

// The splice output cards whose signal type the device switches.
constexpr int kFirstSwitchableCard = 58;   // M-HDMI-PJ
constexpr int kLastSwitchableCard = 63;    // M-AllCV-PJ

// The signal types of the card-type menu, as the device names them.
struct CardTypeAction
{
    const char *text;
    void (CTreeWidgetScreenGroupOutputSignal::*slot)();
};

// Each row pairs a menu text with the slot it triggers, and that slot passes the same text to
// switchCardType. Example: "DVI" on port 3 sends "$3PJDVIOut!".
const CardTypeAction kCardTypeActions[] = {
    {"HDMI", &CTreeWidgetScreenGroupOutputSignal::sl_switchToHDMI},
    {"DVI", &CTreeWidgetScreenGroupOutputSignal::sl_switchToDVI},
    {"VGA", &CTreeWidgetScreenGroupOutputSignal::sl_switchToVGA},
    {"YUV", &CTreeWidgetScreenGroupOutputSignal::sl_switchToYUV},
    {"CVYC", &CTreeWidgetScreenGroupOutputSignal::sl_switchToCVYC},
    {"AllCV", &CTreeWidgetScreenGroupOutputSignal::sl_switchToAllCV},
};

// Returns null when no port manager exists.
CDataMatrixOutput *outputRecord(int port)
{
    return g_pUsablePortMgr ? g_pUsablePortMgr->getOutputPort(port) : nullptr;
}

} // namespace ctreewidgetscreengroupoutputsignal
} // namespace

CTreeWidgetScreenGroupOutputSignal::CTreeWidgetScreenGroupOutputSignal(QWidget *parent)
    : QTreeWidget(parent)
{
    setDragEnabled(true);
    connect(this, &CTreeWidgetScreenGroupOutputSignal::si_AddOutputNumberItem, this,
            &CTreeWidgetScreenGroupOutputSignal::sl_AddOutputNumberItem);
    connect(this, &QTreeWidget::itemDoubleClicked, this,
            &CTreeWidgetScreenGroupOutputSignal::sl_ItemDoubleClicked);
    connect(this, &CTreeWidgetScreenGroupOutputSignal::si_RemoveItem, this,
            &CTreeWidgetScreenGroupOutputSignal::sl_RemoveItem);
}

QString CTreeWidgetScreenGroupOutputSignal::portText(int port)
{
    const CDataMatrixOutput *record = ctreewidgetscreengroupoutputsignal::outputRecord(port);
    const QString name = record ? CProtocolCodec::cardTypeName(record->cardType)
                                : QStringLiteral("Unknow");
    // portOfText reads the number back from this text, so the port must stay before the first
    // dash.
    return tr("%1-%2").arg(port).arg(name);
}

QTreeWidgetItem *CTreeWidgetScreenGroupOutputSignal::topItem()
{
    // Created on demand so setPorts and addOutputItem also work on an empty tree.
    if (topLevelItemCount() == 0)
        addTopLevelItem(new QTreeWidgetItem(QStringList(tr("Output channel list"))));
    return topLevelItem(0);
}

void CTreeWidgetScreenGroupOutputSignal::setPorts(const QList<int> &ports)
{
    QTreeWidgetItem *top = topItem();
    // takeChildren detaches the old items and qDeleteAll frees them.
    qDeleteAll(top->takeChildren());
    // A remembered port may not be listed after a refill, so it is cleared.
    m_nRememberedPort = 0;
    for (int port : ports)
        top->addChild(new QTreeWidgetItem(QStringList(portText(port))));
    top->setExpanded(true);
}

QList<int> CTreeWidgetScreenGroupOutputSignal::listedPorts() const
{
    QList<int> ports;
    // This const method does not create the top item; with none, no ports are listed.
    if (topLevelItemCount() == 0)
        return ports;
    const QTreeWidgetItem *top = topLevelItem(0);
    for (int i = 0; i < top->childCount(); ++i)
        ports.append(CTableWidgetScreenGroup::portOfText(top->child(i)->text(0)));
    return ports;
}

void CTreeWidgetScreenGroupOutputSignal::addOutputItem(int nOutputNumber)
{
    if (nOutputNumber <= 0)
        return;
    QTreeWidgetItem *top = topItem();
    auto *item = new QTreeWidgetItem(QStringList(portText(nOutputNumber)));
    for (int i = 0; i < top->childCount(); ++i) {
        // Example: with the list 2, 5, 9 and freed port 7, child 9 is the first above 7, so 7 goes
        // in at index 2. A port above all of them goes last. Duplicates are not checked.
        if (CTableWidgetScreenGroup::portOfText(top->child(i)->text(0)) > nOutputNumber) {
            top->insertChild(i, item);
            return;
        }
    }
    top->addChild(item);
}

void CTreeWidgetScreenGroupOutputSignal::sl_AddOutputNumberItem(int nOutputNumber)
{
    addOutputItem(nOutputNumber);
}

void CTreeWidgetScreenGroupOutputSignal::sl_ItemDoubleClicked(QTreeWidgetItem *Item, int nColumn)
{
    if (!Item || !Item->parent())
        return;   // the top item
    if (Item->text(nColumn) == tr("Output channel list") || !CDlgScreenGroupSetting::isSettingUser())
        return;
    const int port = CTableWidgetScreenGroup::portOfText(Item->text(0));
    if (port <= 0 || !m_pDialog)
        return;
    // The port is stored before the emit. The table's mapping then emits si_RemoveItem through a
    // direct connection, which removes this port from the list.
    m_nRememberedPort = port;
    if (CTableWidgetScreenGroup *table = m_pDialog->currentTable())
        emit table->si_ChangeTableItemText(port);
}

void CTreeWidgetScreenGroupOutputSignal::sl_RemoveItem()
{
    if (m_nRememberedPort <= 0 || topLevelItemCount() == 0)
        return;
    QTreeWidgetItem *top = topLevelItem(0);
    for (int i = 0; i < top->childCount(); ++i) {
        if (CTableWidgetScreenGroup::portOfText(top->child(i)->text(0)) == m_nRememberedPort) {
            // takeChild detaches the item and delete frees it; only the first match is removed.
            delete top->takeChild(i);
            break;
        }
    }
    // Cleared even when no child matched, so an old port never removes a later item.
    m_nRememberedPort = 0;
}

void CTreeWidgetScreenGroupOutputSignal::sl_switchToHDMI() { switchCardType("HDMI"); }
void CTreeWidgetScreenGroupOutputSignal::sl_switchToDVI() { switchCardType("DVI"); }
void CTreeWidgetScreenGroupOutputSignal::sl_switchToVGA() { switchCardType("VGA"); }
void CTreeWidgetScreenGroupOutputSignal::sl_switchToYUV() { switchCardType("YUV"); }
void CTreeWidgetScreenGroupOutputSignal::sl_switchToCVYC() { switchCardType("CVYC"); }
void CTreeWidgetScreenGroupOutputSignal::sl_switchToAllCV() { switchCardType("AllCV"); }

void CTreeWidgetScreenGroupOutputSignal::sl_audioOn()
{
    setAudio(true);
}

void CTreeWidgetScreenGroupOutputSignal::sl_audioOff()
{
    setAudio(false);
}

int CTreeWidgetScreenGroupOutputSignal::currentPort() const
{
    const QTreeWidgetItem *item = currentItem();
    if (!item || !item->parent())
        return 0;
    return CTableWidgetScreenGroup::portOfText(item->text(0));
}

// The card keeps its type here until the device's ports are scanned again.
void CTreeWidgetScreenGroupOutputSignal::switchCardType(const char *type)
{
    const int port = currentPort();
    if (port <= 0 || !CDlgScreenGroupSetting::isSettingUser() || !g_pBaseHost)
        return;
    // Example: port 12 with "HDMI" sends "$12PJHDMIOut!".
    g_pBaseHost->sendString(QStringLiteral("$%1PJ%2Out!").arg(port).arg(QLatin1String(type)));
}

void CTreeWidgetScreenGroupOutputSignal::setAudio(bool on)
{
    const int port = currentPort();
    if (port <= 0 || !CDlgScreenGroupSetting::isSettingUser())
        return;
    if (g_pBaseHost)
        g_pBaseHost->sendString(on ? QStringLiteral("$%1AudioOn!").arg(port)
                                   : QStringLiteral("$%1AudioOff!").arg(port));
    // The record's audio state changes even without a host link. 1 means on and 2 means off, the
    // values that both context menus check.
    if (CDataMatrixOutput *record = ctreewidgetscreengroupoutputsignal::outputRecord(port))
        record->audioState = on ? 1 : 2;
}

void CTreeWidgetScreenGroupOutputSignal::contextMenuEvent(QContextMenuEvent *event)
{
    QTreeWidgetItem *item = itemAt(event->pos());
    if (!item || !item->parent() || !CDlgScreenGroupSetting::isSettingUser())
        return;
    const CDataMatrixOutput *record = ctreewidgetscreengroupoutputsignal::outputRecord(CTableWidgetScreenGroup::portOfText(item->text(0)));
    if (!record)
        return;
    // The actions run after exec returns and act on currentItem, so the clicked item must be made
    // current first.
    setCurrentItem(item);

    QMenu menu(this);
    // Only card types in this range get the card-type submenu.
    if (record->cardType >= ctreewidgetscreengroupoutputsignal::kFirstSwitchableCard && record->cardType <= ctreewidgetscreengroupoutputsignal::kLastSwitchableCard) {
        QMenu *types = menu.addMenu(tr("SwitchCardType"));
        for (const ctreewidgetscreengroupoutputsignal::CardTypeAction &row : ctreewidgetscreengroupoutputsignal::kCardTypeActions)
            types->addAction(QLatin1String(row.text), this, row.slot);
    }
    if (record->audioState != 0) {
        menu.addSeparator();
        QAction *audioOn = menu.addAction(tr("Audio On"), this,
                                          &CTreeWidgetScreenGroupOutputSignal::sl_audioOn);
        QAction *audioOff = menu.addAction(tr("Audio Off"), this,
                                           &CTreeWidgetScreenGroupOutputSignal::sl_audioOff);
        audioOn->setCheckable(true);
        audioOff->setCheckable(true);
        audioOn->setChecked(record->audioState == 1);
        audioOff->setChecked(record->audioState == 2);
    }
    menu.exec(QCursor::pos());
}

QStringList CTreeWidgetScreenGroupOutputSignal::mimeTypes() const
{
    return QStringList(QLatin1String(kMimeFormat));
}

// The top item carries no port: it gives no data, so it starts no drag.
QMimeData *CTreeWidgetScreenGroupOutputSignal::mimeData(const QList<QTreeWidgetItem *> items) const
{
    // Only the first item is used, so a drag carries one port.
    const QTreeWidgetItem *item = items.isEmpty() ? currentItem() : items.first();
    if (!item || !item->parent())
        return nullptr;
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // The port comes first and then the text, the order in which the table's dropEvent reads them.
    stream << qint32(CTableWidgetScreenGroup::portOfText(item->text(0))) << item->text(0);
    auto *data = new QMimeData;
    data->setData(QLatin1String(kMimeFormat), bytes);
    return data;
}
