/*
 * Builds matrix plans in the main window's plan tree and in the plan manager, reads their names
 * and per-port inputs back, and removes them all. Each plan is keyed by its tree item. That item
 * is also appended to planItems, so the rows in planInputAt follow the order of creation.
 */
#include "helper_plans.h"

#include "app/cdatamatrixoutput.h"
#include "app/cplanmatrix.h"
#include "app/cplanmgr.h"
#include "app/globals.h"
#include "mainwindow/widget.h"
#include "plans/ctreewidgetplan.h"

#include <QTreeWidgetItem>

QTreeWidgetItem *addMatrixPlan(const QString &name, const QList<int> &inputs)
{
    auto *item = new QTreeWidgetItem(QStringList(name));
    g_pWidget->getMatrixPlanTree()->addTopLevelItem(item);
    auto *plan = new CPlanMatrix;
    // Output ports are 1-based: inputs {4, 2} give output 1 fed by input 4 and output 2 fed by
    // input 2, named "<name> out 1" and "<name> out 2".
    for (int i = 0; i < inputs.size(); ++i) {
        const int port = i + 1;
        auto *output = new CDataMatrixOutput;
        output->outputPort = port;
        output->name = QStringLiteral("%1 out %2").arg(name).arg(port);
        output->inputPort = inputs.at(i);
        plan->ports.append(port);
        plan->setOutput(port, output);
    }
    g_pPlanMgr->setPlanMatrix(item, plan);
    g_pPlanMgr->planItems.append(item);
    return item;
}

QStringList matrixPlanNames()
{
    QStringList names;
    for (const QTreeWidgetItem *item : qAsConst(g_pPlanMgr->planItems))
        names << item->text(0);
    return names;
}

int planInputAt(int row, int port)
{
    // The plan and the output are each checked for null, so an unknown plan or port gives -1.
    const CPlanMatrix *plan = g_pPlanMgr->getPlanMatrix(g_pPlanMgr->planItems.value(row));
    const CDataMatrixOutput *output = plan ? plan->getOutput(port) : nullptr;
    return output ? output->inputPort : -1;
}

void clearMatrixPlans()
{
    g_pPlanMgr->deleteAllMatrixPlans();
}
