// The splice plans in memory and in the project file: the loads at start-up
// and on project open, the name rows of a project save, and the capture of
// the current wall with the rows it writes.
//
// CPlanJointName holds one row per plan (name, wall name, wall); the plan's
// rows of CPlanJointOpenWindow are one header row (window ID 0: rows, columns,
// screen size and zoom in the geometry columns) and one row per window in
// scene units.

#include "plans/ctreewidgetjointplan.h"

#include "app/cappstatus.h"
#include "app/cdatabaseproject.h"
#include "app/cdlgopenpjtprogress.h"
#include "app/cplanjoint.h"
#include "app/cplanjointmgr.h"
#include "app/cplanjointwindows.h"
#include "app/cplanmgr.h"
#include "app/cprojectmodified.h"
#include "app/globals.h"
#include "app/projectrows.h"
#include "app/projecttransaction.h"
#include "mainwindow/widget.h"
#include "wall/carrangeview.h"
#include "wall/citemopenwindow.h"
#include "wall/citemopenwindowmgr.h"
#include "wall/citemopenwindowtotalmgr.h"
#include "wall/csceneopenwindow.h"
#include "wall/jointplanwindows.h"

#include <QDebug>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <array>

namespace {
namespace ctreewidgetjointplan_store {

constexpr int kWallCount = 5;
constexpr int kOpenProgressRange = 10;

const char *const kSelectNames =
    "SELECT cpjn_PlanJointName, cpjn_SceneName, cpjn_PlanDescribe, cpjn_PlanSelect, cpjn_PlanDelayTime "
    "FROM CPlanJointName WHERE cpjn_SceneIndex = ? ORDER BY cpjn_ID";
const char *const kSelectAllNames = "SELECT cpjn_PlanJointName FROM CPlanJointName ORDER BY cpjn_ID";
// Every plan row in one pass, grouped by plan in memory: the table has no
// index, and one pass over it costs what one select per plan would cost.
const char *const kSelectPlanRows =
    "SELECT cpjow_PlanJointName, cpjow_SceneID, cpjow_wID, cpjow_InputID, cpjow_Level, cpjow_fTop, "
    "cpjow_fLeft, cpjow_fWidth, cpjow_fHeight, cpjow_Zoom FROM CPlanJointOpenWindow ORDER BY cpjow_ID";
const char *const kSelectMargin =
    "SELECT SP_MarginPix FROM CScreenParameters WHERE SP_ScreenWallNum = ? ORDER BY ID";
const char *const kInsertHeader =
    "INSERT INTO CPlanJointOpenWindow (cpjow_PlanJointName, cpjow_SceneID, cpjow_wID, cpjow_fTop, "
    "cpjow_fLeft, cpjow_fWidth, cpjow_fHeight, cpjow_Zoom) VALUES (?, ?, 0, ?, ?, ?, ?, ?)";
const char *const kInsertWindow =
    "INSERT INTO CPlanJointOpenWindow (cpjow_PlanJointName, cpjow_SceneID, cpjow_wID, cpjow_InputID, "
    "cpjow_Level, cpjow_fTop, cpjow_fLeft, cpjow_fWidth, cpjow_fHeight) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)";
const char *const kInsertNewName =
    "INSERT INTO CPlanJointName (cpjn_PlanJointName, cpjn_SceneName, cpjn_SceneIndex) VALUES (?, ?, ?)";
const char *const kInsertName =
    "INSERT INTO CPlanJointName (cpjn_PlanJointName, cpjn_SceneName, cpjn_SceneIndex, cpjn_PlanDescribe, "
    "cpjn_PlanSelect, cpjn_PlanDelayTime) VALUES (?, ?, ?, ?, ?, ?)";
const char *const kDeleteNames = "DELETE FROM CPlanJointName";

int currentWall()
{
    return g_pAppStatus ? g_pAppStatus->currentWall : 1;
}

QString wallDisplayName(int wall)
{
    return g_pWidget ? g_pWidget->getScreenWallName(wall) : QString();
}

// A name row as read.
struct NameRow
{
    QString name;
    QVariant describe;
    QVariant selected;
    QVariant delayTime;
};

// The geometry of a plan's header row: the grid in the position columns.
struct PlanHeader
{
    int rows = 0;
    int columns = 0;
    double width = 0;
    double height = 0;
    int zoom = 0;
};

// The rows of one plan on one wall: the first header row and the window rows
// in table order.
struct PlanRows
{
    bool hasHeader = false;
    PlanHeader header;
    QList<WallWindowRecord> windows;
};

using PlanKey = QPair<QString, int>;

// What a load reads before it builds the plans.
struct LoadedNames
{
    std::array<QList<NameRow>, kWallCount> rows;   // index wall - 1
    std::array<QString, kWallCount> wallNames;
    QStringList allNames;                           // for jointPlanNames
};

bool failed(const QSqlQuery &query, const char *what)
{
    qWarning() << "Splice plans:" << what << query.lastError().text();
    return false;
}

// Reads the name rows of each wall. At start-up the last row's scene name
// stands for the wall, on project open the first row's.
void readNameRows(QSqlQuery &query, bool firstRowNamesWall, LoadedNames &loaded,
                  const std::function<void()> &afterWall)
{
    const bool prepared = query.prepare(QLatin1String(kSelectNames));
    for (int wall = 1; wall <= kWallCount; ++wall) {
        QString &wallName = loaded.wallNames[size_t(wall - 1)];
        wallName = CTreeWidgetJointPlan::tr("Wall%1").arg(wall);
        query.addBindValue(wall);
        if (!prepared || !query.exec()) {
            failed(query, "name rows not read");
        } else {
            bool first = true;
            while (query.next()) {
                NameRow row;
                row.name = query.value(0).toString();
                if (first || !firstRowNamesWall)
                    wallName = query.value(1).toString();
                first = false;
                row.describe = query.value(2);
                row.selected = query.value(3);
                row.delayTime = query.value(4);
                if (row.name.isEmpty())
                    continue;
                loaded.allNames << row.name;
                loaded.rows[size_t(wall - 1)] << row;
            }
        }
        if (afterWall)
            afterWall();
    }
}

// A project written before plans had a wall: every name on all five walls.
bool readWalllessNames(QSqlQuery &query, LoadedNames &loaded)
{
    if (!query.exec(QLatin1String(kSelectAllNames)))
        return failed(query, "name rows not read");
    while (query.next()) {
        NameRow row;
        row.name = query.value(0).toString();
        if (row.name.isEmpty())
            continue;
        loaded.allNames << row.name;
        for (QList<NameRow> &wallRows : loaded.rows)
            wallRows << row;
    }
    return true;
}

bool readPlanRows(QSqlQuery &query, QHash<PlanKey, PlanRows> &plans)
{
    CProjectRowReader read(query, kSelectPlanRows);
    if (!read.isActive()) {
        qWarning() << "Splice plans: plan rows not read" << read.lastError();
        return false;
    }
    // Rows of one plan follow one another: its entry is looked up once.
    PlanKey plan;
    PlanRows *rows = nullptr;
    while (read.next()) {
        if (read.isNull(2) || read.isNull(1))
            continue;
        const PlanKey key(read.toString(0), read.toInt(1));
        if (!rows || key != plan) {
            plan = key;
            rows = &plans[key];
        }
        if (read.toDouble(2) == 0) {
            if (!rows->hasHeader) {
                rows->hasHeader = true;
                rows->header.rows = read.toInt(5);
                rows->header.columns = read.toInt(6);
                rows->header.width = read.toDouble(7);
                rows->header.height = read.toDouble(8);
                rows->header.zoom = read.toInt(9);
            }
            continue;
        }
        WallWindowRecord window;
        window.nWindowId = read.toInt(2);
        window.nInputPort = read.toInt(3);
        window.nLayer = read.toInt(4);
        window.dY = read.toDouble(5);
        window.dX = read.toDouble(6);
        window.dWidth = read.toDouble(7);
        window.dHeight = read.toDouble(8);
        rows->windows << window;
    }
    if (read.failed()) {
        qWarning() << "Splice plans: plan rows not read" << read.lastError();
        return false;
    }
    return true;
}

// The margin the wall has in the file: a plan keeps no margin of its own, so
// a plan read back recalls the wall with the margin it has.
int storedMargin(QSqlQuery &query, int wall)
{
    query.prepare(QLatin1String(kSelectMargin));
    query.addBindValue(wall);
    if (!query.exec() || !query.next())
        return 0;
    return query.value(0).toInt();
}

CPlanJointWindows *windowCopies(const QList<WallWindowRecord> &windows)
{
    auto *copies = new CPlanJointWindows;
    copies->windows = windows;
    return copies;
}

// Builds the registry's plans from what was read: one manager per wall with
// names, one plan per name (a name once per wall), the geometry from its
// header row and its windows from its window rows. A plan without header row
// keeps wall 0 and is never recalled.
void buildPlans(QSqlQuery &query, const LoadedNames &loaded, bool rowsRead,
                const QHash<PlanKey, PlanRows> &planRows, const std::function<void()> &afterWall)
{
    for (int wall = 1; wall <= kWallCount; ++wall) {
        const QList<NameRow> &rows = loaded.rows[size_t(wall - 1)];
        if (rows.isEmpty())
            continue;
        g_pPlanMgr->deleteJointPlanMgr(wall);
        auto *mgr = new CPlanJointMgr;
        g_pPlanMgr->jointPlanMgrByWall.insert(wall, mgr);
        const int margin = storedMargin(query, wall);
        for (const NameRow &row : rows) {
            if (!rowsRead || mgr->getPlan(row.name))
                continue;
            auto *plan = new CPlanJoint;
            const PlanRows found = planRows.value(qMakePair(row.name, wall));
            if (found.hasHeader) {
                const PlanHeader &header = found.header;
                plan->wall = wall;
                plan->rows = header.rows;
                plan->columns = header.columns;
                plan->resolutionWidth = header.width;
                plan->resolutionHeight = header.height;
                plan->zoom = header.zoom;
                plan->margin = margin;
                plan->wallName = loaded.wallNames[size_t(wall - 1)];
            }
            if (!row.describe.isNull())
                plan->describe = row.describe.toString();
            if (!row.selected.isNull())
                plan->selected = row.selected.toBool();
            if (!row.delayTime.isNull())
                plan->delayTime = row.delayTime.toInt();
            plan->windows = windowCopies(found.windows);
            mgr->setPlan(row.name, plan);
            mgr->names << row.name;
        }
        if (afterWall)
            afterWall();
    }
}

void storeNames(const LoadedNames &loaded)
{
    g_pPlanMgr->jointPlanNames = loaded.allNames;
    g_pPlanMgr->wallNames.clear();
    for (const QString &name : loaded.wallNames)
        g_pPlanMgr->wallNames << name;
}

// The geometry of the wall's scene and copies of its windows into plan.
void captureWall(CPlanJoint *plan, int wall, CItemOpenWindowMgr *live)
{
    const CSceneOpenWindow *scene = g_pWidget->getJointView()->getOpenWindowScene(wall);
    plan->wall = wall;
    plan->rows = scene->m_nRow;
    plan->columns = scene->m_nColumn;
    plan->zoom = scene->m_nZoom;
    plan->margin = scene->m_nMarginPix;
    plan->resolutionWidth = scene->m_dScreenWidth;
    plan->resolutionHeight = scene->m_dScreenHeight;
    plan->wallName = wallDisplayName(wall);

    // The copies take the window's place and size alone: a plan keeps no
    // video or lock state.
    auto *copies = new CPlanJointWindows;
    for (const CItemOpenWindow *window : live->m_listWindow) {
        if (!window)
            continue;
        WallWindowRecord copy = JointPlanWindows::valuesOf(*window);
        copy.nNoLiveVideo = WallWindowRecord().nNoLiveVideo;
        copy.bLatched = WallWindowRecord().bLatched;
        copies->windows.append(copy);
    }
    plan->windows = copies;
}

} // namespace ctreewidgetjointplan_store
} // namespace

// ---- Loading -------------------------------------------------------------------

void CTreeWidgetJointPlan::setupTree()
{
    if (!g_pPlanMgr)
        return;
    // A tree made again (a new main window) replaces the plans it finds.
    g_pPlanMgr->clearJointPlans();
    g_pPlanMgr->jointPlanNames.clear();
    runProjectRead(g_strProjectFile, [this](CDataBaseProject &db) {
        db.upgradePlanJointScreenNames();
        // The name rows are read with their poll columns.
        db.upgradePlanJointDescribe();
        return loadFromQuery(db.query);
    });
}

bool CTreeWidgetJointPlan::loadFromQuery(QSqlQuery &query)
{
    if (!g_pPlanMgr)
        return true;
    ctreewidgetjointplan_store::LoadedNames loaded;
    ctreewidgetjointplan_store::readNameRows(query, false, loaded, nullptr);
    ctreewidgetjointplan_store::storeNames(loaded);
    QHash<ctreewidgetjointplan_store::PlanKey, ctreewidgetjointplan_store::PlanRows> planRows;
    const bool rowsRead = ctreewidgetjointplan_store::readPlanRows(query, planRows);
    ctreewidgetjointplan_store::buildPlans(query, loaded, rowsRead, planRows, nullptr);
    return true;
}

void CTreeWidgetJointPlan::clearPlans(CDlgOpenPjtProgress *progress)
{
    if (!progress || !g_pPlanMgr)
        return;
    g_pPlanMgr->clearJointPlansWithProgress(progress);
    for (int i = topLevelItemCount() - 1; i >= 0; --i)
        delete takeTopLevelItem(i);
}

bool CTreeWidgetJointPlan::loadFromDB(const QString &path, CDlgOpenPjtProgress *progress)
{
    if (!progress || !g_pPlanMgr)
        return false;
    emit progress->si_OneProgressRange(ctreewidgetjointplan_store::kOpenProgressRange);
    int value = 1;
    const auto step = [progress, &value] { emit progress->si_OneProgressValue(++value); };
    ctreewidgetjointplan_store::LoadedNames loaded;
    const bool read = runProjectRead(path, [&](CDataBaseProject &db) {
        emit progress->si_OneProgressValue(value);
        db.upgradePlanJointScreenNames();
        db.upgradePlanJointDescribe();
        QSqlQuery &query = db.query;
        ctreewidgetjointplan_store::readNameRows(query, true, loaded, step);
        const bool walless = std::all_of(loaded.rows.cbegin(), loaded.rows.cend(),
                                         [](const QList<ctreewidgetjointplan_store::NameRow> &rows) { return rows.isEmpty(); });
        if (walless && ctreewidgetjointplan_store::readWalllessNames(query, loaded) && !loaded.allNames.isEmpty() && g_pProjectModified)
            g_pProjectModified->jointPlansModified = true;
        ctreewidgetjointplan_store::storeNames(loaded);
        QHash<ctreewidgetjointplan_store::PlanKey, ctreewidgetjointplan_store::PlanRows> planRows;
        const bool rowsRead = ctreewidgetjointplan_store::readPlanRows(query, planRows);
        // Plans and their windows are made in one pass; the bar moves as if
        // they were read in two.
        ctreewidgetjointplan_store::buildPlans(query, loaded, rowsRead, planRows, [&] {
            step();
            step();
        });
        return true;
    });
    if (!read)
        ctreewidgetjointplan_store::storeNames(loaded);
    emit progress->si_OneProgressValue(ctreewidgetjointplan_store::kOpenProgressRange);
    return true;
}

// ---- Project save --------------------------------------------------------------

bool CTreeWidgetJointPlan::deleteAllFromDB()
{
    return runProjectTransaction(g_strProjectFile, [](QSqlQuery &query) {
        return query.exec(QLatin1String(ctreewidgetjointplan_store::kDeleteNames)) || ctreewidgetjointplan_store::failed(query, "name rows not deleted");
    });
}

bool CTreeWidgetJointPlan::saveAllToDB()
{
    if (!g_pPlanMgr)
        return false;
    return runProjectTransaction(g_strProjectFile, [](QSqlQuery &query) {
        if (!query.exec(QLatin1String(ctreewidgetjointplan_store::kDeleteNames)))
            return ctreewidgetjointplan_store::failed(query, "name rows not deleted");
        if (!query.prepare(QLatin1String(ctreewidgetjointplan_store::kInsertName)))
            return ctreewidgetjointplan_store::failed(query, "name rows not prepared");
        for (int wall = 1; wall <= ctreewidgetjointplan_store::kWallCount; ++wall) {
            const CPlanJointMgr *plans = g_pPlanMgr->jointPlanMgrByWall.value(wall);
            if (!plans)
                continue;
            // A wall without display name keeps its plans under its own name.
            QString wallName = ctreewidgetjointplan_store::wallDisplayName(wall);
            if (wallName.isEmpty())
                wallName = tr("Wall%1").arg(wall);
            for (const QString &name : plans->names) {
                if (name.isEmpty())
                    continue;
                const CPlanJoint *plan = plans->getPlan(name);
                query.addBindValue(name);
                query.addBindValue(wallName);
                query.addBindValue(wall);
                query.addBindValue(plan ? plan->describe : QString());
                query.addBindValue(plan ? plan->selected : false);
                query.addBindValue(plan ? plan->delayTime : CPlanJoint().delayTime);
                if (!query.exec())
                    return ctreewidgetjointplan_store::failed(query, "name row not written");
            }
        }
        return true;
    });
}

// ---- Capturing and writing plans ----------------------------------------------

CPlanJointMgr *CTreeWidgetJointPlan::currentWallPlans() const
{
    return g_pPlanMgr ? g_pPlanMgr->jointPlanMgrByWall.value(ctreewidgetjointplan_store::currentWall()) : nullptr;
}

bool CTreeWidgetJointPlan::buildNewPlan(const QString &name)
{
    if (name.isEmpty() || !g_pPlanMgr)
        return false;
    const int wall = ctreewidgetjointplan_store::currentWall();
    newPlanItem(name, wall);
    CPlanJointMgr *plans = currentWallPlans();
    if (!plans) {
        plans = new CPlanJointMgr;
        g_pPlanMgr->jointPlanMgrByWall.insert(wall, plans);
    }
    CPlanJoint *plan = captureCurrentWall();
    if (!plan)
        return false;
    putPlan(plans, name, plan);
    return true;
}

bool CTreeWidgetJointPlan::rebuildPlan(QTreeWidgetItem *item)
{
    if (!item || item->text(0).isEmpty())
        return false;
    CPlanJointMgr *plans = currentWallPlans();
    CPlanJoint *plan = plans ? captureCurrentWall() : nullptr;
    if (!plan)
        return false;
    putPlan(plans, item->text(0), plan);
    return true;
}

CPlanJoint *CTreeWidgetJointPlan::captureCurrentWall() const
{
    const int wall = ctreewidgetjointplan_store::currentWall();
    CItemOpenWindowMgr *live = g_pItemOpenWindowTotalMgr ? g_pItemOpenWindowTotalMgr->getMgr(wall) : nullptr;
    if (!live || !g_pWidget)
        return nullptr;
    auto *plan = new CPlanJoint;
    ctreewidgetjointplan_store::captureWall(plan, wall, live);
    return plan;
}

void CTreeWidgetJointPlan::putPlan(CPlanJointMgr *plans, const QString &name, CPlanJoint *plan)
{
    // A plan captured again goes to the end of its wall's order.
    plans->names.removeAll(name);
    plans->names << name;
    if (CPlanJoint *previous = plans->setPlan(name, plan); previous && previous != plan) {
        previous->removeAllWindows();
        delete previous;
    }
    expandAll();
}

bool CTreeWidgetJointPlan::writeNewPlanRows(QSqlQuery &query, const QString &name)
{
    const int wall = ctreewidgetjointplan_store::currentWall();
    const CPlanJointMgr *plans = currentWallPlans();
    const CPlanJoint *plan = plans ? plans->getPlan(name) : nullptr;
    if (!plan || !insertPlanRows(query, name, *plan))
        return false;
    if (!query.prepare(QLatin1String(ctreewidgetjointplan_store::kInsertNewName)))
        return ctreewidgetjointplan_store::failed(query, "name row not prepared");
    query.addBindValue(name);
    query.addBindValue(ctreewidgetjointplan_store::wallDisplayName(wall));
    query.addBindValue(wall);
    return query.exec() || ctreewidgetjointplan_store::failed(query, "name row not written");
}

bool CTreeWidgetJointPlan::writePlanRows(QSqlQuery &query, QTreeWidgetItem *item)
{
    if (!item || item->text(0).isEmpty())
        return false;
    const CPlanJointMgr *plans = currentWallPlans();
    const CPlanJoint *plan = plans ? plans->getPlan(item->text(0)) : nullptr;
    return plan && insertPlanRows(query, item->text(0), *plan);
}

bool CTreeWidgetJointPlan::insertPlanRows(QSqlQuery &query, const QString &name, const CPlanJoint &plan)
{
    if (!query.prepare(QLatin1String(ctreewidgetjointplan_store::kInsertHeader)))
        return ctreewidgetjointplan_store::failed(query, "header row not prepared");
    query.addBindValue(name);
    query.addBindValue(plan.wall);
    query.addBindValue(plan.rows);
    query.addBindValue(plan.columns);
    query.addBindValue(plan.resolutionWidth);
    query.addBindValue(plan.resolutionHeight);
    query.addBindValue(plan.zoom);
    if (!query.exec())
        return ctreewidgetjointplan_store::failed(query, "header row not written");

    if (!plan.windows)
        return false;
    if (!query.prepare(QLatin1String(ctreewidgetjointplan_store::kInsertWindow)))
        return ctreewidgetjointplan_store::failed(query, "window rows not prepared");
    const QList<WallWindowRecord> windows = JointPlanWindows::take(plan);
    for (const WallWindowRecord &window : windows) {
        query.addBindValue(name);
        query.addBindValue(plan.wall);
        query.addBindValue(window.nWindowId);
        query.addBindValue(window.nInputPort);
        query.addBindValue(window.nLayer);
        query.addBindValue(window.dY);
        query.addBindValue(window.dX);
        query.addBindValue(window.dWidth);
        query.addBindValue(window.dHeight);
        if (!query.exec())
            return ctreewidgetjointplan_store::failed(query, "window row not written");
    }
    return true;
}
