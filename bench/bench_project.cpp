// Saving and opening a full project: 288 inputs, 288 outputs, five walls of
// 288 windows each, 100 matrix plans of 288 outputs with two output groups
// each, and 100 splice plans of 288 windows spread over the five walls.
// The program's save (Widget::saveProject with every part marked changed)
// and open (Widget::openProjectFile, its twenty steps) against SQLite itself
// writing and reading the same rows in one transaction with prepared
// statements. Printed, in milliseconds: the program's time, the raw SQLite
// time, the pauses the program must make, and the target 2 x raw + pauses.

#include "benchmain.h"
#include "rawtarget.h"

#include "app/cdatabaseproject.h"
#include "app/cprojectmodified.h"
#include "app/globals.h"
#include "app/startup.h"
#include "mainwindow/widget.h"
#include "matrix/cmainview.h"

#include "wallproject.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <sqlite3.h>

#include <functional>
#include <vector>

// Q_INIT_RESOURCE declares its function in the enclosing namespace.
static void initResources()
{
    // Registers the compiled-in corvexa resources; Setup calls this first, before any window is
    // made.
    Q_INIT_RESOURCE(corvexa);
}

namespace {

// kPorts also drives the grid arithmetic below: 288 windows fill 18 rows of 16, and 288 /
// kGroupsPerPlan gives 144 outputs per group.
constexpr int kPorts = 288;
constexpr int kMatrixPlans = 100;
constexpr int kGroupsPerPlan = 2;
constexpr int kSplicePlans = 100;
constexpr int kWindowsPerPlan = 288;
constexpr int kWalls = 5;


// True only when the whole SQL text ran without error; no rows or error text are returned.
bool exec(sqlite3 *db, const char *sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// One prepared statement run once per row: bind(row statement) binds the row.
bool insertRows(sqlite3 *db, const char *sql, int count, const std::function<void(sqlite3_stmt *, int)> &bind)
{
    // If the statement does not prepare, the result is false and no rows are written; otherwise
    // the loop stops at the first step that is not SQLITE_DONE. sqlite3_reset keeps bindings, so a
    // bind callback must set every placeholder on each row or the previous row's values stay.
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK)
        return false;
    bool ok = true;
    for (int i = 0; ok && i < count; ++i) {
        bind(statement, i);
        ok = sqlite3_step(statement) == SQLITE_DONE;
        sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
    return ok;
}

void bindText(sqlite3_stmt *s, int column, const QByteArray &text)
{
    // SQLITE_TRANSIENT makes SQLite copy the text at once, which matters because callers pass
    // temporaries such as "Input " + number that are gone after the call.
    sqlite3_bind_text(s, column, text.constData(), text.size(), SQLITE_TRANSIENT);
}

QByteArray planName(const char *kind, int n)
{
    // Joins a prefix and a number: ("Matrix ", 3) gives "Matrix 3". The plan rows share these
    // names with their name rows.
    return QByteArray(kind) + QByteArray::number(n);
}

// The rows of the inputs, outputs and the two plan-name tables, as a save
// writes them.
bool insertSavedRows(sqlite3 *db)
{
    return insertRows(db,
                      "INSERT INTO CInputItem (cii_Port,cii_Name,cii_CardType,cii_Resolution,cii_Temperature,"
                      "cii_MCUVersion,cii_FPGAVersion,cii_Bright,cii_Contrast,cii_Saturation,cii_Sharp,cii_Red,"
                      "cii_Green,cii_Blue,cii_Color) VALUES (?,?,1,'1920*1080',40,'1.0','1.0',50,50,50,50,128,128,"
                      "128,'#000000')",
                      kPorts,
                      [](sqlite3_stmt *s, int i) {
                          // Ports run from 1 to 288, while the row index starts at 0.
                          sqlite3_bind_int(s, 1, i + 1);
                          bindText(s, 2, "Input " + QByteArray::number(i + 1));
                      })
           && insertRows(db,
                         "INSERT INTO COutMatrix (com_PortIn,com_PlanPortIn,com_PortOut,com_Name,com_CurColor,"
                         "com_PreColor,com_Font,com_CardType,com_Resolution,com_Temperature,com_MCUVersion,"
                         "com_FPGAVersion,com_Bright,com_Contrast,com_Saturation,com_Sharp,com_Red,com_Green,com_Blue) "
                         "VALUES (?,?,?,?,'#000000','#ff0000','Arial,9,-1,5,50,0,0,0,0,0',1,'1920*1080',40,'1.0',"
                         "'1.0',50,50,50,50,128,128,128)",
                         kPorts,
                         [](sqlite3_stmt *s, int i) {
                             sqlite3_bind_int(s, 1, i + 1);
                             sqlite3_bind_int(s, 2, i + 1);
                             sqlite3_bind_int(s, 3, i + 1);
                             bindText(s, 4, "Output " + QByteArray::number(i + 1));
                         })
           && insertRows(db,
                         "INSERT INTO CPlanOutMatrixName (cpomn_PlanName,cpomn_PlanDescribe,cpomn_PlanSelect,"
                         "cpomn_PlanDelayTime) VALUES (?,'',0,5)",
                         kMatrixPlans, [](sqlite3_stmt *s, int i) { bindText(s, 1, planName("Matrix ", i + 1)); })
           && insertRows(db,
                         "INSERT INTO CPlanJointName (cpjn_PlanJointName,cpjn_SceneName,cpjn_SceneIndex,"
                         "cpjn_PlanDescribe,cpjn_PlanSelect,cpjn_PlanDelayTime) VALUES (?,?,?,'',0,5)",
                         kSplicePlans, [](sqlite3_stmt *s, int i) {
                             // Splice plans go round the walls: plan index 0 goes to wall 1, 4 to
                             // wall 5 and 5 back to wall 1, so each wall gets 20 of the 100 plans.
                             const int wall = i % kWalls + 1;
                             bindText(s, 1, planName("Splice ", i + 1));
                             bindText(s, 2, "Screen Wall" + QByteArray::number(wall));
                             sqlite3_bind_int(s, 3, wall);
                         });
}

// The plans' own rows, which only the plan edits write.
bool insertPlanRows(sqlite3 *db)
{
    const int groupSize = kPorts / kGroupsPerPlan;
    return insertRows(db,
                      "INSERT INTO CPlanOutMatrix (cpom_PlanName,cpom_PortIn,cpom_PlanPortIn,cpom_PortOut,cpom_Name,"
                      "cpom_CurColor,cpom_PreColor,cpom_Font,cpom_CardType,cpom_Resolution,cpom_Temperature,"
                      "cpom_MCUVersion,cpom_FPGAVersion,cpom_Bright,cpom_Contrast,cpom_Saturation,cpom_Sharp,"
                      "cpom_Red,cpom_Green,cpom_Blue) VALUES (?,?,?,?,?,'#000000','#ff0000',"
                      "'Arial,9,-1,5,50,0,0,0,0,0',1,'1920*1080',40,'1.0','1.0',50,50,50,50,128,128,128)",
                      kMatrixPlans * kPorts,
                      [](sqlite3_stmt *s, int i) {
                          // Row i belongs to plan i / 288 + 1 and to output i % 288 + 1.
                          const int port = i % kPorts + 1;
                          bindText(s, 1, planName("Matrix ", i / kPorts + 1));
                          // The input rotates with the plan index: i = 290 is plan 2, output 3,
                          // input (3 + 1) % 288 + 1 = 5, so no two plans route alike.
                          sqlite3_bind_int(s, 2, (port + i / kPorts) % kPorts + 1);
                          sqlite3_bind_int(s, 3, port);
                          sqlite3_bind_int(s, 4, port);
                          bindText(s, 5, "Output " + QByteArray::number(port));
                      })
           && insertRows(db,
                         "INSERT INTO CMatrixPlanGroupItem (cmpgi_PlanName,cmpgi_Name,cmpgi_CurColor,cmpgi_PreColor) "
                         "VALUES (?,?,'#00ff00','#0000ff')",
                         kMatrixPlans * kGroupsPerPlan,
                         [](sqlite3_stmt *s, int i) {
                             bindText(s, 1, planName("Matrix ", i / kGroupsPerPlan + 1));
                             bindText(s, 2, planName("Group ", i % kGroupsPerPlan + 1));
                         })
           && insertRows(db,
                         "INSERT INTO CMatrixPlanGroupItemData (cmpgid_PlanName,cmpgid_Name,cmpgid_OutPort) "
                         "VALUES (?,?,?)",
                         kMatrixPlans * kPorts,
                         [groupSize](sqlite3_stmt *s, int i) {
                             // Outputs 1 to 144 go to Group 1 and 145 to 288 to Group 2; for
                             // example, zero-based port 150 gives 150 / 144 + 1 = 2.
                             const int port = i % kPorts;
                             bindText(s, 1, planName("Matrix ", i / kPorts + 1));
                             bindText(s, 2, planName("Group ", port / groupSize + 1));
                             sqlite3_bind_int(s, 3, port + 1);
                         })
           && insertRows(db,
                         "INSERT INTO CPlanJointOpenWindow (cpjow_PlanJointName,cpjow_SceneID,cpjow_wID,cpjow_InputID,"
                         "cpjow_Level,cpjow_fTop,cpjow_fLeft,cpjow_fWidth,cpjow_fHeight,cpjow_Zoom) "
                         "VALUES (?,?,?,?,?,?,?,?,?,?)",
                         kSplicePlans * (kWindowsPerPlan + 1), [](sqlite3_stmt *s, int i) {
                             // Each plan has 289 rows, so i = 289 starts plan 2 with its row 0.
                             const int plan = i / (kWindowsPerPlan + 1);
                             const int window = i % (kWindowsPerPlan + 1);   // 0: the header row
                             bindText(s, 1, planName("Splice ", plan + 1));
                             sqlite3_bind_int(s, 2, plan % kWalls + 1);
                             sqlite3_bind_int(s, 3, window);
                             if (window == 0) {
                                 // The header row has no input or level and is the only row with a
                                 // zoom; window rows leave zoom null.
                                 sqlite3_bind_null(s, 4);
                                 sqlite3_bind_null(s, 5);
                                 sqlite3_bind_double(s, 6, 18);
                                 sqlite3_bind_double(s, 7, 16);
                                 sqlite3_bind_double(s, 8, 1280);
                                 sqlite3_bind_double(s, 9, 720);
                                 sqlite3_bind_int(s, 10, 145);
                             } else {
                                 sqlite3_bind_int(s, 4, window);
                                 sqlite3_bind_int(s, 5, window);
                                 // Windows lie in rows of 16, 180 apart down and 320 apart across,
                                 // starting from 10: window 17 is at top 190, left 10.
                                 sqlite3_bind_double(s, 6, (window - 1) / 16 * 180.0 + 10);
                                 sqlite3_bind_double(s, 7, (window - 1) % 16 * 320.0 + 10);
                                 sqlite3_bind_double(s, 8, 300);
                                 sqlite3_bind_double(s, 9, 160);
                                 sqlite3_bind_null(s, 10);
                             }
                         });
}

bool fillProject(const QString &file)
{
    {
        // The program's own database class makes the file and runs the two upgrades; the block
        // closes it before SQLite opens the file directly.
        CDataBaseProject db(file);
        db.upgradePlanJointScreenNames();
        db.upgradePlanJointDescribe();
        db.close();
    }
    sqlite3 *db = nullptr;
    // The wall tables from the shared SQL come first, then all rows in one transaction; each step
    // runs only if the one before it succeeded.
    bool ok = sqlite3_open(file.toUtf8().constData(), &db) == SQLITE_OK
              && exec(db, wallProjectSql().toUtf8().constData()) && exec(db, "BEGIN") && insertSavedRows(db)
              && insertPlanRows(db) && exec(db, "COMMIT");
    if (!ok)
        qWarning("project not made: %s", sqlite3_errmsg(db));
    sqlite3_close(db);
    return ok;
}

// A program folder (inside the benchmark's working folder), two full
// projects and the main window with the first one opened. Kept until the
// process ends.
struct Setup
{
    QString folder;
    QString projectA;
    QString projectB;
    Widget *widget = nullptr;
    bool ok = false;

    Setup()
    {
        // The managers and g_strAppDir are set before any project file is made; any failure from
        // here on returns with ok still false.
        initResources();
        createGlobalManagers();
        folder = QDir::currentPath() + QStringLiteral("/program/");
        if (!QDir().mkpath(folder + QStringLiteral("Project")))
            return;
        g_strAppDir = folder;
        projectA = folder + QStringLiteral("a.QXW");
        projectB = folder + QStringLiteral("b.QXW");
        // An empty project is made and set as the current file before the window is built;
        // projectA is opened only afterwards, through the program's own open.
        const QString empty = folder + QStringLiteral("empty.QXW");
        if (!fillProject(projectA) || !fillProject(projectB))
            return;
        {
            CDataBaseProject db(empty);
            db.close();
        }
        g_strProjectFile = empty;
        widget = new Widget;
        g_pWidget = widget;
        // As the login does: the matrix cells exist before a project is opened.
        widget->getMainView()->initScene();
        // ok rests on this open alone, and a failure here makes both benchmarks skip.
        ok = widget->openProjectFile(projectA);
        if (!ok)
            qWarning("project not opened");
    }
};

Setup &setup()
{
    // Built once, on the first call from either benchmark, and never deleted, so the window and
    // files last through every run in the process.
    static Setup *s = new Setup;
    return *s;
}

// The rows of every part of a save written by SQLite itself: each table the
// save rewrites emptied and written again.
double rawSaveMs(const QString &file)
{
    // Returns -1 if the file does not open or any statement fails; the clock starts after the open
    // and stops before the close, so only the transaction is timed.
    sqlite3 *db = nullptr;
    if (sqlite3_open(file.toUtf8().constData(), &db) != SQLITE_OK)
        return -1;
    QElapsedTimer clock;
    clock.start();
    bool ok = exec(db, "BEGIN");
    // The seven tables a full save rewrites are emptied inside the same transaction as the
    // inserts.
    for (const char *table : {"CInputItem", "COutMatrix", "CPlanOutMatrixName", "CPlanJointName",
                              "CCurOpenWindowItemProperty", "CScreenParameters", "CScreenDirectConnection"})
        ok = ok && exec(db, (QByteArray("DELETE FROM ") + table).constData());
    ok = ok && insertSavedRows(db);
    // rows and columns come from the wall shape shared with wallProjectSql.
    const WallProjectShape shape;
    ok = ok
         && insertRows(db,
                       "INSERT INTO CScreenParameters (SP_ScreenWallNum,SP_Row,SP_Column,SP_ResolutionWidth,"
                       "SP_ResolutionHeight,SP_IsOpenWindowModel,SP_OpenWindowZoom,SP_MarginPix) "
                       "VALUES (?,?,?,1280,720,1,145,0)",
                       kWalls,
                       [&](sqlite3_stmt *s, int i) {
                           sqlite3_bind_int(s, 1, i + 1);
                           sqlite3_bind_int(s, 2, shape.rows);
                           sqlite3_bind_int(s, 3, shape.columns);
                       })
         && insertRows(db,
                       "INSERT INTO CCurOpenWindowItemProperty (cowp_SceneID,cowp_wID,cowp_InputID,cowp_Level,"
                       "cowp_fTop,cowp_fLeft,cowp_fWidth,cowp_fHeight,cowp_IsVideo,cowp_IsLock) "
                       "VALUES (?,?,?,?,?,?,300,160,1,0)",
                       kWalls * kPorts,
                       [](sqlite3_stmt *s, int i) {
                           // Row i is window i % 288 + 1 of wall i / 288 + 1, and its id also
                           // serves as its input and level.
                           const int id = i % kPorts + 1;
                           sqlite3_bind_int(s, 1, i / kPorts + 1);
                           sqlite3_bind_int(s, 2, id);
                           sqlite3_bind_int(s, 3, id);
                           sqlite3_bind_int(s, 4, id);
                           sqlite3_bind_double(s, 5, (id - 1) / 16 * 180.0 + 10);
                           sqlite3_bind_double(s, 6, (id - 1) % 16 * 320.0 + 10);
                       })
         && insertRows(db,
                       "INSERT INTO CScreenDirectConnection (SDC_ScreenWallNum,SDC_ItemRow,SDC_ItemColumn,"
                       "SDC_ItemState) VALUES (?,?,?,0)",
                       kWalls * kPorts, [](sqlite3_stmt *s, int i) {
                           sqlite3_bind_int(s, 1, i / kPorts + 1);
                           // One power cell per screen on a 16-column grid: i = 300 is wall 2, row
                           // 12 / 16 = 0, column 300 % 16 = 12.
                           sqlite3_bind_int(s, 2, i % kPorts / 16);
                           sqlite3_bind_int(s, 3, i % 16);
                       });
    ok = ok && exec(db, "COMMIT");
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    sqlite3_close(db);
    return ok ? ms : -1;
}

// Every row an open reads, read by SQLite itself in one transaction.
double rawReadMs(const QString &file)
{
    // Returns -1 only when the file does not open; the results of BEGIN and COMMIT are not
    // checked.
    sqlite3 *db = nullptr;
    if (sqlite3_open(file.toUtf8().constData(), &db) != SQLITE_OK)
        return -1;
    QElapsedTimer clock;
    clock.start();
    exec(db, "BEGIN");
    double sum = 0;
    // A table that fails to prepare, as when it is absent from the file, is skipped.
    for (const char *table :
         {"CTitleMarquee", "CInputItem", "COutMatrix", "CPlanOutMatrixName", "CPlanOutMatrix", "CMatrixPlanGroupItem",
          "CMatrixPlanGroupItemData", "CPlanIPInputCard", "CScreenParameters", "CCurOpenWindowItemProperty",
          "CScreenDirectConnection", "CPlanJointName", "CPlanJointOpenWindow", "CVideoPreview",
          "CVideoPreviewProperty", "CGroupItem", "CGroupItemData", "CScreenGroupSetting"}) {
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(db, (QByteArray("SELECT * FROM ") + table).constData(), -1, &statement, nullptr)
            != SQLITE_OK)
            continue;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(statement); ++c) {
                // Every column is touched so that its value is really read: text adds its length
                // and first byte, other types add their value as a double, and DoNotOptimize keeps
                // the sum alive.
                if (sqlite3_column_type(statement, c) == SQLITE_TEXT)
                    sum += sqlite3_column_bytes(statement, c) + *sqlite3_column_text(statement, c);
                else
                    sum += sqlite3_column_double(statement, c);
            }
        }
        sqlite3_finalize(statement);
    }
    exec(db, "COMMIT");
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    sqlite3_close(db);
    benchmark::DoNotOptimize(sum);
    return ms;
}

void SaveFullProject(benchmark::State &state)
{
    // Both benchmarks share one Setup; if making or opening the projects failed, each is skipped
    // with an error.
    Setup &s = setup();
    if (!s.ok) {
        state.SkipWithError("the project could not be made or opened");
        return;
    }
    const QString rawFile = s.folder + QStringLiteral("raw.QXW");
    // The raw save works on a fresh copy of projectB, kept apart from the files the program itself
    // opens and saves.
    QFile::remove(rawFile);
    QFile::copy(s.projectB, rawFile);
    measureAgainstRaw(
        state, kProjectSavePausesMs, "a save failed",
        [] {
            // Every part is marked changed, so the program's save writes all of them.
            g_pProjectModified->inputsModified = true;
            g_pProjectModified->outputsModified = true;
            g_pProjectModified->wallsModified = true;
            g_pProjectModified->groupsModified = true;
            g_pProjectModified->matrixPlansModified = true;
            g_pProjectModified->jointPlansModified = true;
        },
        [&s] { return s.widget->saveProject(); }, [&rawFile] { return rawSaveMs(rawFile); });
}

void OpenFullProject(benchmark::State &state)
{
    Setup &s = setup();
    if (!s.ok) {
        state.SkipWithError("the project could not be made or opened");
        return;
    }
    QString next;
    measureAgainstRaw(
        state, kProjectOpenPausesMs, "an open failed",
        [&s, &next] { next = g_strProjectFile == s.projectA ? s.projectB : s.projectA; },
        [&s, &next] { return s.widget->openProjectFile(next); }, [&next] { return rawReadMs(next); });
}

} // namespace

// Fixed iteration counts: five saves and five opens, reported in milliseconds.
BENCHMARK(SaveFullProject)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(OpenFullProject)->Unit(benchmark::kMillisecond)->Iterations(5);

CORVEXA_BENCHMARK_MAIN()
