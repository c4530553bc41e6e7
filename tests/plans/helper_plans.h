#pragma once
// Matrix plans for the plans tests: items of the main window's plan tree,
// registered in the plan registry as the plan store registers them.

#include <QList>
#include <QString>
#include <QStringList>

class QTreeWidgetItem;

// A plan at the end of the tree whose output p takes inputs.at(p - 1); each
// output is named "<plan> out <p>".
QTreeWidgetItem *addMatrixPlan(const QString &name, const QList<int> &inputs = QList<int>());
// The tree's plan names in the registry's order.
QStringList matrixPlanNames();
// Input of output port of the plan bound to the item at row (-1: none).
int planInputAt(int row, int port);
// Deletes every plan and its item.
void clearMatrixPlans();
