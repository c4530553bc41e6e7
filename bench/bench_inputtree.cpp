// The input tree with 288 inputs.
// - Rebuild after a port scan: remove every item, build one per scanned port,
//   hand the ports to the preview panel (sigTotalItem). Printed: ms_per_rebuild
//   (target: at most 30 ms).
// - Save and load of the project's input table: the tree's saveAllToDB and
//   initFromDB (after removing the items), against the same rows written and read with
//   SQLite's own library (open, one transaction, close). Printed: ms, raw_ms
//   and ratio (target: ratio at most 2). ReadInputRows shows the table's
//   part of the load alone (rows read, no items built).

#include "benchmain.h"

#include "app/cappstatus.h"
#include "app/cdatainput.h"
#include "app/cdlgopenpjtprogress.h"
#include "app/cdlgsavepjtprogress.h"
#include "app/cprojectmodified.h"
#include "app/ctreewidgetsignalmgr.h"
#include "app/cusableportmgr.h"
#include "app/globals.h"
#include "app/startup.h"
#include "inputs/cinputitemtable.h"
#include "inputs/ctreewidgetsignal.h"
#include "preview/cvideopreviewwidget.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sqlite3.h>

namespace {

constexpr int kInputs = 288;

void initOnce()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    createGlobalManagers();
}

// The records a port scan of 288 inputs leaves, as the scan makes them anew.
QList<int> scanInputs()
{
    g_pUsablePortMgr->clear();
    for (int port = 1; port <= kInputs; ++port) {
        auto *input = new CDataInput;
        input->cardType = port % 31;
        input->resolution = port % 3 ? QStringLiteral("1920x1080") : QStringLiteral("noinput");
        g_pUsablePortMgr->inputPorts.append(port);
        g_pUsablePortMgr->setInputPort(port, input);
    }
    return g_pUsablePortMgr->inputPorts;
}

void RebuildAfterScan(benchmark::State &state)
{
    initOnce();
    QTemporaryDir dir;
    g_strProjectFile = dir.filePath(QStringLiteral("bench.QXW"));
    CTreeWidgetSignal tree;
    CVideoPreviewWidget preview;
    QObject::connect(&tree, &CTreeWidgetSignal::sigTotalItem, &preview, &CVideoPreviewWidget::sl_initItemCount);
    qint64 nanoseconds = 0;
    qint64 rebuilds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QList<int> ports = scanInputs();
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        tree.removeAllInputItems();
        tree.createInputItems(ports);
        nanoseconds += clock.nsecsElapsed();
        ++rebuilds;
    }
    if (tree.topLevelItemCount() != kInputs || preview.pageCount() != kInputs / CVideoPreviewWidget::kTileCount)
        state.SkipWithError("the tree or the preview pages do not hold 288 inputs");
    state.counters["ms_per_rebuild"] = double(nanoseconds) / 1e6 / double(qMax<qint64>(rebuilds, 1));
    state.counters["inputs"] = kInputs;
    tree.removeAllInputItems();
}

// --- raw SQLite: the same rows through SQLite's own library ---------------

bool rawExec(sqlite3 *db, const char *sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The 288 rows the tree writes, from its registered inputs.
struct RawRow
{
    int port;
    QByteArray name;
    int cardType;
    QByteArray resolution;
    QByteArray temperature;
    QByteArray mcu;
    QByteArray fpga;
    int values[7];
    QByteArray color;
};

QVector<RawRow> rowsOfTree()
{
    QVector<RawRow> rows;
    for (QTreeWidgetItem *item : g_pTreeWidgetSignalMgr->items) {
        const CDataInput *in = g_pTreeWidgetSignalMgr->getInput(item);
        rows.append({in->port, item->text(0).toUtf8(), in->cardType, in->resolution.toUtf8(),
                     QByteArray::number(double(in->temperature), 'g', 6), in->mcuVersion.toUtf8(),
                     in->fpgaVersion.toUtf8(),
                     {in->bright, in->contrast, in->saturation, in->sharp, in->red, in->green, in->blue},
                     item->foreground(0).color().name().toUtf8()});
    }
    return rows;
}

bool rawSave(const QString &file, const QVector<RawRow> &rows)
{
    sqlite3 *db = nullptr;
    bool ok = sqlite3_open(file.toUtf8().constData(), &db) == SQLITE_OK
        && rawExec(db, "BEGIN") && rawExec(db, "DELETE FROM CInputItem");
    sqlite3_stmt *insert = nullptr;
    ok = ok
        && sqlite3_prepare_v2(db,
                              "INSERT INTO CInputItem (cii_Port, cii_Name, cii_CardType, cii_Resolution, "
                              "cii_Temperature, cii_MCUVersion, cii_FPGAVersion, cii_Bright, cii_Contrast, "
                              "cii_Saturation, cii_Sharp, cii_Red, cii_Green, cii_Blue, cii_Color) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                              -1, &insert, nullptr)
            == SQLITE_OK;
    for (int i = 0; ok && i < rows.size(); ++i) {
        const RawRow &r = rows.at(i);
        sqlite3_bind_int(insert, 1, r.port);
        sqlite3_bind_text(insert, 2, r.name.constData(), r.name.size(), SQLITE_STATIC);
        sqlite3_bind_int(insert, 3, r.cardType);
        sqlite3_bind_text(insert, 4, r.resolution.constData(), r.resolution.size(), SQLITE_STATIC);
        sqlite3_bind_text(insert, 5, r.temperature.constData(), r.temperature.size(), SQLITE_STATIC);
        sqlite3_bind_text(insert, 6, r.mcu.constData(), r.mcu.size(), SQLITE_STATIC);
        sqlite3_bind_text(insert, 7, r.fpga.constData(), r.fpga.size(), SQLITE_STATIC);
        for (int v = 0; v < 7; ++v)
            sqlite3_bind_int(insert, 8 + v, r.values[v]);
        sqlite3_bind_text(insert, 15, r.color.constData(), r.color.size(), SQLITE_STATIC);
        ok = sqlite3_step(insert) == SQLITE_DONE && sqlite3_reset(insert) == SQLITE_OK;
    }
    sqlite3_finalize(insert);
    ok = ok && rawExec(db, "COMMIT");
    sqlite3_close(db);
    return ok;
}

int rawLoad(const QString &file)
{
    sqlite3 *db = nullptr;
    sqlite3_stmt *select = nullptr;
    int rows = -1;
    if (sqlite3_open(file.toUtf8().constData(), &db) == SQLITE_OK
        && sqlite3_prepare_v2(db,
                              "SELECT cii_Port,cii_Name,cii_CardType,cii_Resolution,cii_Temperature,"
                              "cii_MCUVersion,cii_FPGAVersion,cii_Bright,cii_Contrast,cii_Saturation,"
                              "cii_Sharp,cii_Red,cii_Green,cii_Blue,cii_Color FROM CInputItem",
                              -1, &select, nullptr)
            == SQLITE_OK) {
        rows = 0;
        qint64 sum = 0;
        while (sqlite3_step(select) == SQLITE_ROW) {
            for (int c = 0; c < 15; ++c)
                sum += sqlite3_column_bytes(select, c);
            ++rows;
        }
        benchmark::DoNotOptimize(sum);
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
    return rows;
}

// A tree of 288 scanned inputs on a fresh project file.
struct TableFixture
{
    TableFixture()
    {
        tree.removeAllInputItems();
        tree.createInputItems(scanInputs());
        // The project file now holds its tables and one save of the rows.
        CDlgSavePjtProgress progress;
        saved = tree.saveAllToDB(&progress);
    }
    static bool useProjectIn(const QTemporaryDir &dir)
    {
        initOnce();
        g_strProjectFile = dir.filePath(QStringLiteral("bench.QXW"));
        return dir.isValid();
    }
    QTemporaryDir dir;
    bool valid = useProjectIn(dir);   // before the tree reads the project
    CTreeWidgetSignal tree;
    bool saved = false;
};

void report(benchmark::State &state, qint64 ns, qint64 rawNs, qint64 runs)
{
    runs = qMax<qint64>(runs, 1);
    state.counters["ms"] = double(ns) / 1e6 / double(runs);
    state.counters["raw_ms"] = double(rawNs) / 1e6 / double(runs);
    state.counters["ratio"] = rawNs ? double(ns) / double(rawNs) : 0;
}

void SaveInputTable(benchmark::State &state)
{
    TableFixture f;
    const QVector<RawRow> rows = rowsOfTree();
    CDlgSavePjtProgress progress;
    qint64 ns = 0, rawNs = 0, runs = 0;
    bool ok = f.valid && f.saved;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        ok = f.tree.saveAllToDB(&progress) && ok;
        ns += clock.nsecsElapsed();
        clock.start();
        ok = rawSave(g_strProjectFile, rows) && ok;
        rawNs += clock.nsecsElapsed();
        ++runs;
    }
    if (!ok)
        state.SkipWithError("a save failed");
    report(state, ns, rawNs, runs);
    f.tree.removeAllInputItems();
}

void LoadInputTable(benchmark::State &state)
{
    TableFixture f;
    CDlgOpenPjtProgress progress;
    qint64 ns = 0, rawNs = 0, runs = 0;
    bool ok = f.valid && f.saved;
    for (auto _ : state) {
        f.tree.removeAllInputItemsWithProgress(&progress);
        QElapsedTimer clock;
        clock.start();
        ok = f.tree.initFromDB() && ok;
        ns += clock.nsecsElapsed();
        clock.start();
        ok = rawLoad(g_strProjectFile) == kInputs && ok;
        rawNs += clock.nsecsElapsed();
        ++runs;
    }
    if (!ok || f.tree.topLevelItemCount() != kInputs)
        state.SkipWithError("a load failed");
    report(state, ns, rawNs, runs);
    f.tree.removeAllInputItems();
}

// The table's part of the load alone: the rows read through the project
// store (its wrapper creates missing tables and checks the colour column).
void ReadInputRows(benchmark::State &state)
{
    TableFixture f;
    QVector<CInputItemTable::Row> rows;
    qint64 ns = 0, rawNs = 0, runs = 0;
    bool ok = f.valid && f.saved;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        ok = CInputItemTable::load(g_strProjectFile, &rows) && rows.size() == kInputs && ok;
        ns += clock.nsecsElapsed();
        clock.start();
        ok = rawLoad(g_strProjectFile) == kInputs && ok;
        rawNs += clock.nsecsElapsed();
        ++runs;
    }
    if (!ok)
        state.SkipWithError("a read failed");
    report(state, ns, rawNs, runs);
    f.tree.removeAllInputItems();
}

} // namespace

// The machine's load moves single runs a lot: five repetitions, medians shown.
BENCHMARK(RebuildAfterScan)->Unit(benchmark::kMillisecond)->Iterations(50)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(SaveInputTable)->Unit(benchmark::kMillisecond)->Iterations(30)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(LoadInputTable)->Unit(benchmark::kMillisecond)->Iterations(30)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(ReadInputRows)->Unit(benchmark::kMillisecond)->Iterations(30)->Repetitions(5)->ReportAggregatesOnly(true);


CORVEXA_BENCHMARK_MAIN()
