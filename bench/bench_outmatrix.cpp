// The project's output table with 288 matrix outputs.
// - SaveOutputTable / LoadOutputTable: the scene's save (the zoom row and 288
//   rows in one transaction) and load (rows read, cells and records built,
//   laid out), against the same rows written and read with SQLite's own
//   library (open, one transaction, close). Printed: ms, raw_ms and ratio
//   (target: ratio at most 2). ReadOutputRows shows the table's part of the
//   load alone (rows read, no cells built).
// - ResolutionRepliesToTable: the device's resolution reports for the 288
//   outputs, back to back, handed to the reply-analysis thread as one read;
//   the main window's reply slot updates the records and gathers the table
//   writes. Printed: records_ms and table_ms, from the hand-over until every
//   record and every row holds the reported text (target: table_ms at most
//   500), and max_gui_block_ms, the longest the GUI thread did not turn its
//   event loop meanwhile (target: at most 50).

#include "benchmain.h"

#include "app/cappstatus.h"
#include "app/cdatabaseproject.h"
#include "app/cdatamatrixoutput.h"
#include "app/cdatamatrixoutputmgr.h"
#include "app/cdlgsavepjtprogress.h"
#include "app/cusableportmgr.h"
#include "app/eventwait.h"
#include "app/globals.h"
#include "app/projecttransaction.h"
#include "app/startup.h"
#include "link/cthreadanalysisdata.h"
#include "mainwindow/widget.h"
#include "matrix/citemmatrix.h"
#include "matrix/cmainview.h"
#include "matrix/coutmatrixtable.h"
#include "matrix/cscenematrix.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QTimer>

#include <sqlite3.h>

// Q_INIT_RESOURCE declares its function in the enclosing namespace.
static void initResources()
{
    Q_INIT_RESOURCE(corvexa);
}

namespace {

constexpr int kOutputs = 288;

// Runs one statement with no row callback and no error text, so any failure shows only as false
// and the caller must stop on it.
bool rawExec(sqlite3 *db, const char *sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The main window on a program folder of its own, with 288 scanned outputs
// in its matrix view. Kept until the process ends.
struct Setup
{
    Widget *widget = nullptr;
    // True only when the program folder was made and the first full save of the scene succeeded;
    // each benchmark folds it into its own result, so a failed setup ends in SkipWithError rather
    // than in timings.
    bool ok = false;

    // The steps run in order: global managers, folder and project path, the project database
    // opened and closed once, the main window and its scene, the scanned outputs, then one full
    // save so COutMatrix holds rows before any benchmark reads or rewrites them.
    Setup()
    {
        initResources();
        createGlobalManagers();
        const QString folder = QDir::currentPath() + QStringLiteral("/program/");
        // On failure the constructor returns early with ok still false.
        if (!QDir().mkpath(folder + QStringLiteral("Project")))
            return;
        g_strAppDir = folder;
        // Every benchmark and both raw SQLite helpers use this one file, so the app's writes and
        // the raw writes replace each other's rows.
        g_strProjectFile = folder + QStringLiteral("Project/outputs.QXW");
        {
            CDataBaseProject db(g_strProjectFile);
            db.close();
        }
        widget = new Widget;
        g_pWidget = widget;
        widget->getMainView()->initScene();
        scan();
        CDlgSavePjtProgress progress;
        ok = scene()->saveAllToDB(&progress);
    }

    CSceneMatrix *scene() const { return widget->getMainView()->getScene(); }

    // Reuses each port's output record if the port manager already has one, otherwise creates and
    // registers it, then gives all 288 the same card type, resolution and temperature. It runs in
    // Setup and again after LoadOutputTable.
    void scan()
    {
        QList<int> ports;
        for (int port = 1; port <= kOutputs; ++port) {
            CDataMatrixOutput *output = g_pUsablePortMgr->getOutputPort(port);
            if (!output) {
                output = new CDataMatrixOutput;
                g_pUsablePortMgr->setOutputPort(port, output);
            }
            // Card type 5 keeps every output row inside rawLoad's filter (5 < 51).
            output->cardType = 5;
            output->resolution = QStringLiteral("1920x1080x60Hz");
            output->temperature = 40.5f;
            ports << port;
        }
        // Because scan() runs more than once, the old items are cleared before items for the 288
        // ports are made again.
        scene()->removeAllOutputItems();
        scene()->createOutputItems(ports);
    }
};

// A function-local static, so the first benchmark that calls it builds the setup and every later
// one shares it.
Setup &setup()
{
    static Setup s;
    return s;
}

// Copies each matrix item's output record into a table row in the order of the manager's item
// list; colours become QColor::name() strings and the font QFont::toString(). Fields not set here,
// such as the versions and picture values, keep the Row defaults.
QVector<COutMatrixTable::Row> rowsOfScene()
{
    QVector<COutMatrixTable::Row> rows;
    for (CItemMatrix *cell : g_pDataMatrixOutputMgr->items) {
        const CDataMatrixOutput *o = g_pDataMatrixOutputMgr->getOutput(cell);
        COutMatrixTable::Row row;
        row.portIn = o->inputPort;
        row.planPortIn = o->previewInputPort;
        row.portOut = o->outputPort;
        row.name = o->name;
        row.currentColor = o->currentColor.name();
        row.previewColor = o->previewColor.name();
        row.font = o->textFormat->font().toString();
        row.cardType = o->cardType;
        row.resolution = o->resolution;
        row.temperature = o->temperature;
        rows << row;
    }
    return rows;
}

// Writes the same rows with plain SQLite: one transaction that empties COutMatrix, adds the zoom
// row (-1, 150) and then one row per output through a single prepared insert. It creates no table,
// so COutMatrix must already be in the file.
bool rawSave(const QString &file, const QVector<COutMatrixTable::Row> &rows)
{
    sqlite3 *db = nullptr;
    // The && chain runs each step only if the one before it succeeded.
    bool ok = sqlite3_open(file.toUtf8().constData(), &db) == SQLITE_OK && rawExec(db, "BEGIN")
              && rawExec(db, "DELETE FROM COutMatrix")
              && rawExec(db, "INSERT INTO COutMatrix (com_PortIn,com_PortOut) VALUES (-1,150)");
    sqlite3_stmt *insert = nullptr;
    ok = ok
         && sqlite3_prepare_v2(db,
                               "INSERT INTO COutMatrix (com_PortIn,com_PlanPortIn,com_PortOut,com_Name,"
                               "com_CurColor,com_PreColor,com_Font,com_CardType,com_Resolution,"
                               "com_Temperature,com_MCUVersion,com_FPGAVersion,com_Bright,com_Contrast,"
                               "com_Saturation,com_Sharp,com_Red,com_Green,com_Blue) "
                               "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                               -1, &insert, nullptr)
                == SQLITE_OK;
    for (int i = 0; ok && i < rows.size(); ++i) {
        const COutMatrixTable::Row &r = rows.at(i);
        // The UTF-8 copies live for the whole row. Entries 0 to 3 bind to parameters 4 to 7, entry
        // 4 (resolution) to 9, and entries 5 and 6 (versions) to 11 and 12, matching the column
        // list.
        const QByteArray texts[] = {r.name.toUtf8(), r.currentColor.toUtf8(), r.previewColor.toUtf8(),
                                    r.font.toUtf8(), r.resolution.toUtf8(), r.mcuVersion.toUtf8(),
                                    r.fpgaVersion.toUtf8()};
        sqlite3_bind_int(insert, 1, r.portIn);
        sqlite3_bind_int(insert, 2, r.planPortIn);
        sqlite3_bind_int(insert, 3, r.portOut);
        for (int t = 0; t < 4; ++t)
            sqlite3_bind_text(insert, 4 + t, texts[t].constData(), texts[t].size(), SQLITE_TRANSIENT);
        sqlite3_bind_int(insert, 8, r.cardType);
        sqlite3_bind_text(insert, 9, texts[4].constData(), texts[4].size(), SQLITE_TRANSIENT);
        sqlite3_bind_double(insert, 10, double(r.temperature));
        sqlite3_bind_text(insert, 11, texts[5].constData(), texts[5].size(), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 12, texts[6].constData(), texts[6].size(), SQLITE_TRANSIENT);
        // The seven picture values fill parameters 13 to 19 in the order Bright, Contrast,
        // Saturation, Sharp, Red, Green, Blue.
        const int values[] = {r.bright, r.contrast, r.saturation, r.sharp, r.red, r.green, r.blue};
        for (int v = 0; v < 7; ++v)
            sqlite3_bind_int(insert, 13 + v, values[v]);
        // Reset readies the same statement for the next row; each step must report SQLITE_DONE or
        // the loop stops.
        ok = sqlite3_step(insert) == SQLITE_DONE && sqlite3_reset(insert) == SQLITE_OK;
    }
    sqlite3_finalize(insert);
    ok = ok && rawExec(db, "COMMIT");
    sqlite3_close(db);
    return ok;
}

// Reads every column of the selected rows and adds up their byte sizes, so each value is actually
// fetched; DoNotOptimize keeps the sum from being dropped. It returns -1 if open or prepare fails.
// Callers expect 289: 288 output rows plus the zoom row.
int rawLoad(const QString &file)
{
    sqlite3 *db = nullptr;
    sqlite3_stmt *select = nullptr;
    int rows = -1;
    if (sqlite3_open(file.toUtf8().constData(), &db) == SQLITE_OK
        && sqlite3_prepare_v2(db,
                              "SELECT com_PortIn,com_PlanPortIn,com_PortOut,com_Name,com_CurColor,"
                              "com_PreColor,com_Font,com_CardType,com_Resolution,com_Temperature,"
                              "com_MCUVersion,com_FPGAVersion,com_Bright,com_Contrast,com_Saturation,"
                              "com_Sharp,com_Red,com_Green,com_Blue FROM COutMatrix "
                              "WHERE com_CardType < 51 OR com_CardType IS NULL",
                              -1, &select, nullptr)
               == SQLITE_OK) {
        rows = 0;
        qint64 sum = 0;
        while (sqlite3_step(select) == SQLITE_ROW) {
            for (int c = 0; c < 19; ++c)
                sum += sqlite3_column_bytes(select, c);
            ++rows;
        }
        benchmark::DoNotOptimize(sum);
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
    return rows;
}

// Opens its own connection for each call and returns the first column of the first row, or -1 on
// any failure or when there is no row.
int rawCount(const QString &file, const QByteArray &sql)
{
    sqlite3 *db = nullptr;
    sqlite3_stmt *select = nullptr;
    int count = -1;
    if (sqlite3_open(file.toUtf8().constData(), &db) == SQLITE_OK
        && sqlite3_prepare_v2(db, sql.constData(), -1, &select, nullptr) == SQLITE_OK
        && sqlite3_step(select) == SQLITE_ROW)
        count = sqlite3_column_int(select, 0);
    sqlite3_finalize(select);
    sqlite3_close(db);
    return count;
}

// Turns totals into per-run means, with runs clamped to at least 1. For example, ns 30e6, rawNs
// 15e6 and 3 runs give ms 10, raw_ms 5 and ratio 2; ratio is 0 if the raw side took no time.
void report(benchmark::State &state, qint64 ns, qint64 rawNs, qint64 runs)
{
    runs = qMax<qint64>(runs, 1);
    state.counters["ms"] = double(ns) / 1e6 / double(runs);
    state.counters["raw_ms"] = double(rawNs) / 1e6 / double(runs);
    state.counters["ratio"] = rawNs ? double(ns) / double(rawNs) : 0;
}

void SaveOutputTable(benchmark::State &state)
{
    Setup &s = setup();
    // The rows are gathered once, outside the timing, so the raw side pays only for SQLite.
    const QVector<COutMatrixTable::Row> rows = rowsOfScene();
    CDlgSavePjtProgress progress;
    qint64 ns = 0, rawNs = 0, runs = 0;
    bool ok = s.ok && rows.size() == kOutputs;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        // The call is placed before "&& ok" so it still runs and is timed after an earlier
        // failure.
        ok = s.scene()->saveAllToDB(&progress) && ok;
        ns += clock.nsecsElapsed();
        clock.start();
        ok = rawSave(g_strProjectFile, rows) && ok;
        rawNs += clock.nsecsElapsed();
        ++runs;
    }
    if (!ok)
        state.SkipWithError("a save failed");
    report(state, ns, rawNs, runs);
}

void LoadOutputTable(benchmark::State &state)
{
    Setup &s = setup();
    CDlgSavePjtProgress progress;
    // One save first, so the file matches the current scene before the loads.
    bool ok = s.ok && s.scene()->saveAllToDB(&progress);
    qint64 ns = 0, rawNs = 0, runs = 0;
    for (auto _ : state) {
        // Clearing happens outside the timed part, so each load builds into an empty scene.
        s.scene()->removeAllOutputItems();
        QElapsedTimer clock;
        clock.start();
        ok = s.scene()->loadFromDB(g_strProjectFile) && ok;
        ns += clock.nsecsElapsed();
        clock.start();
        ok = rawLoad(g_strProjectFile) == kOutputs + 1 && ok;
        rawNs += clock.nsecsElapsed();
        ++runs;
    }
    // The item count is checked after the last load, since loadFromDB's result alone does not show
    // how many cells were built.
    if (!ok || g_pDataMatrixOutputMgr->items.size() != kOutputs)
        state.SkipWithError("a load failed");
    report(state, ns, rawNs, runs);
    // Rebuilds the scanned outputs in place of the loaded ones, so later benchmarks start from the
    // same scene as Setup.
    s.scan();
}

void ReadOutputRows(benchmark::State &state)
{
    Setup &s = setup();
    bool ok = s.ok;
    qint64 ns = 0, rawNs = 0, runs = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        COutMatrixTable::Content content;
        // The table's own read must yield 288 rows, while rawLoad over the same file counts 289
        // with the zoom row.
        ok = runProjectRead(g_strProjectFile,
                            [&](CDataBaseProject &db) { return COutMatrixTable::load(db.query, &content); })
             && content.rows.size() == kOutputs && ok;
        ns += clock.nsecsElapsed();
        clock.start();
        ok = rawLoad(g_strProjectFile) == kOutputs + 1 && ok;
        rawNs += clock.nsecsElapsed();
        ++runs;
    }
    if (!ok)
        state.SkipWithError("a read failed");
    report(state, ns, rawNs, runs);
}

void ResolutionRepliesToTable(benchmark::State &state)
{
    Setup &s = setup();
    CDlgSavePjtProgress progress;
    // The save puts the current resolution in every row, so only this round's reports can make the
    // count reach 288.
    bool ok = s.ok && s.scene()->saveAllToDB(&progress);
    CThreadAnalysisData thread;
    // The thread is stopped with requestInterruption and wait before it leaves scope.
    thread.start(QThread::InheritPriority);

    // The longest stretch the event loop did not turn, seen by a 1 ms timer.
    QElapsedTimer gui;
    gui.start();
    qint64 lastTick = 0;
    qint64 worstGap = 0;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    // Each tick records the time since the previous one. With ticks at 10 ms and then 62 ms, the
    // gap is 52 ms, meaning the loop was held for about that long.
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = gui.nsecsElapsed();
        worstGap = qMax(worstGap, now - lastTick);
        lastTick = now;
    });

    qint64 worstOverall = 0;
    double recordsMs = 0, tableMs = 0;
    int runs = 0;
    for (auto _ : state) {
        // The text changes each round (3000x2160x30Hz, then 3001x2160x30Hz, and so on), so values
        // left from an earlier round never satisfy the checks.
        const QString text = QStringLiteral("%1x2160x30Hz").arg(3000 + runs);
        QByteArray replies;
        for (int port = 1; port <= kOutputs; ++port)
            replies += "<Resolution/" + QByteArray::number(port) + "/Out/" + text.toLatin1() + "!>\r\n";
        // Built by concatenation; the text holds only digits, letters and "x".
        const QByteArray countSql = "SELECT COUNT(*) FROM COutMatrix WHERE com_Resolution = '"
                                    + text.toLatin1() + "'";
        waitKeepingEvents(200);   // nothing left of the last round
        // Reset after the settling wait, so the gap is measured from the hand-over onward.
        lastTick = gui.nsecsElapsed();
        worstGap = 0;
        ticker.start(1);

        QElapsedTimer clock;
        clock.start();
        // The whole 288-report buffer is handed over in one call.
        thread.sl_copyIn(reinterpret_cast<unsigned char *>(replies.data()), uint(replies.size()));
        qint64 recordsAt = -1;
        qint64 tableAt = -1;
        // Five seconds per round; if the time runs out, tableAt stays -1 and ok becomes false.
        QDeadlineTimer deadline(5000);
        while (tableAt < 0 && !deadline.hasExpired()) {
            waitKeepingEvents(2);
            // Ports 1 and 288 stand for all records. The table is queried only after they hold the
            // text, each time through a fresh connection, every 2 ms loop.
            if (recordsAt < 0) {
                const CDataMatrixOutput *last = g_pDataMatrixOutputMgr->getOutputByPort(kOutputs);
                const CDataMatrixOutput *first = g_pDataMatrixOutputMgr->getOutputByPort(1);
                if (last && first && last->resolution == text && first->resolution == text)
                    recordsAt = clock.nsecsElapsed();
            } else if (rawCount(g_strProjectFile, countSql) == kOutputs) {
                tableAt = clock.nsecsElapsed();
            }
        }
        ticker.stop();
        // Keeps the worst gap over all rounds, not the mean.
        worstOverall = qMax(worstOverall, worstGap);
        ok = ok && tableAt >= 0;
        recordsMs += double(recordsAt) / 1e6;
        tableMs += double(tableAt) / 1e6;
        ++runs;
    }
    thread.requestInterruption();
    thread.wait();
    if (!ok)
        state.SkipWithError("the reports did not all reach the table");
    // Averaged over the rounds.
    state.counters["records_ms"] = recordsMs / qMax(runs, 1);
    state.counters["table_ms"] = tableMs / qMax(runs, 1);
    state.counters["max_gui_block_ms"] = double(worstOverall) / 1e6;
    state.SetLabel("sl_copyIn -> pass -> main window -> records, gathered table write");
}

} // namespace

// Real time is used because the work happens in SQLite, other threads and the event loop, not only
// in CPU time on this thread.
BENCHMARK(SaveOutputTable)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(LoadOutputTable)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ReadOutputRows)->Unit(benchmark::kMillisecond)->UseRealTime();
// Five fixed rounds, each of which can wait up to 5 s for the table.
BENCHMARK(ResolutionRepliesToTable)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

CORVEXA_BENCHMARK_MAIN()
