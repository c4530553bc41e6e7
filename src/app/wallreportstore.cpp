/*
 * Writes the grid and screen size that the device reports for one wall into that wall's
 * CScreenParameters row. Each public function first checks the wall number. It then hands a lambda
 * of statements to inTransaction, which opens the project, starts a transaction and runs the
 * lambda on one shared query. It commits only when the lambda returned true and rolls back
 * otherwise. run prepares a statement, binds the values by position and executes it, logging the
 * statement and the driver error when it fails.
 */
#include "app/wallreportstore.h"

#include "app/cdatabaseproject.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <functional>

namespace {
namespace wallreportstore {

// Walls are numbered 1 to kLastWall. Only the last wall's row may be missing, and writeGrid
// creates it.
constexpr int kLastWall = 5;

bool isWall(int wall)
{
    return wall >= 1 && wall <= kLastWall;
}

// One statement with its values bound; false (with a developer trace) when
// it fails.
bool run(QSqlQuery &query, const QString &statement, const QVariantList &values)
{
    if (!query.prepare(statement)) {
        qWarning() << "Wall report not stored:" << statement << query.lastError().text();
        return false;
    }
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!query.exec()) {
        qWarning() << "Wall report not stored:" << statement << query.lastError().text();
        return false;
    }
    return true;
}

// Runs the writes as one transaction on the project file; undone on a failure.
bool inTransaction(const QString &projectFile, const std::function<bool(QSqlQuery &)> &writes)
{
    CDataBaseProject project(projectFile);
    if (!project.isOpen())
        return false;
    // Without the transaction, a failure after writeGrid's UPDATE would leave the grid changed but
    // the old power-grid cells in place.
    if (!project.database.transaction()) {
        qWarning() << "Wall report not stored:" << project.database.lastError().text();
        project.close();
        return false;
    }
    QSqlQuery query(project.database);
    bool ok = writes(query);
    if (ok && !project.database.commit()) {
        qWarning() << "Wall report not stored:" << project.database.lastError().text();
        ok = false;
    }
    if (!ok)
        project.database.rollback();
    // Releases the query's active result before the project connection is closed.
    query.finish();
    project.close();
    return ok;
}

} // namespace wallreportstore
} // namespace

namespace WallReportStore {

bool writeGrid(int wall, int rows, int columns, bool dropPowerGrid, const QString &projectFile)
{
    if (!wallreportstore::isWall(wall))
        return false;
    return wallreportstore::inTransaction(projectFile, [&](QSqlQuery &query) {
        // Only wall 5 gets a default row inserted when it is absent. For walls 1 to 4, an UPDATE
        // on a missing row matches nothing but still succeeds, so writeGrid returns true.
        if (wall == wallreportstore::kLastWall) {
            if (!wallreportstore::run(query, QStringLiteral("SELECT COUNT(*) FROM CScreenParameters WHERE SP_ScreenWallNum = ?"),
                     {wall})
                || !query.next())
                return false;
            const bool missing = query.value(0).toInt() == 0;
            // The count's result must be released before the same query object is prepared again
            // for the INSERT.
            query.finish();
            if (missing
                && !wallreportstore::run(query,
                        QStringLiteral("INSERT INTO CScreenParameters (SP_ScreenWallNum, SP_Row, SP_Column, "
                                       "SP_ResolutionWidth, SP_ResolutionHeight, SP_OpenWindowZoom, "
                                       "SP_DirectConnectZoom, SP_MarginPix) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                        {wall, 3, 3, 1280, 720, 145, 145, 0}))
                return false;
        }
        if (!wallreportstore::run(query,
                 QStringLiteral("UPDATE CScreenParameters SET SP_Row = ?, SP_Column = ? WHERE SP_ScreenWallNum = ?"),
                 {rows, columns, wall}))
            return false;
        // Example: writeGrid(2, 4, 6, true, f) sets wall 2 to 4 x 6 and then deletes its
        // CScreenDirectConnection rows. With false, it returns true after the UPDATE.
        return !dropPowerGrid
            || wallreportstore::run(query, QStringLiteral("DELETE FROM CScreenDirectConnection WHERE SDC_ScreenWallNum = ?"), {wall});
    });
}

bool writeScreenSize(int wall, int width, int height, const QString &projectFile)
{
    if (!wallreportstore::isWall(wall))
        return false;
    return wallreportstore::inTransaction(projectFile, [&](QSqlQuery &query) {
        return wallreportstore::run(query,
                   QStringLiteral("UPDATE CScreenParameters SET SP_ResolutionWidth = ?, SP_ResolutionHeight = ? "
                                  "WHERE SP_ScreenWallNum = ?"),
                   {width, height, wall});
    });
}

} // namespace WallReportStore
