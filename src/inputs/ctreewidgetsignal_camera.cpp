// The input tree's side of the camera lists of IP channels: reading a
// channel's list when its item is built, the four slots that edit and use
// the lists, and the active camera address that matrix plans keep.

#include "inputs/ctreewidgetsignal.h"

#include "app/cdatainput.h"
#include "app/cdlginputormessage.h"
#include "app/ctreewidgetsignalmgr.h"
#include "app/globals.h"
#include "inputs/cameralistitems.h"
#include "inputs/cdlgaddcamera.h"
#include "inputs/cxcelreader.h"
#include "inputs/cxcelwriter.h"
#include "link/cbasehost.h"
#include "link/netaddresscheck.h"
#include "mainwindow/widget.h"
#include "plans/cdlginputrename.h"

#include <QFile>

#include <array>

// markIpChannel writes a channel's port under this tree's constant, while camera-list entries are
// read through the list side's constant. The assertion keeps them one column at compile time.
static_assert(CameraListItems::kPortColumn == CTreeWidgetSignal::kPortColumn,
              "camera-list items and channel items keep the port in one column");

namespace {
namespace ctreewidgetsignal_camera {

// The example address of the activation warning.
const char kExampleAddress[] = "192.168.1.64";

// Null unless the port has a registered item whose record is an IP card, so the address accessors
// below reject every other port.
QTreeWidgetItem *channelItemOf(int port)
{
    QTreeWidgetItem *item = g_pTreeWidgetSignalMgr ? g_pTreeWidgetSignalMgr->getItemByPort(port) : nullptr;
    const CDataInput *input = item ? g_pTreeWidgetSignalMgr->getInput(item) : nullptr;
    return input && input->cardType == CTreeWidgetSignal::kIpCardType ? item : nullptr;
}

} // namespace ctreewidgetsignal_camera
} // namespace

void CTreeWidgetSignal::readCameraList(QTreeWidgetItem *item, int port)
{
    // The file path comes from the port alone, so each channel has one list file. The reader
    // builds entries under the channel's item.
    QFile file(CXcelWriter::filePath(port));
    if (!file.open(QIODevice::ReadOnly))
        return;
    CXcelReader reader(this, item);
    reader.read(&file);
}

void CTreeWidgetSignal::removeStrayListItems()
{
    if (!g_pTreeWidgetSignalMgr)
        return;
    // Walks from the last row up, so taking a row out does not shift the rows still to be visited.
    // Every top-level item the registry does not list is deleted.
    for (int i = topLevelItemCount() - 1; i >= 0; --i) {
        QTreeWidgetItem *item = topLevelItem(i);
        if (!g_pTreeWidgetSignalMgr->items.contains(item))
            delete takeTopLevelItem(i);
    }
}

QString CTreeWidgetSignal::getIpChannelAddress(int port)
{
    const QTreeWidgetItem *item = ctreewidgetsignal_camera::channelItemOf(port);
    // Example: a port that is not an IP card returns an empty string, the same as an IP channel
    // with no active camera.
    return item ? item->data(CameraListItems::kActiveAddressColumn, Qt::UserRole).toString() : QString();
}

bool CTreeWidgetSignal::setIpChannelAddress(int port, const QString &address)
{
    QTreeWidgetItem *item = ctreewidgetsignal_camera::channelItemOf(port);
    if (!item)
        return false;
    item->setData(CameraListItems::kActiveAddressColumn, Qt::UserRole, address);
    return true;
}

QList<int> CTreeWidgetSignal::getIpChannelPorts()
{
    QList<int> ports;
    if (!g_pTreeWidgetSignalMgr)
        return ports;
    for (QTreeWidgetItem *item : qAsConst(g_pTreeWidgetSignalMgr->items)) {
        const CDataInput *input = g_pTreeWidgetSignalMgr->getInput(item);
        if (input && input->cardType == kIpCardType)
            ports.append(input->port);
    }
    return ports;
}

void CTreeWidgetSignal::sl_addGroup()
{
    QTreeWidgetItem *parent = currentItem();
    if (!parent || !mayEdit())
        return;
    CDlgInputReName dialog(this);
    dialog.setTitle(tr("Add camera group"));
    dialog.exec();
    const QString name = dialog.newName();
    // exec's result is not checked, so only the entered name decides, and an empty name adds
    // nothing.
    if (name.isEmpty())
        return;
    CameraListItems::setFolder(CameraListItems::createChild(parent, CameraListItems::kFolderTag), name);
}

void CTreeWidgetSignal::sl_addCamera()
{
    QTreeWidgetItem *parent = currentItem();
    if (!parent || !mayEdit())
        return;
    // The main window parents the dialog when there is one; the current item is what the dialog
    // adds under.
    CDlgAddCamera dialog(parent, g_pWidget ? static_cast<QWidget *>(g_pWidget) : this);
    dialog.exec();
}

void CTreeWidgetSignal::sl_activeCamera()
{
    QTreeWidgetItem *camera = currentItem();
    if (!camera || !g_pTreeWidgetSignalMgr || !mayEdit())
        return;
    const int port = CameraListItems::portOf(camera);
    // The channel is found by the entry's stored port, not by walking up through the entry's
    // parents.
    QTreeWidgetItem *channel = g_pTreeWidgetSignalMgr->getItemByPort(port);
    if (!channel)
        return;
    // The device takes four numbers from 0 to 255: anything else is told
    // to the operator before the channel is selected or anything is kept.
    QString address;
    if (!NetAddressCheck::isIPv4Address(CameraListItems::cameraField(camera, CameraListItems::Ip), &address)) {
        CDlgInputOrMessage box(CDlgInputOrMessage::Information, tr("Warning"),
                               tr("The IP address must be 4 digits and split,for example:")
                                   + QLatin1String(ctreewidgetsignal_camera::kExampleAddress),
                               QString(), this);
        box.exec();
        return;
    }
    // The address written by the check is the one kept, not the raw field. It is kept before the
    // sends, so it stays even without a host.
    channel->setData(CameraListItems::kActiveAddressColumn, Qt::UserRole, address);
    const QStringList parts = address.split(QLatin1Char('.'));
    if (g_pBaseHost) {
        g_pBaseHost->sendSetIP(port);
        g_pBaseHost->sendSetRemoteIP(parts.at(0).toUInt(), parts.at(1).toUInt(), parts.at(2).toUInt(),
                                     parts.at(3).toUInt());
    }
}

void CTreeWidgetSignal::sl_deleteCamera()
{
    QTreeWidgetItem *item = currentItem();
    // Only list entries: an input's own item has no parent.
    if (!item || !item->parent() || !mayEdit())
        return;
    // removeChild only detaches the item; delete then frees the entry and every item under it.
    item->parent()->removeChild(item);
    delete item;
}
