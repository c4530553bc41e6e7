// The output groups: 50 groups over 288 outputs (every output in one group)
// saved by the project save's group step and loaded into the group tree,
// against SQLite itself writing and reading the same rows (file opened,
// one transaction, closed); and a click on a group of 288 outputs in the
// tree, with the matrix view's repaint that shows the selection. Printed,
// in milliseconds: the program's time, the raw SQLite time and the target.

#include "benchmain.h"

#include "app/cdatabaseproject.h"
#include "app/cdatamatrixoutput.h"
#include "app/cdatamatrixoutputmgr.h"
#include "app/cusableportmgr.h"
#include "app/globals.h"
#include "app/startup.h"
#include "mainwindow/widget.h"
#include "matrix/cgrouptablestore.h"
#include "matrix/cmainview.h"
#include "matrix/cscenematrix.h"
#include "matrix/ctreewidgetgroup.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTest>
#include <QTreeWidgetItem>

#include <sqlite3.h>

// Q_INIT_RESOURCE declares its function in the enclosing namespace.
static void initResources()
{
    // Registers the corvexa resource bundle; Setup calls this before it creates any window.
    Q_INIT_RESOURCE(corvexa);
}

namespace {

// 50 groups share the 288 outputs: 288 = 50 × 5 + 38, so the first 38 groups hold 6 outputs and
// the last 12 hold 5.
constexpr int kGroups = 50;
constexpr int kOutputs = 288;

// Both colours stay within 0–255 because g is at most 49. For example, g = 49 gives current (49,
// 98, 147) and preview (206, 200, 49). The row's port list starts empty and is filled below.
QList<CGroupTableRow> benchGroups()
{
    QList<CGroupTableRow> groups;
    for (int g = 0; g < kGroups; ++g)
        groups.append({QStringLiteral("Group(%1)").arg(g + 1), QColor(g, 2 * g, 3 * g), QColor(255 - g, 200, g), {}});
    // Round-robin assignment puts each output in exactly one group. Port 1 and port 51 go to index
    // 0, and port 288 goes to (287 % 50) = index 37.
    for (int port = 1; port <= kOutputs; ++port)
        groups[(port - 1) % kGroups].ports.append(port);
    return groups;
}

// Returns true only on SQLITE_OK. Any error message is dropped, because no callback or message
// pointer is passed.
bool exec(sqlite3 *db, const char *sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The timed span covers open, clearing both tables, the inserts, commit and close. It relies on
// CGroupItem and CGroupItemData already existing in the file; otherwise a DELETE fails and the
// result is -1.
double rawSaveMs(const QString &file, const QList<CGroupTableRow> &groups)
{
    QElapsedTimer clock;
    clock.start();
    sqlite3 *db = nullptr;
    if (sqlite3_open(file.toUtf8().constData(), &db) != SQLITE_OK)
        return -1;
    // BEGIN comes first so that all 338 rows (50 groups plus 288 members) are written in one
    // transaction.
    bool ok = exec(db, "BEGIN") && exec(db, "DELETE FROM CGroupItem") && exec(db, "DELETE FROM CGroupItemData");
    sqlite3_stmt *item = nullptr, *member = nullptr;
    // Each insert is prepared once and reused for every row. Member rows store input port 0 and
    // the output port.
    sqlite3_prepare_v2(db, "INSERT INTO CGroupItem (cgi_Name,cgi_CurColor,cgi_PreColor) VALUES (?,?,?)", -1,
                       &item, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO CGroupItemData (cgid_Name,cgid_InPort,cgid_OutPort) VALUES (?,0,?)", -1,
                       &member, nullptr);
    for (const CGroupTableRow &group : groups) {
        const QByteArray name = group.name.toUtf8();
        const QByteArray current = group.current.name().toUtf8();
        const QByteArray preview = group.preview.name().toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the text, so the bound QByteArrays may be destroyed
        // after the step.
        sqlite3_bind_text(item, 1, name.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(item, 2, current.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(item, 3, preview.constData(), -1, SQLITE_TRANSIENT);
        // Once ok is false, later steps are skipped by the short-circuit, while binds and resets
        // still run.
        ok = ok && sqlite3_step(item) == SQLITE_DONE;
        // Reset lets the statement run again. The old bindings stay in place until the next binds
        // overwrite them.
        sqlite3_reset(item);
        for (int port : group.ports) {
            sqlite3_bind_text(member, 1, name.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(member, 2, port);
            ok = ok && sqlite3_step(member) == SQLITE_DONE;
            sqlite3_reset(member);
        }
    }
    sqlite3_finalize(item);
    sqlite3_finalize(member);
    ok = ok && exec(db, "COMMIT");
    sqlite3_close(db);
    // Nanoseconds are converted to milliseconds. -1 marks any failed step.
    return ok ? clock.nsecsElapsed() / 1e6 : -1;
}

// Reads both tables and counts the rows. The time is returned only when exactly 50 + 288 = 338
// rows came back; otherwise it returns -1.
double rawLoadMs(const QString &file)
{
    QElapsedTimer clock;
    clock.start();
    sqlite3 *db = nullptr;
    if (sqlite3_open(file.toUtf8().constData(), &db) != SQLITE_OK)
        return -1;
    int rows = 0;
    for (const char *sql : {"SELECT cgi_Name,cgi_CurColor,cgi_PreColor FROM CGroupItem",
                            "SELECT cgid_Name,cgid_InPort,cgid_OutPort FROM CGroupItemData ORDER BY cgid_ID"}) {
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            // Decodes the name into a QString so decoding is part of the raw time. The other two
            // columns are fetched and discarded.
            QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
            sqlite3_column_text(stmt, 1);
            sqlite3_column_int(stmt, 2);
            ++rows;
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return rows == kGroups + kOutputs ? clock.nsecsElapsed() / 1e6 : -1;
}

// Builds the main window once with 288 scanned outputs. ok becomes true only when the output
// manager ends up with 288 cells.
struct Setup
{
    Widget *widget = nullptr;
    bool ok = false;

    Setup()
    {
        initResources();
        createGlobalManagers();
        const QString folder = QDir::currentPath() + QStringLiteral("/program/");
        if (!QDir().mkpath(folder + QStringLiteral("Project")))
            return;
        g_strAppDir = folder;
        g_strProjectFile = folder + QStringLiteral("groups.QXW");
        {
            CDataBaseProject db(g_strProjectFile);
            db.close();
        }
        widget = new Widget;
        // Publishes the window through the global, so code that reaches it that way finds this
        // instance.
        g_pWidget = widget;
        widget->setCurrentUser(1, QStringLiteral("admin"), QStringLiteral("Administrators"), {}, {}, {});
        widget->getMainView()->initScene();
        // The outputs a scan registered: a cell is made only for a scanned port.
        QList<int> ports;
        g_pUsablePortMgr->clear();
        for (int port = 1; port <= kOutputs; ++port) {
            ports << port;
            // Each output gets a record of card type 18 and is registered under its port before
            // the cells are made.
            auto *output = new CDataMatrixOutput;
            output->cardType = 18;
            g_pUsablePortMgr->outputPorts.append(port);
            g_pUsablePortMgr->setOutputPort(port, output);
        }
        CSceneMatrix *scene = widget->getMainView()->getScene();
        scene->removeAllOutputItems();
        scene->createOutputItems(ports);
        // The setup counts as usable only if every registered output produced a cell.
        ok = g_pDataMatrixOutputMgr->items.size() == kOutputs;
    }
};

// A heap singleton that is never deleted: all three benchmarks share one window, and it is not
// torn down at static destruction. Each benchmark clears the group tree itself, because the
// previous one leaves groups behind.
Setup &setup()
{
    static Setup *s = new Setup;
    return *s;
}

// Uses the best (minimum) run of each. Example: raw 4 ms with factor 2 gives target 8 ms, so a
// program time of 7 ms scores within_target 1.
void report(benchmark::State &state, const QList<double> &program, const QList<double> &raw, double factor)
{
    const double p = *std::min_element(program.begin(), program.end());
    const double r = *std::min_element(raw.begin(), raw.end());
    state.counters["program_ms"] = p;
    state.counters["raw_sqlite_ms"] = r;
    state.counters["target_ms"] = factor * r;
    state.counters["within_target"] = p <= factor * r ? 1 : 0;
}

// The program save and the raw save write the same file in turn. Each program save therefore
// starts from the 338 rows the raw save left.
void SaveGroups(benchmark::State &state)
{
    Setup &s = setup();
    if (!s.ok) {
        state.SkipWithError("the main window could not be made");
        return;
    }
    CTreeWidgetGroup *tree = s.widget->getGroupTree();
    tree->clearGroups();
    for (const CGroupTableRow &group : benchGroups())
        tree->addGroup(group.name, group.ports, group.current, group.preview);
    QList<double> program, raw;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        if (!tree->rewriteAllInDB())
            state.SkipWithError("a save failed");
        program << clock.nsecsElapsed() / 1e6;
        // The raw save runs with benchmark timing paused. Each side is measured by its own
        // QElapsedTimer.
        state.PauseTiming();
        raw << rawSaveMs(g_strProjectFile, benchGroups());
        state.ResumeTiming();
    }
    report(state, program, raw, 2.0);
}

void LoadGroups(benchmark::State &state)
{
    Setup &s = setup();
    // Writes the 50 groups into the project first, so every load has rows to read.
    if (!s.ok || !CGroupTableStore::rewrite(g_strProjectFile, benchGroups())) {
        state.SkipWithError("the project could not be made");
        return;
    }
    CTreeWidgetGroup *tree = s.widget->getGroupTree();
    QList<double> program, raw;
    for (auto _ : state) {
        // Clearing the tree is left out of the timed span, so only loadFromDB is measured.
        state.PauseTiming();
        tree->clearGroups();
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        if (!tree->loadFromDB() || tree->topLevelItemCount() != kGroups)
            state.SkipWithError("a load failed");
        program << clock.nsecsElapsed() / 1e6;
        state.PauseTiming();
        raw << rawLoadMs(g_strProjectFile);
        state.ResumeTiming();
    }
    report(state, program, raw, 2.0);
}

// A click on a group of all 288 outputs: the selection, the colours and the
// matrix view's repaint of a 1600 x 900 viewport at zoom 10 (every cell shown).
void ClickGroupOf288(benchmark::State &state)
{
    Setup &s = setup();
    if (!s.ok) {
        state.SkipWithError("the main window could not be made");
        return;
    }
    CTreeWidgetGroup *tree = s.widget->getGroupTree();
    CMainView *view = s.widget->getMainView();
    // The tree ends up with a single group holding all 288 outputs, so top-level item 0 is that
    // group.
    tree->clearGroups();
    QList<int> ports;
    for (int port = 1; port <= kOutputs; ++port)
        ports << port;
    tree->addGroup(QStringLiteral("All"), ports, QColor(1, 2, 3), QColor(4, 5, 6));
    tree->resize(200, 300);
    tree->show();
    view->resize(1600, 900);
    view->setZoomValue(10);
    view->show();
    // Lets show and resize take effect before the item's rectangle is read.
    QApplication::processEvents();
    // visualItemRect gives viewport coordinates, which is what the click on the tree's viewport
    // needs.
    const QPoint at = tree->visualItemRect(tree->topLevelItem(0)).center();
    double worst = 0;
    QList<double> times;
    for (auto _ : state) {
        // Each round starts with nothing selected, and this repaint happens before the clock
        // starts.
        view->getScene()->clearSelection();
        view->viewport()->repaint();
        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
        // The timed span covers the click, any events it queued, and one synchronous repaint of
        // the matrix.
        view->viewport()->repaint();
        const double ms = clock.nsecsElapsed() / 1e6;
        times << ms;
        worst = std::max(worst, ms);
        // The click must leave every one of the 288 cells selected.
        if (view->getScene()->selectedItems().size() != kOutputs)
            state.SkipWithError("the group was not selected");
    }
    state.counters["best_ms"] = *std::min_element(times.begin(), times.end());
    state.counters["worst_ms"] = worst;
    state.counters["target_ms"] = 16;
    // The verdict uses the worst click, not the best, against the 16 ms target.
    state.counters["within_target"] = worst <= 16 ? 1 : 0;
}

} // namespace

// Twenty fixed iterations ensure that the time lists passed to report are never empty.
BENCHMARK(SaveGroups)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(LoadGroups)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(ClickGroupOf288)->Unit(benchmark::kMillisecond)->Iterations(20);

CORVEXA_BENCHMARK_MAIN()
