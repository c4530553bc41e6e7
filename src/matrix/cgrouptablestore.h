#pragma once
// The output groups in the project file: CGroupItem holds one row per group
// (name, current and preview colour as "#rrggbb"), CGroupItemData one row per
// member (group name, input port 0, output port). Every write is one
// transaction: on a failure nothing of it stays in the file. Names, colours
// and ports are bound values of fixed statements.

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

class QSqlQuery;

struct CGroupTableRow
{
    QString name;
    QColor current;
    QColor preview;
    QList<int> ports;   // in member order
};

namespace CGroupTableStore {

// Empties both tables.
bool deleteAll(const QString &projectFile);
// Appends the groups (deletes nothing).
bool insertAll(const QString &projectFile, const QList<CGroupTableRow> &groups);
// Empties both tables and writes the groups, all or nothing.
bool rewrite(const QString &projectFile, const QList<CGroupTableRow> &groups);
// The stored groups in the order they were saved, each with the members
// stored under its name in their stored order. False when the file is not a
// readable project or the tables cannot be read.
bool load(const QString &projectFile, QList<CGroupTableRow> &groups);
// Gives the rows of the group oldName, and its members, the name newName.
bool rename(const QString &projectFile, const QString &oldName, const QString &newName);
// Gives the stored groups of these names the two colours; an empty list
// touches nothing.
bool updateColors(const QString &projectFile, const QStringList &names, const QColor &current,
                  const QColor &preview);

// The statements on an open query inside the caller's transaction.
bool deleteRows(QSqlQuery &query);
bool insertRows(QSqlQuery &query, const QList<CGroupTableRow> &groups);

} // namespace CGroupTableStore
