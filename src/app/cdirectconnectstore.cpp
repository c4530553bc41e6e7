/*
 * Reads and writes the power-grid table CScreenDirectConnection, one wall at a time, with rows
 * keyed by wall number, row and column. Reads go through runProjectRead with the project wrapper.
 * Writes go through runProjectTransaction, whose lambda receives the wrapper's query and returns
 * false at the first failed statement. insertCells alone works on a caller's query and opens no
 * transaction of its own.
 */
#include "app/cdirectconnectstore.h"

#include "app/cdatabaseproject.h"
#include "app/projecttransaction.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>

bool CDirectConnectStore::readWall(const QString &projectFile, int wall, QList<DirectConnectCell> &cells)
{
    // The list is emptied before the read, so a failed prepare or exec leaves it empty rather than
    // holding the caller's old cells.
    cells.clear();
    return runProjectRead(projectFile, [&](CDataBaseProject &db) {
        QSqlQuery &query = db.query;
        bool ok = query.prepare(QStringLiteral(
            "SELECT SDC_ItemRow, SDC_ItemColumn, SDC_ItemState FROM CScreenDirectConnection "
            "WHERE SDC_ScreenWallNum = :wall ORDER BY SDC_ItemRow, SDC_ItemColumn"));
        if (ok) {
            query.bindValue(QStringLiteral(":wall"), wall);
            ok = query.exec();
        }
        // Rows come ordered by row, then column, the same order the grid manager keeps its items
        // in.
        while (ok && query.next()) {
            DirectConnectCell cell;
            cell.nRow = query.value(0).toInt();
            cell.nColumn = query.value(1).toInt();
            // Any non-zero stored state reads as on.
            cell.bOn = query.value(2).toBool();
            cells.append(cell);
        }
        if (!ok)
            qWarning() << "Power grid not read:" << query.lastError().text();
        return ok;
    });
}

bool CDirectConnectStore::insertCells(QSqlQuery &query, int wall, const QList<DirectConnectCell> &cells)
{
    // The statement is prepared once and re-bound for each cell. The first failed insert stops the
    // loop, and the rows inserted before it stay in the caller's transaction for the caller to
    // commit or undo.
    if (!query.prepare(QStringLiteral(
            "INSERT INTO CScreenDirectConnection (SDC_ScreenWallNum, SDC_ItemRow, SDC_ItemColumn, "
            "SDC_ItemState) VALUES (:wall, :row, :column, :state)")))
        return false;
    for (const DirectConnectCell &cell : cells) {
        query.bindValue(QStringLiteral(":wall"), wall);
        query.bindValue(QStringLiteral(":row"), cell.nRow);
        query.bindValue(QStringLiteral(":column"), cell.nColumn);
        query.bindValue(QStringLiteral(":state"), cell.bOn ? 1 : 0);
        if (!query.exec())
            return false;
    }
    return true;
}

bool CDirectConnectStore::insertGrid(const QString &projectFile, int wall, int rows, int columns)
{
    // With 2 rows and 3 columns this inserts six rows: (0,0), (0,1), (0,2), (1,0), (1,1), (1,2).
    // Zero or negative counts insert nothing and return true.
    return runProjectTransaction(projectFile, [&](QSqlQuery &query) {
        // The state keeps the table's default (off).
        if (!query.prepare(QStringLiteral(
                "INSERT INTO CScreenDirectConnection (SDC_ScreenWallNum, SDC_ItemRow, SDC_ItemColumn) "
                "VALUES (:wall, :row, :column)")))
            return false;
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                query.bindValue(QStringLiteral(":wall"), wall);
                query.bindValue(QStringLiteral(":row"), r);
                query.bindValue(QStringLiteral(":column"), c);
                if (!query.exec())
                    return false;
            }
        }
        return true;
    });
}

bool CDirectConnectStore::setCellStates(const QString &projectFile, int wall,
                                        const QList<DirectConnectCell> &cells, bool on)
{
    return runProjectTransaction(projectFile, [&](QSqlQuery &query) {
        if (!query.prepare(QStringLiteral(
                "UPDATE CScreenDirectConnection SET SDC_ItemState = :state "
                "WHERE SDC_ScreenWallNum = :wall AND SDC_ItemRow = :row AND SDC_ItemColumn = :column")))
            return false;
        // A cell with no matching row updates nothing, and that is not an error.
        for (const DirectConnectCell &cell : cells) {
            query.bindValue(QStringLiteral(":state"), on ? 1 : 0);
            query.bindValue(QStringLiteral(":wall"), wall);
            query.bindValue(QStringLiteral(":row"), cell.nRow);
            query.bindValue(QStringLiteral(":column"), cell.nColumn);
            if (!query.exec())
                return false;
        }
        return true;
    });
}

bool CDirectConnectStore::setWallState(const QString &projectFile, int wall, bool on)
{
    // A single statement sets every cell of the wall. A wall without rows still succeeds.
    return runProjectTransaction(projectFile, [&](QSqlQuery &query) {
        if (!query.prepare(QStringLiteral("UPDATE CScreenDirectConnection SET SDC_ItemState = :state "
                                          "WHERE SDC_ScreenWallNum = :wall")))
            return false;
        query.bindValue(QStringLiteral(":state"), on ? 1 : 0);
        query.bindValue(QStringLiteral(":wall"), wall);
        return query.exec();
    });
}
