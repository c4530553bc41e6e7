#pragma once
// For the matrix-plan tests: what the five plan tables hold for one plan
// name, and IP inputs in the input registry with a camera address on their
// items as the input tree keeps it.

#include <QList>
#include <QString>

class QTreeWidgetItem;

// "name rows,output rows,group rows,member rows,camera rows" of plan in file,
// read with the sqlite3 program.
QString planRowCounts(const QString &file, const QString &plan);

// A registered input item of that port and card type whose active camera has
// address; the caller takes it out again with removeInputItems.
QTreeWidgetItem *addInputItem(int port, int cardType, const QString &address);
void removeInputItems(QList<QTreeWidgetItem *> &items);
