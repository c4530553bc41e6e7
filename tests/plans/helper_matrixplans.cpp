/*
 * Reads one plan's row counts from the project file and adds or removes input items in the global
 * signal manager. An item made by addInputItem stays in the manager's list until removeInputItems
 * takes it out and deletes it.
 */
#include "helper_matrixplans.h"

#include "app/cdatainput.h"
#include "app/ctreewidgetsignalmgr.h"
#include "app/globals.h"
#include "inputs/cameralistitems.h"
#include "sqlite3tool.h"

#include <QTreeWidgetItem>

QString planRowCounts(const QString &file, const QString &plan)
{
    // Five scalar subqueries are joined with ',' into one text row, e.g. "1,3,1,2,0". The single
    // %1 stands in every subquery, so one arg fills all five.
    return sqlite3Text(file, QStringLiteral(
                                 "SELECT (SELECT COUNT(*) FROM CPlanOutMatrixName WHERE cpomn_PlanName='%1')"
                                 "||','||(SELECT COUNT(*) FROM CPlanOutMatrix WHERE cpom_PlanName='%1')"
                                 "||','||(SELECT COUNT(*) FROM CMatrixPlanGroupItem WHERE cmpgi_PlanName='%1')"
                                 "||','||(SELECT COUNT(*) FROM CMatrixPlanGroupItemData WHERE cmpgid_PlanName='%1')"
                                 "||','||(SELECT COUNT(*) FROM CPlanIPInputCard WHERE cpii_PlanName='%1')")
                                 .arg(plan));
}

QTreeWidgetItem *addInputItem(int port, int cardType, const QString &address)
{
    auto *item = new QTreeWidgetItem;
    // Where the input tree keeps the active camera, whatever the card.
    item->setData(CameraListItems::kActiveAddressColumn, Qt::UserRole, address);
    auto *input = new CDataInput;
    input->port = port;
    input->cardType = cardType;
    // The manager binds the input to the item, and appending the item to items lists it among the
    // registered inputs.
    g_pTreeWidgetSignalMgr->setInput(item, input);
    g_pTreeWidgetSignalMgr->items.append(item);
    return item;
}

void removeInputItems(QList<QTreeWidgetItem *> &items)
{
    // Each item is unbound and unregistered before it is deleted, since both calls take the item
    // pointer.
    for (QTreeWidgetItem *item : qAsConst(items)) {
        g_pTreeWidgetSignalMgr->removeInput(item);
        g_pTreeWidgetSignalMgr->removeItem(item);
        delete item;
    }
    // Clears the caller's list so its freed pointers cannot be used again.
    items.clear();
}
