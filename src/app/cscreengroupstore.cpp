/*
 * Saves and loads the wall-to-screen output mapping of the CScreenGroupSetting table. save()
 * empties the table and then inserts one row per ScreenGroupRow, all inside the project
 * transaction helper. load() runs one prepared select per wall index from 0 to 4 and collects the
 * rows in a local list, which it copies out only on success.
 */
#include "app/cscreengroupstore.h"

#include "app/cdatabaseproject.h"
#include "app/projecttransaction.h"

#include <QSqlQuery>
#include <QVariant>

bool CScreenGroupStore::save(const QString &projectFile, const QList<ScreenGroupRow> &rows)
{
    return runProjectTransaction(projectFile, [&rows](QSqlQuery &query) {
        // Deleting first makes the saved table hold exactly rows; an empty list leaves the table
        // empty.
        if (!query.exec(QStringLiteral("DELETE FROM CScreenGroupSetting")))
            return false;
        if (!query.prepare(QStringLiteral(
                "INSERT INTO CScreenGroupSetting (SGS_ScreenID, SGS_Index, SGS_OutputNumber) "
                "VALUES (:wall, :cell, :output)")))
            return false;
        // One prepared statement is rebound for each row, and the first failing insert ends the
        // lambda with false.
        for (const ScreenGroupRow &row : rows) {
            query.bindValue(QStringLiteral(":wall"), row.wallIndex);
            query.bindValue(QStringLiteral(":cell"), row.cellIndex);
            query.bindValue(QStringLiteral(":output"), row.output);
            if (!query.exec())
                return false;
        }
        return true;
    });
}

bool CScreenGroupStore::load(const QString &projectFile, QList<ScreenGroupRow> &rows)
{
    rows.clear();
    // Rows are gathered here so that a failure midway leaves the caller's list empty rather than
    // partly filled.
    QList<ScreenGroupRow> found;
    const bool ok = runProjectRead(projectFile, [&found](CDataBaseProject &db) {
        QSqlQuery &query = db.query;
        if (!query.prepare(QStringLiteral("SELECT SGS_Index, SGS_OutputNumber FROM CScreenGroupSetting "
                                          "WHERE SGS_ScreenID = :wall")))
            return false;
        for (int wall = 0; wall < kWallCount; ++wall) {
            query.bindValue(QStringLiteral(":wall"), wall);
            if (!query.exec())
                return false;
            while (query.next()) {
                ScreenGroupRow row;
                row.wallIndex = wall;
                row.cellIndex = query.value(0).toInt();
                row.output = query.value(1).toInt();
                found.append(row);
            }
        }
        return true;
    });
    if (ok)
        rows = found;
    return ok;
}
