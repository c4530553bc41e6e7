/*
 * Writes plans' poll settings into the project file's name tables. Each function hands fixed
 * UPDATE text and its values to run inside runProjectTransaction on the given file. Single updates
 * go through runOne, while storeMatrixRows runs one update per row inside a single transaction.
 * Splice-plan rows are matched on both plan name and wall index.
 */
#include "plans/cpolltablestore.h"

#include "app/projecttransaction.h"

#include <QSqlQuery>
#include <QVariant>

namespace {
namespace cpolltablestore {

// Runs statement with the values bound in order.
bool run(QSqlQuery &query, const QString &statement, const QVariantList &values)
{
    // A failed prepare returns false before anything is bound. addBindValue appends in order, so
    // the values must follow the ? markers.
    if (!query.prepare(statement))
        return false;
    for (const QVariant &value : values)
        query.addBindValue(value);
    return query.exec();
}

bool runOne(const QString &projectFile, const QString &statement, const QVariantList &values)
{
    return runProjectTransaction(projectFile, [&](QSqlQuery &query) { return run(query, statement, values); });
}

// BOOL columns hold 0 or 1.
int flag(bool on)
{
    return on ? 1 : 0;
}

} // namespace cpolltablestore
} // namespace

namespace CPollTableStore {

bool storeMatrixSelection(const QString &projectFile, const QString &name, bool selected)
{
    return cpolltablestore::runOne(projectFile,
                  QStringLiteral("UPDATE CPlanOutMatrixName SET cpomn_PlanSelect = ? WHERE cpomn_PlanName = ?"),
                  {cpolltablestore::flag(selected), name});
}

bool storeAllMatrixSelections(const QString &projectFile, bool selected)
{
    // There is no WHERE clause, so every matrix plan's selection is set.
    return cpolltablestore::runOne(projectFile, QStringLiteral("UPDATE CPlanOutMatrixName SET cpomn_PlanSelect = ?"),
                  {cpolltablestore::flag(selected)});
}

bool storeMatrixRows(const QString &projectFile, const QList<CPollMatrixRow> &rows)
{
    return runProjectTransaction(projectFile, [&](QSqlQuery &query) {
        // The first row whose update fails ends the lambda with false; an empty list runs no
        // statement and returns true.
        for (const CPollMatrixRow &row : rows) {
            if (!cpolltablestore::run(query,
                     QStringLiteral("UPDATE CPlanOutMatrixName SET cpomn_PlanSelect = ?, "
                                    "cpomn_PlanDelayTime = ? WHERE cpomn_PlanName = ?"),
                     {cpolltablestore::flag(row.selected), row.delayTime, row.name}))
                return false;
        }
        return true;
    });
}

bool storeMatrixDescription(const QString &projectFile, const QString &name, const QString &text)
{
    return cpolltablestore::runOne(projectFile,
                  QStringLiteral("UPDATE CPlanOutMatrixName SET cpomn_PlanDescribe = ? WHERE cpomn_PlanName = ?"),
                  {text, name});
}

bool storeJointSelection(const QString &projectFile, int wall, const QString &name, bool selected)
{
    // Bound as flag, name and wall, in the order of the markers; a name with no row on that wall
    // updates nothing.
    return cpolltablestore::runOne(projectFile,
                  QStringLiteral("UPDATE CPlanJointName SET cpjn_PlanSelect = ? "
                                 "WHERE cpjn_PlanJointName = ? AND cpjn_SceneIndex = ?"),
                  {cpolltablestore::flag(selected), name, wall});
}

bool storeJointDescription(const QString &projectFile, int wall, const QString &name,
                           const QString &text)
{
    return cpolltablestore::runOne(projectFile,
                  QStringLiteral("UPDATE CPlanJointName SET cpjn_PlanDescribe = ? "
                                 "WHERE cpjn_PlanJointName = ? AND cpjn_SceneIndex = ?"),
                  {text, name, wall});
}

} // namespace CPollTableStore
