/*
 * Reads and writes the project's wall rows, window rows and, through CDirectConnectStore,
 * power-grid cells with Qt SQL statements whose values are bound by name. Readers run their lambda
 * inside runProjectRead and writers inside runProjectTransaction, each on the query that call
 * supplies. The helpers in the inner namespace take that query and report failure as false, so a
 * writer stops at its first failing step. Rows are read ordered by wall number and then by row ID,
 * and the readers keep one row per wall in 1 to kWallCount.
 */
#include "app/cwallstore.h"

#include "app/cdatabaseproject.h"
#include "app/projecttransaction.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

namespace {
namespace cwallstore {

bool exec(QSqlQuery &query, const QString &statement)
{
    // Logs the statement together with the driver's error text, so the output shows which DELETE
    // failed.
    if (query.exec(statement))
        return true;
    qWarning() << "Wall rows not written:" << statement << query.lastError().text();
    return false;
}

bool insertWall(QSqlQuery &query, const WallRecord &wall)
{
    // Prepared anew for each wall; SP_DirectConnectZoom is not set here, and bHasWindowMgr and
    // windows are not part of the row.
    if (!query.prepare(QStringLiteral(
            "INSERT INTO CScreenParameters (SP_ScreenWallNum, SP_Row, SP_Column, SP_ResolutionWidth, "
            "SP_ResolutionHeight, SP_IsOpenWindowModel, SP_OpenWindowZoom, SP_MarginPix) "
            "VALUES (:wall, :rows, :columns, :width, :height, :mode, :zoom, :margin)")))
        return false;
    query.bindValue(QStringLiteral(":wall"), wall.nWall);
    query.bindValue(QStringLiteral(":rows"), wall.nRows);
    query.bindValue(QStringLiteral(":columns"), wall.nColumns);
    query.bindValue(QStringLiteral(":width"), wall.nResolutionWidth);
    query.bindValue(QStringLiteral(":height"), wall.nResolutionHeight);
    query.bindValue(QStringLiteral(":mode"), wall.bOpenWindowMode ? 1 : 0);
    query.bindValue(QStringLiteral(":zoom"), wall.nZoom);
    query.bindValue(QStringLiteral(":margin"), wall.nMarginPix);
    return query.exec();
}

bool insertWindows(QSqlQuery &query, int wall, const QList<WallWindowRecord> &windows)
{
    // Prepared once and rebound for each window; an empty list prepares and returns true without
    // inserting anything.
    if (!query.prepare(QStringLiteral(
            "INSERT INTO CCurOpenWindowItemProperty (cowp_SceneID, cowp_wID, cowp_InputID, "
            "cowp_Level, cowp_fTop, cowp_fLeft, cowp_fWidth, cowp_fHeight, cowp_IsVideo, cowp_IsLock) "
            "VALUES (:wall, :id, :input, :layer, :x, :y, :width, :height, :noVideo, :latched)")))
        return false;
    for (const WallWindowRecord &window : windows) {
        query.bindValue(QStringLiteral(":wall"), wall);
        query.bindValue(QStringLiteral(":id"), window.nWindowId);
        query.bindValue(QStringLiteral(":input"), window.nInputPort);
        query.bindValue(QStringLiteral(":layer"), window.nLayer);
        // The column named top holds x and the one named left holds y.
        query.bindValue(QStringLiteral(":x"), window.dX);
        query.bindValue(QStringLiteral(":y"), window.dY);
        query.bindValue(QStringLiteral(":width"), window.dWidth);
        query.bindValue(QStringLiteral(":height"), window.dHeight);
        query.bindValue(QStringLiteral(":noVideo"), window.nNoLiveVideo);
        query.bindValue(QStringLiteral(":latched"), window.bLatched ? 1 : 0);
        // The first failing insert stops the loop; windows inserted before it remain in the
        // current transaction.
        if (!query.exec())
            return false;
    }
    return true;
}

bool emptyTables(QSqlQuery &query)
{
    // Short-circuits in this order: windows, then walls, then power-grid cells; a failing DELETE
    // returns false and the later tables are not touched.
    return exec(query, QStringLiteral("DELETE FROM CCurOpenWindowItemProperty"))
        && exec(query, QStringLiteral("DELETE FROM CScreenParameters"))
        && exec(query, QStringLiteral("DELETE FROM CScreenDirectConnection"));
}

} // namespace cwallstore
} // namespace

bool CWallStore::loadZooms(const QString &projectFile, int (&openZooms)[kWallCount],
                           int (&directZooms)[kWallCount])
{
    // Filled before runProjectRead is entered, so the defaults hold whatever it returns.
    std::fill(std::begin(openZooms), std::end(openZooms), kDefaultZoom);
    std::fill(std::begin(directZooms), std::end(directZooms), kDefaultZoom);
    // seen[i] marks wall i + 1 as taken; with rows ordered by ID, a wall's first row wins: rows of
    // wall 2 with ID 7 zoom 120 and ID 9 zoom 160 give 120.
    bool seen[kWallCount] = {};
    return runProjectRead(projectFile, [&](CDataBaseProject &db) {
        QSqlQuery &query = db.query;
        const bool ok = query.exec(QStringLiteral(
            "SELECT SP_ScreenWallNum, SP_OpenWindowZoom, SP_DirectConnectZoom FROM CScreenParameters "
            "ORDER BY SP_ScreenWallNum ASC, ID ASC"));
        while (ok && query.next()) {
            // Each row counts for the wall it names, once; rows of other
            // numbers are no wall's.
            const int wall = query.value(0).toInt();
            if (wall < 1 || wall > kWallCount || seen[wall - 1])
                continue;
            seen[wall - 1] = true;
            openZooms[wall - 1] = query.value(1).toInt();
            directZooms[wall - 1] = query.value(2).toInt();
        }
        return ok;
    });
}

bool CWallStore::saveZooms(const QString &projectFile, const int (&openZooms)[kWallCount],
                           const int (&directZooms)[kWallCount])
{
    // A wall without a row matches nothing and its UPDATE still succeeds, so no row is created;
    // several rows of one wall all get the same values.
    return runProjectTransaction(projectFile, [&](QSqlQuery &query) {
        if (!query.prepare(QStringLiteral(
                "UPDATE CScreenParameters SET SP_OpenWindowZoom = :open, SP_DirectConnectZoom = :direct "
                "WHERE SP_ScreenWallNum = :wall")))
            return false;
        for (int i = 0; i < kWallCount; ++i) {
            query.bindValue(QStringLiteral(":open"), openZooms[i]);
            query.bindValue(QStringLiteral(":direct"), directZooms[i]);
            // Index i holds wall i + 1, so openZooms[0] goes to wall 1.
            query.bindValue(QStringLiteral(":wall"), i + 1);
            if (!query.exec())
                return false;
        }
        return true;
    });
}

bool CWallStore::loadWalls(const QString &projectFile, QList<WallRecord> &walls)
{
    // Cleared first, so a failed read returns an empty list.
    walls.clear();
    return runProjectRead(projectFile, [&](CDataBaseProject &db) {
        QSqlQuery &query = db.query;
        const bool ok = query.exec(QStringLiteral(
            "SELECT SP_ScreenWallNum, SP_Row, SP_Column, SP_ResolutionWidth, SP_ResolutionHeight, "
            "SP_IsOpenWindowModel, SP_OpenWindowZoom, SP_MarginPix FROM CScreenParameters "
            "ORDER BY SP_ScreenWallNum ASC, ID ASC"));
        while (ok && query.next()) {
            WallRecord wall;
            wall.nWall = query.value(0).toInt();
            // Rows come ordered by wall number, so a repeated wall follows its first row and
            // comparing with the last kept entry drops it; a skipped out-of-range row is never
            // appended and cannot hide a later wall.
            if (wall.nWall < 1 || wall.nWall > kWallCount
                || (!walls.isEmpty() && walls.last().nWall == wall.nWall))
                continue;
            wall.nRows = query.value(1).toInt();
            wall.nColumns = query.value(2).toInt();
            wall.nResolutionWidth = query.value(3).toInt();
            wall.nResolutionHeight = query.value(4).toInt();
            // An empty column keeps the table's default, the window mode.
            wall.bOpenWindowMode = query.isNull(5) || query.value(5).toBool();
            // SP_DirectConnectZoom is not read; bHasWindowMgr and windows keep their defaults
            // (false, empty).
            wall.nZoom = query.value(6).toInt();
            wall.nMarginPix = query.value(7).toInt();
            walls.append(wall);
        }
        return ok;
    });
}

bool CWallStore::deleteAll(const QString &projectFile)
{
    // emptyTables has the lambda's signature and is passed as the transaction body itself.
    return runProjectTransaction(projectFile, cwallstore::emptyTables);
}

bool CWallStore::saveWalls(const QString &projectFile, const QList<WallRecord> &walls,
                           const QMap<int, QList<DirectConnectCell>> &grids, bool emptyFirst,
                           const std::function<void(int)> &progress)
{
    return runProjectTransaction(projectFile, [&](QSqlQuery &query) {
        // Emptying runs on the same query before any insert, so when the transaction succeeds the
        // inserted walls and grids are the only rows left in the three tables.
        if (emptyFirst && !cwallstore::emptyTables(query))
            return false;
        for (const WallRecord &wall : walls) {
            if (!cwallstore::insertWall(query, wall))
                return false;
            // A wall without a manager gets its row but no windows, and progress is not called for
            // it.
            if (!wall.bHasWindowMgr)
                continue;
            if (!cwallstore::insertWindows(query, wall.nWall, wall.windows))
                return false;
            if (progress)
                progress(wall.nWall);
        }
        // QMap iterates by ascending key, so grids are inserted in wall-number order after all
        // wall rows.
        for (auto it = grids.cbegin(); it != grids.cend(); ++it) {
            if (!CDirectConnectStore::insertCells(query, it.key(), it.value()))
                return false;
        }
        return true;
    });
}

bool CWallStore::loadWindows(const QString &projectFile, const QList<int> &walls,
                             QMap<int, QList<WallWindowRecord>> &windows)
{
    windows.clear();
    return runProjectRead(projectFile, [&](CDataBaseProject &db) {
        // Both upgrades run on db before the window columns are selected.
        db.upgradeOpenWindowGeometry();
        db.upgradePlanJointDescribe();
        QSqlQuery &query = db.query;
        // Prepared once for all walls; if preparing failed, each wall logs and is skipped, and the
        // lambda still returns true.
        const bool prepared = query.prepare(QStringLiteral(
            "SELECT cowp_wID, cowp_InputID, cowp_Level, cowp_fTop, cowp_fLeft, cowp_fWidth, "
            "cowp_fHeight, cowp_IsVideo, cowp_IsLock FROM CCurOpenWindowItemProperty "
            "WHERE cowp_SceneID = :wall ORDER BY cowp_ID"));
        for (int wall : walls) {
            query.bindValue(QStringLiteral(":wall"), wall);
            if (!prepared || !query.exec()) {
                qWarning() << "Windows of wall" << wall << "not read:" << query.lastError().text();
                continue;
            }
            // operator[] creates the entry, so a wall read without rows gets an empty list, while
            // a wall whose exec failed gets no entry.
            QList<WallWindowRecord> &list = windows[wall];
            while (query.next()) {
                WallWindowRecord window;
                window.nWindowId = query.value(0).toInt();
                window.nInputPort = query.value(1).toInt();
                window.nLayer = query.value(2).toInt();
                // The column named top holds x and the one named left holds y.
                window.dX = query.value(3).toDouble();
                window.dY = query.value(4).toDouble();
                window.dWidth = query.value(5).toDouble();
                window.dHeight = query.value(6).toDouble();
                window.nNoLiveVideo = query.value(7).toInt();
                // Any non-zero cowp_IsLock counts as latched.
                window.bLatched = query.value(8).toInt() != 0;
                list.append(window);
            }
        }
        return true;
    });
}
