// Saving and opening a project of five full walls: 18 rows x 16 columns of
// 1280 x 720 screens each, one window on every screen (288 windows a wall,
// 1440 in all) and a power cell per screen. The program's save (the walls
// step and the preview step under the progress dialog) and open (the twenty
// steps) against SQLite itself writing and reading the same rows in one
// transaction. Printed, in milliseconds: the program's time, the raw SQLite
// time, the progress pauses the program must make, and the target
// 2 x raw + pauses.

#include "benchmain.h"
#include "rawtarget.h"

#include "app/cdatabaseproject.h"
#include "app/cprojectmodified.h"
#include "app/globals.h"
#include "app/startup.h"
#include "mainwindow/widget.h"

#include "wallproject.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <sqlite3.h>


// Q_INIT_RESOURCE declares its function in the enclosing namespace.
static void initResources()
{
    Q_INIT_RESOURCE(corvexa);
}

namespace {

bool exec(sqlite3 *db, const char *sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}


const WallProjectShape kShape;

bool execFile(const QString &file, const QString &sql)
{
    sqlite3 *db = nullptr;
    const bool ok = sqlite3_open(file.toUtf8().constData(), &db) == SQLITE_OK
                    && sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

// A program folder (inside the benchmark's working folder, removed at the
// end), two full projects and the main window on the first. Kept until the
// process ends.
struct Setup
{
    QString folder;
    QString projectA;
    QString projectB;
    Widget *widget = nullptr;
    bool ok = false;

    QString filePath(const QString &name) const { return folder + name; }

    Setup()
    {
        initResources();
        createGlobalManagers();
        folder = QDir::currentPath() + QStringLiteral("/program/");
        if (!QDir().mkpath(folder + QStringLiteral("Project")))
            return;
        g_strAppDir = folder;
        projectA = filePath(QStringLiteral("a.QXW"));
        projectB = filePath(QStringLiteral("b.QXW"));
        for (const QString &file : {projectA, projectB}) {
            CDataBaseProject db(file);
            db.close();
            if (!execFile(file, wallProjectSql(kShape)))
                return;
        }
        g_strProjectFile = projectA;
        widget = new Widget;
        g_pWidget = widget;
        ok = true;
    }
};

Setup &setup()
{
    static Setup *s = new Setup;
    return *s;
}

// The rows of the walls step written by SQLite itself: the three wall tables
// emptied, then five wall rows, the windows and the power cells inserted.
double rawSaveMs(const QString &file)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open(file.toUtf8().constData(), &db) != SQLITE_OK)
        return -1;
    QElapsedTimer clock;
    clock.start();
    bool ok = exec(db, "BEGIN") && exec(db, "DELETE FROM CCurOpenWindowItemProperty")
              && exec(db, "DELETE FROM CScreenParameters") && exec(db, "DELETE FROM CScreenDirectConnection");
    sqlite3_stmt *wall = nullptr, *window = nullptr, *cell = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO CScreenParameters (SP_ScreenWallNum,SP_Row,SP_Column,SP_ResolutionWidth,"
                       "SP_ResolutionHeight,SP_IsOpenWindowModel,SP_OpenWindowZoom,SP_MarginPix) "
                       "VALUES (?,?,?,1280,720,1,145,0)",
                       -1, &wall, nullptr);
    sqlite3_prepare_v2(db,
                       "INSERT INTO CCurOpenWindowItemProperty (cowp_SceneID,cowp_wID,cowp_InputID,cowp_Level,"
                       "cowp_fTop,cowp_fLeft,cowp_fWidth,cowp_fHeight,cowp_IsVideo,cowp_IsLock) "
                       "VALUES (?,?,?,?,?,?,300,160,1,0)",
                       -1, &window, nullptr);
    sqlite3_prepare_v2(db,
                       "INSERT INTO CScreenDirectConnection (SDC_ScreenWallNum,SDC_ItemRow,SDC_ItemColumn,"
                       "SDC_ItemState) VALUES (?,?,?,0)",
                       -1, &cell, nullptr);
    for (int n = 1; ok && n <= 5; ++n) {
        sqlite3_bind_int(wall, 1, n);
        sqlite3_bind_int(wall, 2, kShape.rows);
        sqlite3_bind_int(wall, 3, kShape.columns);
        ok = sqlite3_step(wall) == SQLITE_DONE;
        sqlite3_reset(wall);
        int id = 0;
        for (int row = 0; ok && row < kShape.rows; ++row) {
            for (int column = 0; ok && column < kShape.columns; ++column) {
                ++id;
                sqlite3_bind_int(window, 1, n);
                sqlite3_bind_int(window, 2, id);
                sqlite3_bind_int(window, 3, id);
                sqlite3_bind_int(window, 4, id);
                sqlite3_bind_double(window, 5, column * 320.0 + 10);
                sqlite3_bind_double(window, 6, row * 180.0 + 10);
                ok = sqlite3_step(window) == SQLITE_DONE;
                sqlite3_reset(window);
                sqlite3_bind_int(cell, 1, n);
                sqlite3_bind_int(cell, 2, row);
                sqlite3_bind_int(cell, 3, column);
                ok = ok && sqlite3_step(cell) == SQLITE_DONE;
                sqlite3_reset(cell);
            }
        }
    }
    sqlite3_finalize(wall);
    sqlite3_finalize(window);
    sqlite3_finalize(cell);
    ok = ok && exec(db, "COMMIT");
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    sqlite3_close(db);
    return ok ? ms : -1;
}

// The rows an open reads, read by SQLite itself in one transaction.
double rawReadMs(const QString &file)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open(file.toUtf8().constData(), &db) != SQLITE_OK)
        return -1;
    QElapsedTimer clock;
    clock.start();
    exec(db, "BEGIN");
    double sum = 0;
    for (const char *sql :
         {"SELECT SP_ScreenWallNum,SP_Row,SP_Column,SP_ResolutionWidth,SP_ResolutionHeight,"
          "SP_IsOpenWindowModel,SP_MarginPix FROM CScreenParameters",
          "SELECT cowp_wID,cowp_InputID,cowp_Level,cowp_fTop,cowp_fLeft,cowp_fWidth,cowp_fHeight,"
          "cowp_IsVideo,cowp_IsLock FROM CCurOpenWindowItemProperty",
          "SELECT SDC_ScreenWallNum,SDC_ItemRow,SDC_ItemColumn,SDC_ItemState FROM CScreenDirectConnection"}) {
        sqlite3_stmt *statement = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(statement); ++c)
                sum += sqlite3_column_double(statement, c);
        }
        sqlite3_finalize(statement);
    }
    exec(db, "COMMIT");
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    sqlite3_close(db);
    benchmark::DoNotOptimize(sum);
    return ms;
}

void SaveFiveFullWalls(benchmark::State &state)
{
    Setup &s = setup();
    if (!s.ok) {
        state.SkipWithError("the project could not be made");
        return;
    }
    g_strProjectFile = s.projectA;
    const QString rawFile = s.filePath(QStringLiteral("raw.QXW"));
    QFile::remove(rawFile);
    QFile::copy(s.projectA, rawFile);
    measureAgainstRaw(
        state, kProjectSavePausesMs, "a save failed",
        [] {
            g_pProjectModified->clear();
            g_pProjectModified->wallsModified = true;
        },
        [&s] { return s.widget->saveProject(); }, [&rawFile] { return rawSaveMs(rawFile); });
}

void OpenFiveFullWalls(benchmark::State &state)
{
    Setup &s = setup();
    if (!s.ok) {
        state.SkipWithError("the project could not be made");
        return;
    }
    QString next;
    measureAgainstRaw(
        state, kProjectOpenPausesMs, "an open failed",
        [&s, &next] { next = g_strProjectFile == s.projectA ? s.projectB : s.projectA; },
        [&s, &next] { return s.widget->openProjectFile(next); }, [&next] { return rawReadMs(next); });
}

} // namespace

BENCHMARK(SaveFiveFullWalls)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(OpenFiveFullWalls)->Unit(benchmark::kMillisecond)->Iterations(10);

CORVEXA_BENCHMARK_MAIN()
