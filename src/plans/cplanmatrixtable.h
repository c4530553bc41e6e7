#pragma once
// The matrix plans in the project file: CPlanOutMatrixName (one row per plan:
// name, description, selected flag, cycle time), CPlanOutMatrix (one row per
// output, the columns of the output table after the plan name),
// CMatrixPlanGroupItem and CMatrixPlanGroupItemData (the plan's output groups
// and their members) and CPlanIPInputCard (a camera address per IP input).
// The rows of one plan are tied together by its name. Rows are read back in
// the order they were written.
//
// Every function runs its statements on query, an open project's query,
// inside the caller's transaction, and stops at the first statement that
// fails (false): the caller rolls back. Values are bound, never spliced in.

#include "matrix/cgrouptablestore.h"
#include "matrix/coutmatrixtable.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QVector>

class QSqlQuery;

struct CPlanNameRow
{
    QString name;
    QString describe;
    bool selected = false;
    int delayTime = 0;   // a NULL cycle time reads as 0
};

// An IP input's port and the address of the camera it shows.
using CPlanCameraRow = QPair<int, QString>;

namespace CPlanMatrixTable {

// A new plan: its output rows, its name row with the column defaults for
// description, selection and cycle time (NULL, 0, NULL), then its groups.
bool insertPlan(QSqlQuery &query, const QString &name, const QVector<COutMatrixTable::Row> &outputs,
                const QList<CGroupTableRow> &groups);
bool insertCameras(QSqlQuery &query, const QString &name, const QList<CPlanCameraRow> &cameras);

// The name table.
bool deleteNames(QSqlQuery &query);
bool insertNames(QSqlQuery &query, const QList<CPlanNameRow> &names);
bool readNames(QSqlQuery &query, QList<CPlanNameRow> *names);

// The stored plans' outputs, groups and group members, each table read in
// one pass in stored order and sorted by plan name (a project of a hundred
// plans would otherwise take three selects per plan over unindexed tables).
struct StoredPlanRows
{
    QHash<QString, QVector<COutMatrixTable::Row>> outputs;          // by plan name
    QHash<QString, QList<CGroupTableRow>> groups;                    // by plan name, no members
    QHash<QPair<QString, QString>, QList<int>> members;              // by plan and group name
};
bool readAllPlanRows(QSqlQuery &query, StoredPlanRows *rows);

// Overwrite: the stored outputs of the plan take the row's inputs, name,
// colours, font, card data, resolution and temperature (the picture values
// stay); an output port without a row is left alone. Then the plan's groups
// are replaced by groups.
bool updateOutputs(QSqlQuery &query, const QString &name, const QVector<COutMatrixTable::Row> &outputs);
bool replaceGroups(QSqlQuery &query, const QString &name, const QList<CGroupTableRow> &groups);

// Every row of the plan name, in the five tables.
bool deletePlan(QSqlQuery &query, const QString &name);
bool renamePlan(QSqlQuery &query, const QString &oldName, const QString &newName);

} // namespace CPlanMatrixTable
