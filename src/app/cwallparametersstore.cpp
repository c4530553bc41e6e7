/*
 * Reads and seeds the CScreenParameters rows for the five walls. read() fills a copy of the
 * caller's layout from the first row seen for each wall number 1 to 5 and gives walls without a
 * row the default resolution. It writes the copy back only when the query succeeded.
 * insertDefaultWalls() adds five default rows in one transaction, and only when the table is
 * empty.
 */
#include "app/cwallparametersstore.h"

#include "app/cdatabaseproject.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>

QStringList WallLayout::resolutionTexts() const
{
    QStringList texts;
    for (int i = 0; i < kWallCount; ++i)
        texts << QStringLiteral("%1*%2").arg(widths[size_t(i)]).arg(heights[size_t(i)]);
    return texts;
}

int CWallParametersStore::read(const QString &projectFile, WallLayout &layout)
{
    if (projectFile.isEmpty())
        return -1;
    CDataBaseProject db(projectFile);
    if (!db.isOpen())
        return -1;
    QSqlQuery &query = db.query;
    if (!query.exec(QStringLiteral(
            "select SP_ScreenWallNum,SP_Row,SP_Column,SP_ResolutionWidth,SP_ResolutionHeight,"
            "SP_IsOpenWindowModel,SP_MarginPix from CScreenParameters"))) {
        qWarning() << "Wall rows not read:" << query.lastError().text();
        db.close();
        return -1;
    }
    WallLayout read = layout;
    std::array<bool, WallLayout::kWallCount> seen{};
    while (query.next()) {
        const int wall = query.value(0).toInt();
        // Numbers outside 1 to 5 are skipped, and so is any later row for a wall already read, so
        // the first row for each wall wins.
        if (wall < 1 || wall > WallLayout::kWallCount || seen[size_t(wall - 1)])
            continue;
        const size_t i = size_t(wall - 1);
        seen[i] = true;
        read.rows[i] = query.value(1).toInt();
        read.columns[i] = query.value(2).toInt();
        read.widths[i] = query.value(3).toInt();
        read.heights[i] = query.value(4).toInt();
        // A NULL mode is the column's default: open-window mode.
        read.displayModes[i] = query.value(5).isNull() || query.value(5).toBool() ? 1 : 2;
        read.margins[i] = query.value(6).toInt();
    }
    query.finish();
    db.close();
    int count = 0;
    // Missing walls get only their resolution reset; their rows, columns, margin and mode stay as
    // the caller passed them.
    for (size_t i = 0; i < seen.size(); ++i) {
        if (seen[i]) {
            ++count;
            continue;
        }
        read.widths[i] = WallLayout::kDefaultWidth;
        read.heights[i] = WallLayout::kDefaultHeight;
    }
    layout = read;
    return count;
}

bool CWallParametersStore::insertDefaultWalls(const QString &projectFile)
{
    if (projectFile.isEmpty())
        return false;
    CDataBaseProject db(projectFile);
    if (!db.isOpen() || !db.database.transaction()) {
        db.close();
        return false;
    }
    QSqlQuery &query = db.query;
    // ok stays true only when the count query runs, yields a row and that count is 0, so a table
    // holding any row is never seeded.
    bool ok = query.exec(QStringLiteral("select count(*) from CScreenParameters")) && query.next()
              && query.value(0).toInt() == 0;
    query.finish();
    if (ok) {
        ok = query.exec(QStringLiteral(
            "insert into CScreenParameters (SP_ScreenWallNum,SP_Row,SP_Column,SP_ResolutionWidth,"
            "SP_ResolutionHeight,SP_MarginPix) values (1,4,4,1280,720,0),(2,3,3,1280,720,0),"
            "(3,2,2,1280,720,0),(4,2,2,1280,720,0),(5,1,1,1280,720,0)"));
    }
    if (ok)
        ok = db.database.commit();
    if (!ok) {
        qWarning() << "Default walls not written:" << query.lastError().text()
                   << db.database.lastError().text();
        // The rollback also covers a failed count or a failed commit, leaving the table unchanged.
        db.database.rollback();
    }
    db.close();
    return ok;
}
