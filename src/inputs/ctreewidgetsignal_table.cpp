// The input tree's side of the project table CInputItem: saving, loading and
// completing the loaded items, and emptying the tree before a rebuild.

#include "inputs/ctreewidgetsignal.h"

#include "app/cappstatus.h"
#include "app/cdatainput.h"
#include "app/cdlginputormessage.h"
#include "app/cdlgopenpjtprogress.h"
#include "app/cdlgsavepjtprogress.h"
#include "app/cprojectmodified.h"
#include "app/ctreewidgetsignalmgr.h"
#include "app/globals.h"
#include "inputs/cinputitemtable.h"

#include <QSignalBlocker>

namespace {
namespace ctreewidgetsignal_table {

// The saved row takes the record's fields, but the name from the item's display text and the
// colour from its foreground, so what is saved is what the tree shows.
CInputItemTable::Row rowOf(const QTreeWidgetItem &item, const CDataInput &input)
{
    CInputItemTable::Row row;
    row.port = input.port;
    row.name = item.text(0);   // the display text, as the operator sees it
    row.cardType = input.cardType;
    row.resolution = input.resolution;
    row.temperature = input.temperature;
    row.mcuVersion = input.mcuVersion;
    row.fpgaVersion = input.fpgaVersion;
    row.bright = input.bright;
    row.contrast = input.contrast;
    row.saturation = input.saturation;
    row.sharp = input.sharp;
    row.red = input.red;
    row.green = input.green;
    row.blue = input.blue;
    // QColor::name gives the "#rrggbb" form, which loadFromDB turns back with QColor(row.color);
    // alpha is not kept.
    row.color = item.foreground(0).color().name();
    return row;
}

// The record of a row; its own text colour keeps the default (the row's
// colour goes to the item).
CDataInput *inputOf(const CInputItemTable::Row &row)
{
    // Allocated with new; loadFromDB hands it straight to the manager's setInput.
    auto *input = new CDataInput;
    input->port = row.port;
    input->name = row.name;
    input->cardType = row.cardType;
    input->resolution = row.resolution;
    input->temperature = row.temperature;
    input->mcuVersion = row.mcuVersion;
    input->fpgaVersion = row.fpgaVersion;
    input->bright = row.bright;
    input->contrast = row.contrast;
    input->saturation = row.saturation;
    input->sharp = row.sharp;
    input->red = row.red;
    input->green = row.green;
    input->blue = row.blue;
    return input;
}

} // namespace ctreewidgetsignal_table
} // namespace

bool CTreeWidgetSignal::deleteAllFromDB()
{
    // Empties the inputs table of the current project file and returns CInputItemTable's result.
    return CInputItemTable::deleteAll(g_strProjectFile);
}

bool CTreeWidgetSignal::saveAllToDB(CDlgSavePjtProgress *dialog)
{
    // Without a progress dialog or a manager nothing is written and false is returned.
    if (!dialog || !g_pTreeWidgetSignalMgr)
        return false;
    // A copy, so the positions that steps records stay fixed while the table is written.
    const QList<QTreeWidgetItem *> items = g_pTreeWidgetSignalMgr->items;
    emit dialog->si_OneProgressRange(items.size());

    QVector<CInputItemTable::Row> rows;
    QVector<int> steps;   // the list position (1-based) each row reports
    // Null items and items without records are left out, so rows can be shorter than items while
    // steps keeps each row's place in the full list. Example: items 1 and 3 saved and item 2
    // without record give steps {1, 3}, and the callback for row index 1 reports 3.
    for (int k = 1; k <= items.size(); ++k) {
        QTreeWidgetItem *item = items.at(k - 1);
        if (!item)
            continue;
        if (const CDataInput *input = g_pTreeWidgetSignalMgr->getInput(item)) {
            rows.append(ctreewidgetsignal_table::rowOf(*item, *input));
            steps.append(k);
        }
    }
    // The callback gets an index into rows and reports the matching list position, so progress is
    // measured against the range set above.
    const bool saved = CInputItemTable::rewrite(g_strProjectFile, rows, [&](int row) {
        emit dialog->si_OneProgressValue(steps.at(row));
    });
    if (!saved) {
        CDlgInputOrMessage box(CDlgInputOrMessage::Information, tr("Error"),
                               tr("The inputs could not be saved; the project file keeps its previous inputs."),
                               QString(), this);
        box.exec();
    }
    return saved;
}

bool CTreeWidgetSignal::loadFromDB()
{
    if (!g_pTreeWidgetSignalMgr)
        return false;
    QVector<CInputItemTable::Row> rows;
    // A failed load leaves the tree untouched and returns false.
    if (!CInputItemTable::load(g_strProjectFile, &rows))
        return false;
    // The items join the tree together: one insertion for the view, not 288.
    QList<QTreeWidgetItem *> loaded;
    loaded.reserve(rows.size());
    for (const CInputItemTable::Row &row : qAsConst(rows)) {
        auto *item = new QTreeWidgetItem;
        // Only the colour is set here; icon, text and hiding come later from initItemsFromInputs.
        item->setForeground(0, QColor(row.color));
        g_pTreeWidgetSignalMgr->setInput(item, ctreewidgetsignal_table::inputOf(row));
        loaded.append(item);
    }
    addTopLevelItems(loaded);
    {
        // Nothing listens to the tree's expansion signals while it loads.
        const QSignalBlocker quiet(this);
        for (QTreeWidgetItem *item : qAsConst(loaded))
            item->setExpanded(true);
    }
    // Registered only after insertion, so the manager's list and the tree gain the same items.
    g_pTreeWidgetSignalMgr->items += loaded;
    // An empty table adds nothing and also returns false, which makes initFromDB skip
    // initItemsFromInputs.
    return !rows.isEmpty();
}

bool CTreeWidgetSignal::initFromDB()
{
    const bool loaded = loadFromDB();
    if (loaded)
        initItemsFromInputs();
    return loaded;
}

void CTreeWidgetSignal::initItemsFromInputs()
{
    if (!g_pTreeWidgetSignalMgr)
        return;
    const bool hideNoVideo = g_pAppStatus && g_pAppStatus->hideNoVideoInputs;
    for (QTreeWidgetItem *item : qAsConst(g_pTreeWidgetSignalMgr->items)) {
        const CDataInput *input = g_pTreeWidgetSignalMgr->getInput(item);
        if (!input)
            continue;
        const bool signal = input->hasSignal();
        // Hiding is only switched on here: an item already hidden stays hidden even when its input
        // has signal.
        if (!signal && hideNoVideo)
            item->setHidden(true);
        if (input->cardType == kIpCardType)
            markIpChannel(item, input->port);
        item->setIcon(0, signalTypeIcon(input->cardType, signal));
        // The name came from the saved display text in loadFromDB, so it is shown as it was saved.
        item->setText(0, input->name);
    }
    // One repaint after every item has changed.
    viewport()->update();
}

void CTreeWidgetSignal::removeAllInputItems()
{
    // Unlike the progress variant, this marks the inputs modified before taking every item out.
    if (g_pProjectModified)
        g_pProjectModified->inputsModified = true;
    takeAllInputItems(nullptr);
}

void CTreeWidgetSignal::removeAllInputItemsWithProgress(CDlgOpenPjtProgress *dialog)
{
    if (!dialog) {
        takeAllInputItems(nullptr);
        return;
    }
    // The range is the item count before removal; the callback then reports 1 up to that count as
    // items go.
    const int count = g_pTreeWidgetSignalMgr ? g_pTreeWidgetSignalMgr->items.size() : 0;
    emit dialog->si_OneProgressRange(count);
    emit dialog->si_OneProgressValue(0);
    takeAllInputItems([dialog](int removed) { emit dialog->si_OneProgressValue(removed); });
}

void CTreeWidgetSignal::takeAllInputItems(const std::function<void(int removed)> &removedSoFar)
{
    if (!g_pTreeWidgetSignalMgr)
        return;
    removeStrayListItems();
    // A copy, so the loop does not walk the list that removeItem works on.
    const QList<QTreeWidgetItem *> items = g_pTreeWidgetSignalMgr->items;
    int removed = 0;
    for (QTreeWidgetItem *item : items) {
        // Both manager calls come before delete, while the pointer still points at a live item.
        g_pTreeWidgetSignalMgr->removeItem(item);
        g_pTreeWidgetSignalMgr->removeInput(item);
        delete item;   // with its camera-list entries
        if (removedSoFar)
            removedSoFar(++removed);
    }
}
