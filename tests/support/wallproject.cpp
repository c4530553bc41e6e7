/*
 * Builds one SQL text that empties three wall tables and refills them for five walls. Each wall is
 * a rows × columns grid of screens, with one window per screen. wallProjectWindowCount gives the
 * number of windows that text stores.
 */
#include "wallproject.h"

#include <QStringList>

namespace {
// Walls are numbered 1 to 5.
constexpr int kWalls = 5;
// One scene unit is four device pixels: a 1280 x 720 screen is 320 x 180 units.
constexpr double kScreenUnitsWide = 320.0;
constexpr double kScreenUnitsHigh = 180.0;
} // namespace

QString wallProjectSql(const WallProjectShape &shape)
{
    // BEGIN and COMMIT wrap every statement, so SQLite runs the thousands of inserts as one
    // transaction.
    QStringList sql{QStringLiteral("BEGIN;"), QStringLiteral("DELETE FROM CScreenParameters;"),
                    QStringLiteral("DELETE FROM CCurOpenWindowItemProperty;"),
                    QStringLiteral("DELETE FROM CScreenDirectConnection;")};
    for (int wall = 1; wall <= kWalls; ++wall) {
        sql << QStringLiteral("INSERT INTO CScreenParameters (SP_ScreenWallNum,SP_Row,SP_Column,"
                              "SP_ResolutionWidth,SP_ResolutionHeight,SP_IsOpenWindowModel,SP_MarginPix) "
                              "VALUES (%1,%2,%3,1280,720,1,%4);")
                   .arg(wall)
                   .arg(shape.rows)
                   .arg(shape.columns)
                   .arg(shape.margin);
        // Window IDs restart at 1 on each wall and run in row-major order: row r, column c gets r
        // × columns + c + 1, so 1..288 with the defaults.
        int id = 0;
        for (int row = 0; row < shape.rows; ++row) {
            for (int column = 0; column < shape.columns; ++column) {
                // Each window is 300 × 160 with an offset of 10 in a 320 × 180 screen, leaving 10
                // units on every side: 10 + 300 + 10 = 320 and 10 + 160 + 10 = 180.
                ++id;
                // Windows a little inside their screen, so each lies on one screen.
                sql << QStringLiteral("INSERT INTO CCurOpenWindowItemProperty (cowp_SceneID,cowp_wID,"
                                      "cowp_InputID,cowp_Level,cowp_fTop,cowp_fLeft,cowp_fWidth,"
                                      "cowp_fHeight,cowp_IsVideo,cowp_IsLock) "
                                      "VALUES (%1,%2,%2,%2,%3,%4,300,160,1,0);")
                           .arg(wall)
                           .arg(id)
                           .arg(column * kScreenUnitsWide + 10)
                           .arg(row * kScreenUnitsHigh + 10);
                // Rows and columns here count from 0, while window IDs count from 1.
                sql << QStringLiteral("INSERT INTO CScreenDirectConnection (SDC_ScreenWallNum,"
                                      "SDC_ItemRow,SDC_ItemColumn,SDC_ItemState) VALUES (%1,%2,%3,0);")
                           .arg(wall)
                           .arg(row)
                           .arg(column);
            }
        }
    }
    sql << QStringLiteral("COMMIT;");
    return sql.join(QLatin1Char('\n'));
}

int wallProjectWindowCount(const WallProjectShape &shape)
{
    // With the defaults, 5 × 18 × 16 = 1440 windows.
    return kWalls * shape.rows * shape.columns;
}
