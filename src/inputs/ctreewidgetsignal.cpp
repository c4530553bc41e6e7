/*
 * Builds and queries the input tree, where each top-level item is bound through the input registry
 * to a port's CDataInput record. Most look-ups walk the registry's item list rather than the tree,
 * so their order and coverage follow that list and not what the view shows. At construction, items
 * come from the project table or, when it has no rows, from placeholder inputs; a port scan adds
 * more through createInputItems. Icons are picked by card type from a fixed table and cached per
 * resource path. The tree is a drag source of port and name pairs, gated by the user level, and
 * refuses every drop onto itself.
 */
#include "inputs/ctreewidgetsignal.h"

#include "app/cappstatus.h"
#include "app/cdatainput.h"
#include "app/configkeys.h"
#include "app/cprojectmodified.h"
#include "app/ctreewidgetsignalmgr.h"
#include "app/cusableportmgr.h"
#include "app/globals.h"
#include "mainwindow/widget.h"
#include "matrix/cmainview.h"
#include "matrix/cscenematrix.h"

#include <QDataStream>
#include <QHash>
#include <QHeaderView>
#include <QMimeData>
#include <QMouseEvent>
#include <QSet>

#include <algorithm>

// Format names of the drag data. Drop targets read the stream's fields in the order writePair
// writes them.
const QString CTreeWidgetSignal::kMimeOneInput =
    QStringLiteral("int-QString/CTreeWidgetSignal-port-name");
const QString CTreeWidgetSignal::kMimeTwoInputs =
    QStringLiteral("int-QString-int-QString/CTreeWidgetSignal-port1-name1-port2-name2");
// markIpChannel stores this as column 0's user data, which is how an IP channel's item is told
// apart from other items.
const QString CTreeWidgetSignal::kIpChannelTag = QStringLiteral("ipchannel");

namespace {
namespace ctreewidgetsignal {

// Card types and the base name of their icon; any other card type shows
// "Custom" with and without signal.
struct SignalTypeIcon
{
    // A card type can match an entry through either slot. The second slot is compared only when it
    // is nonzero, and no first slot is 0, so card type 0 matches nothing and gets Custom.
    int cardTypes[2];   // unused entries are 0
    const char *baseName;
};

// Searched in order and the first match wins. No card type appears twice across all the slots, so
// the order of the entries never changes the result.
const SignalTypeIcon kSignalTypeIcons[] = {
    {{4, 20}, "VGA"},     {{5, 18}, "HDMI"},   {{6, 14}, "DVI-D"},  {{7, 29}, "SDI"},
    {{8, 27}, "HDBaseT"}, {{9, 21}, "YUV"},    {{10, 22}, "YC"},    {{11, 24}, "CV"},
    {{12, 26}, "Fiber"},  {{19, 0}, "DVI-I"},  {{28, 0}, "RJ45"},   {{30, 0}, "IP"},
};

const QString kIconFolder = QStringLiteral(":/newImages/signalType/");

// A function-local static exists before its first caller, whatever the order of static
// initialization. setUserLevelSource replaces it in place, and the default source asks the main
// window on each call.
std::function<int()> &userLevelSource()
{
    static std::function<int()> source = [] { return g_pWidget ? g_pWidget->getUserLevel() : 0; };
    return source;
}

// Returns a copy of the registry's list, so the loops below, including the destructor's removals,
// walk a list that the registry's own changes leave alone.
QList<QTreeWidgetItem *> registeredItems()
{
    return g_pTreeWidgetSignalMgr ? g_pTreeWidgetSignalMgr->items : QList<QTreeWidgetItem *>();
}

CDataInput *inputOf(QTreeWidgetItem *item)
{
    return g_pTreeWidgetSignalMgr ? g_pTreeWidgetSignalMgr->getInput(item) : nullptr;
}

void setInputsModified()
{
    if (g_pProjectModified)
        g_pProjectModified->inputsModified = true;
}

// Example: port 3 gives "[3]" followed by the translated word and the port again, "[3]Input3"
// without a translation.
QString defaultName(int port)
{
    return QStringLiteral("[%1]").arg(port) + CTreeWidgetSignal::tr("Input") + QString::number(port);
}

// Port then name, as the drop targets read them.
void writePair(QDataStream &stream, const CDataInput &input)
{
    // qint32 writes the port as four bytes on every platform, matching the int32 that the drag
    // formats declare.
    stream << qint32(input.port) << input.name;
}

// The rows from the top level down to item: items compare in tree order
// (top to bottom) by these.
QVector<int> treePosition(QTreeWidgetItem *item)
{
    // Walks up from the item and prepends each level's row, so a child at row 2 under top-level
    // row 5 yields [5, 2]. QVector's lexicographic < then puts a parent before its children and
    // siblings in row order.
    QVector<int> rows;
    for (; item; item = item->parent()) {
        QTreeWidgetItem *parent = item->parent();
        rows.prepend(parent ? parent->indexOfChild(item)
                            : item->treeWidget()->indexOfTopLevelItem(item));
    }
    return rows;
}

// The items as they stand in the tree, top to bottom. The view hands a drag
// its items in an order of its own (by address), not the tree's.
QList<QTreeWidgetItem *> inTreeOrder(QList<QTreeWidgetItem *> items)
{
    // stable_sort keeps the view's order for items at equal positions. Each comparison rebuilds
    // both paths, which costs little for the two items a two-input drag carries.
    std::stable_sort(items.begin(), items.end(), [](QTreeWidgetItem *a, QTreeWidgetItem *b) {
        return treePosition(a) < treePosition(b);
    });
    return items;
}

} // namespace ctreewidgetsignal
} // namespace

CTreeWidgetSignal::CTreeWidgetSignal(QWidget *parent) : QTreeWidget(parent)
{
    setDragEnabled(true);
    setAcceptDrops(true);
    setHeaderHidden(true);
    setIconSize(QSize(64, 16));
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    header()->setStretchLastSection(false);
    setStyleSheet(QStringLiteral("QTreeWidget:{background-color: #EFF0EA;} "
                                 "QTreeWidget::item{ margin: 2px 0px; padding: 0px; height: 20px;}"));

    // A project table with at least one row wins. The saved no-signal filter is read back only in
    // that case, before the loaded items get their icons and texts. Otherwise kDefaultInputCount
    // placeholders are built.
    if (loadFromDB()) {
        if (g_pAppStatus)
            g_pAppStatus->hideNoVideoInputs = openConfig()->value(ConfigKey::InputTreeHideNoVideo, false).toBool();
        initItemsFromInputs();
    } else {
        createDefaultInputItems(kDefaultInputCount);
    }
}

CTreeWidgetSignal::~CTreeWidgetSignal()
{
    // The items go with the tree; their bindings must not outlive them.
    for (QTreeWidgetItem *item : ctreewidgetsignal::registeredItems()) {
        // The registry can hold items of another tree, and only this tree's items are unbound.
        // Inside the loop the registry pointer is set, because registeredItems is empty without
        // one.
        if (item->treeWidget() != this)
            continue;
        g_pTreeWidgetSignalMgr->removeItem(item);
        g_pTreeWidgetSignalMgr->removeInput(item);
    }
}

void CTreeWidgetSignal::setUserLevelSource(std::function<int()> source)
{
    ctreewidgetsignal::userLevelSource() = std::move(source);
}

int CTreeWidgetSignal::userLevel()
{
    const std::function<int()> &source = ctreewidgetsignal::userLevelSource();
    // An empty std::function counts as level 0, which is below both kDragLevel and kEditLevel.
    return source ? source() : 0;
}

QString CTreeWidgetSignal::getSignalTypeIcon(int cardType, bool hasSignal)
{
    for (const ctreewidgetsignal::SignalTypeIcon &icon : ctreewidgetsignal::kSignalTypeIcons) {
        if (cardType == icon.cardTypes[0] || (icon.cardTypes[1] != 0 && cardType == icon.cardTypes[1])) {
            // Example: card type 18 with signal gives the folder plus "HDMI_On.png", and without
            // signal "HDMI.png".
            return ctreewidgetsignal::kIconFolder + QLatin1String(icon.baseName)
                + (hasSignal ? QLatin1String("_On.png") : QLatin1String(".png"));
        }
    }
    // With no match, hasSignal makes no difference to the path.
    return ctreewidgetsignal::kIconFolder + QLatin1String("Custom.png");
}

QIcon CTreeWidgetSignal::signalTypeIcon(int cardType, bool hasSignal)
{
    // Reading an icon file costs more than the rest of an item: a rebuild
    // of 288 items reads each of the few images once.
    static QHash<QString, QIcon> icons;
    const QString path = getSignalTypeIcon(cardType, hasSignal);
    // The cache is never pruned. It is bounded by the table's 12 entries times two states, plus
    // the one Custom path, so 25 icons at most.
    auto it = icons.find(path);
    if (it == icons.end())
        it = icons.insert(path, QIcon(path));
    return it.value();
}

void CTreeWidgetSignal::markIpChannel(QTreeWidgetItem *item, int port)
{
    // The port goes into the same column that camera-list entries use, which the camera file
    // asserts. The list is read last, so its entries land under an item that is already tagged.
    item->setData(0, Qt::UserRole, kIpChannelTag);
    item->setData(kPortColumn, Qt::UserRole, port);
    readCameraList(item, port);
}

void CTreeWidgetSignal::switchCurrentInputToSelection()
{
    CMainView *view = g_pWidget ? g_pWidget->getMainView() : nullptr;
    if (CSceneMatrix *scene = view ? view->getScene() : nullptr)
        scene->switchCurrentInputToSelection();
}

void CTreeWidgetSignal::createInputItems(const QList<int> &ports)
{
    if (!g_pTreeWidgetSignalMgr)
        return;
    QList<QTreeWidgetItem *> built;
    // One item per port, even where the list names a port twice: each item
    // is bound to a record of its own.
    QSet<int> builtPorts;
    for (int port : ports) {
        // Ports below 1, ports the port manager does not return and repeated ports are skipped
        // silently. The record is the manager's own object and is changed in place (its name and
        // port).
        CDataInput *input = port > 0 && g_pUsablePortMgr ? g_pUsablePortMgr->getInputPort(port) : nullptr;
        if (!input || builtPorts.contains(port))
            continue;
        builtPorts.insert(port);
        auto *item = new QTreeWidgetItem;
        built.append(item);
        // A record still carrying the translated "NoName" gets the default name, e.g. "[5]Input5"
        // for port 5.
        if (input->name == CDataInput::tr("NoName"))
            input->name = ctreewidgetsignal::defaultName(port);
        item->setText(0, input->name);
        item->setForeground(0, input->textColor);
        item->setIcon(0, signalTypeIcon(input->cardType, false));
        // Registered in the order of the list, which is the order that the look-ups and
        // sendTotalItems later report.
        g_pTreeWidgetSignalMgr->items.append(item);
        input->port = port;
        g_pTreeWidgetSignalMgr->setInput(item, input);
    }
    addTopLevelItems(built);   // one insertion for the view
    // Camera lists are read once the channel is in the tree, so that their
    // folders can be shown expanded.
    for (QTreeWidgetItem *item : qAsConst(built)) {
        const CDataInput *input = ctreewidgetsignal::inputOf(item);
        // The registry was checked above and every built item was bound in the loop, so inputOf
        // returns a record here.
        if (input->cardType == kIpCardType)
            markIpChannel(item, input->port);
    }
    viewport()->update();
    ctreewidgetsignal::setInputsModified();
    // Runs after registration, so the emitted port list includes the new items.
    sendTotalItems();
}

void CTreeWidgetSignal::createDefaultInputItems(int count)
{
    if (!g_pTreeWidgetSignalMgr)
        return;
    // Card type 0 matches no table entry, so every placeholder shows Custom.png. The icon is
    // looked up once for the whole loop.
    const QIcon icon = signalTypeIcon(0, false);
    for (int port = 1; port <= count; ++port) {
        // Created with the tree as parent, so each item enters the view at once instead of in one
        // batched insertion.
        auto *item = new QTreeWidgetItem(this);
        item->setIcon(0, icon);
        item->setText(0, ctreewidgetsignal::defaultName(port));
        // The record is allocated here and bound to the item in the registry; the destructor later
        // takes both out again.
        auto *input = new CDataInput;
        input->port = port;
        input->name = item->text(0);
        input->cardType = 0;
        input->mcuVersion = QStringLiteral("MCUVer 1.0");
        input->fpgaVersion = QStringLiteral("FPGAVer 1.0");
        input->resolution = QStringLiteral("noinput");
        input->temperature = 0.0f;
        g_pTreeWidgetSignalMgr->items.append(item);
        g_pTreeWidgetSignalMgr->setInput(item, input);
    }
    ctreewidgetsignal::setInputsModified();
    viewport()->update();
}

// Returns 0 when there is no current item or it has no record. createInputItems never builds port
// 0.
int CTreeWidgetSignal::getCurrentPort() const
{
    const CDataInput *input = ctreewidgetsignal::inputOf(currentItem());
    return input ? input->port : 0;
}

// First in registry order, which need not be the topmost item shown.
int CTreeWidgetSignal::getFirstInputPort() const
{
    const QList<QTreeWidgetItem *> items = ctreewidgetsignal::registeredItems();
    const CDataInput *input = items.isEmpty() ? nullptr : ctreewidgetsignal::inputOf(items.first());
    return input ? input->port : 0;
}

QString CTreeWidgetSignal::getInputNameByPort(int port) const
{
    // Port 0 or below never matches. If two items share a port, the first one registered wins.
    if (port < 1)
        return QString();
    for (QTreeWidgetItem *item : ctreewidgetsignal::registeredItems()) {
        const CDataInput *input = ctreewidgetsignal::inputOf(item);
        if (input && input->port == port)
            return input->name;
    }
    return QString();
}

QStringList CTreeWidgetSignal::getInputNames() const
{
    QStringList names;
    for (QTreeWidgetItem *item : ctreewidgetsignal::registeredItems()) {
        // Reads the item texts rather than the records and drops empty ones, so this list can be
        // shorter than getInputPorts'.
        if (item && !item->text(0).isEmpty())
            names.append(item->text(0));
    }
    return names;
}

QStringList CTreeWidgetSignal::getInputPorts() const
{
    QStringList ports;
    for (QTreeWidgetItem *item : ctreewidgetsignal::registeredItems()) {
        if (const CDataInput *input = ctreewidgetsignal::inputOf(item))
            ports.append(QString::number(input->port));
    }
    return ports;
}

void CTreeWidgetSignal::setInputLimit(const QStringList &inputs)
{
    // An empty list returns before m_listAllowedPorts is touched, so an earlier limit stays in
    // force. The match is by decimal string, so "05" would not match port 5.
    if (inputs.isEmpty())
        return;
    m_listAllowedPorts = inputs;
    for (QTreeWidgetItem *item : ctreewidgetsignal::registeredItems()) {
        if (const CDataInput *input = ctreewidgetsignal::inputOf(item))
            item->setHidden(!inputs.contains(QString::number(input->port)));
    }
}

void CTreeWidgetSignal::sendTotalItems()
{
    QVector<int> ports;
    for (QTreeWidgetItem *item : ctreewidgetsignal::registeredItems()) {
        if (const CDataInput *input = ctreewidgetsignal::inputOf(item))
            ports.append(input->port);
    }
    emit sigTotalItem(ports);
}

void CTreeWidgetSignal::sl_ForbiddenAllNoVideo(bool hide)
{
    const QList<QTreeWidgetItem *> items = ctreewidgetsignal::registeredItems();
    // With no items, the choice is neither applied nor written to Config.ini.
    if (items.isEmpty())
        return;
    // Level 3 ignores the limit list. At any other level, an empty list hides every input.
    const bool allAllowed = userLevel() == 3;
    for (QTreeWidgetItem *item : items) {
        const CDataInput *input = ctreewidgetsignal::inputOf(item);
        if (!input)
            continue;
        const bool allowed = allAllowed || m_listAllowedPorts.contains(QString::number(input->port));
        // Example: with hide true, level 2 and port 4 allowed but without signal, the item is
        // hidden; called again with hide false, it shows.
        item->setHidden(!(allowed && (!hide || input->hasSignal())));
    }
    openConfig()->setValue(ConfigKey::InputTreeHideNoVideo, hide);
    if (g_pAppStatus)
        g_pAppStatus->hideNoVideoInputs = hide;
}

QMimeData *CTreeWidgetSignal::mimeData(const QList<QTreeWidgetItem *> items) const
{
    // A null result means no drag starts.
    if (userLevel() < kDragLevel)
        return nullptr;
    auto *data = new QMimeData;
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // Any other count, e.g. three items, yields data with no format set.
    if (items.size() == 1) {
        if (const CDataInput *input = ctreewidgetsignal::inputOf(currentItem()))
            ctreewidgetsignal::writePair(stream, *input);
        data->setData(kMimeOneInput, bytes);
    } else if (items.size() == 2) {
        // The upper input is port 1: a wall opens it in the left half.
        for (QTreeWidgetItem *item : ctreewidgetsignal::inTreeOrder(items)) {
            if (const CDataInput *input = ctreewidgetsignal::inputOf(item))
                ctreewidgetsignal::writePair(stream, *input);
        }
        data->setData(kMimeTwoInputs, bytes);
    }
    return data;
}

void CTreeWidgetSignal::mousePressEvent(QMouseEvent *event)
{
    setAcceptDrops(true);
    QTreeWidget::mousePressEvent(event);
}

void CTreeWidgetSignal::mouseMoveEvent(QMouseEvent *event)
{
    // Entries of a camera list (childless items under a port) are never dragged.
    const QTreeWidgetItem *item = currentItem();
    if (!item)
        return;
    // Only top-level items and items with children reach the base class, which starts drags. A
    // childless child item gets no move handling at all.
    if (item->childCount() > 0 || !item->parent())
        QTreeWidget::mouseMoveEvent(event);
}

void CTreeWidgetSignal::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A double click never expands or edits an item.
    if (itemAt(event->pos()) && userLevel() > 1)
        switchCurrentInputToSelection();
}

void CTreeWidgetSignal::dragEnterEvent(QDragEnterEvent *event)
{
    // Every drag entering the tree is refused, so no drop ever lands on it, even though
    // setAcceptDrops is true.
    event->ignore();
}

void CTreeWidgetSignal::dragMoveEvent(QDragMoveEvent *event)
{
    event->ignore();
}

void CTreeWidgetSignal::dropEvent(QDropEvent *event)
{
    event->ignore();
}
