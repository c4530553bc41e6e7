// The matrix-plan tree's part of the project file: a new plan's rows, the
// camera addresses of a plan, the plans loaded at start-up and on project
// open, and the name rows rewritten in tree order by the project save.

#include "plans/ctreewidgetplan.h"

#include "app/cappstatus.h"
#include "app/cdatabaseproject.h"
#include "app/cdatamatrixoutput.h"
#include "app/cplanmgr.h"
#include "app/csaveoutputgroupitemdata.h"
#include "app/globals.h"
#include "app/projecttransaction.h"
#include "inputs/ctreewidgetsignal.h"

#include <QDebug>
#include <QSqlQuery>
#include <QTreeWidgetItem>

#include <algorithm>
#include <iterator>

namespace {
namespace ctreewidgetplan_store {

// Output cards whose stored picture values a loaded plan takes; the others
// keep the record's defaults.
constexpr int kStoredPictureCardTypes[] = {4, 9, 11};

bool keepsStoredPictureValues(int cardType)
{
    return std::find(std::begin(kStoredPictureCardTypes), std::end(kStoredPictureCardTypes), cardType)
           != std::end(kStoredPictureCardTypes);
}

// The plan's groups with their members, from the rows read for every plan.
void loadGroups(const CPlanMatrixTable::StoredPlanRows &stored, const QString &name, CPlanMatrix *plan)
{
    const QList<CGroupTableRow> groups = stored.groups.value(name);
    for (const CGroupTableRow &group : groups) {
        auto *key = new QTreeWidgetItem(QStringList(group.name));
        auto *record = new CSaveOutputGroupItemData;
        record->m_strName = group.name;
        record->m_colorCurrent = group.current;
        record->m_colorPreview = group.preview;
        // Two groups of one name share the members stored under that name.
        record->m_listOutPort = stored.members.value(qMakePair(name, group.name));
        plan->groupItems.append(key);
        plan->setGroup(key, record);
    }
}

} // namespace ctreewidgetplan_store
} // namespace

CTreeWidgetPlan::~CTreeWidgetPlan()
{
    if (!g_pPlanMgr)
        return;
    // The items die with the tree: no registry entry may outlive them.
    const QList<QTreeWidgetItem *> items = g_pPlanMgr->planItems;
    for (QTreeWidgetItem *item : items) {
        if (item && item->treeWidget() == this) {
            g_pPlanMgr->deleteMatrixPlan(item);
            g_pPlanMgr->removeMatrixPlanItem(item);
        }
    }
}

QTreeWidgetItem *CTreeWidgetPlan::lastItemNamed(const QString &name)
{
    if (!g_pPlanMgr)
        return nullptr;
    QTreeWidgetItem *found = nullptr;
    for (QTreeWidgetItem *item : qAsConst(g_pPlanMgr->planItems)) {
        if (item && item->text(0) == name)
            found = item;
    }
    return found;
}

QTreeWidgetItem *CTreeWidgetPlan::newPlanItem(const QString &name)
{
    auto *item = new QTreeWidgetItem(this);
    if (g_pAppStatus && g_pAppStatus->planPreviewMode)
        item->setForeground(0, QBrush(Qt::blue));
    item->setText(0, name);
    return item;
}

QVector<COutMatrixTable::Row> CTreeWidgetPlan::outputRowsOf(const CPlanMatrix &plan)
{
    QVector<COutMatrixTable::Row> rows;
    for (int port : plan.ports) {
        if (const CDataMatrixOutput *output = plan.getOutput(port))
            rows.append(COutMatrixTable::rowOf(*output));
    }
    return rows;
}

QList<CGroupTableRow> CTreeWidgetPlan::groupRowsOf(const CPlanMatrix &plan)
{
    QList<CGroupTableRow> rows;
    for (QTreeWidgetItem *key : plan.groupItems) {
        const CSaveOutputGroupItemData *record = plan.getGroup(key);
        if (record)
            rows.append({key->text(0), record->m_colorCurrent, record->m_colorPreview, record->m_listOutPort});
    }
    return rows;
}

QList<CPlanCameraRow> CTreeWidgetPlan::cameraRows()
{
    QList<CPlanCameraRow> rows;
    // The row is kept also without an address: the plan then names none.
    for (int port : CTreeWidgetSignal::getIpChannelPorts())
        rows.append({port, CTreeWidgetSignal::getIpChannelAddress(port)});
    return rows;
}

bool CTreeWidgetPlan::writePlanRows(const QString &name, bool withCameras)
{
    const CPlanMatrix *plan = g_pPlanMgr ? g_pPlanMgr->getPlanMatrix(lastItemNamed(name)) : nullptr;
    if (!plan)
        return false;
    const QVector<COutMatrixTable::Row> outputs = outputRowsOf(*plan);
    const QList<CGroupTableRow> groups = groupRowsOf(*plan);
    const QList<CPlanCameraRow> cameras = withCameras ? cameraRows() : QList<CPlanCameraRow>();
    return runProjectTransaction(g_strProjectFile, [&](QSqlQuery &query) {
        return CPlanMatrixTable::insertPlan(query, name, outputs, groups)
               && CPlanMatrixTable::insertCameras(query, name, cameras);
    });
}

bool CTreeWidgetPlan::writeNewPlanToDB(const QString &name)
{
    return writePlanRows(name, false);
}

bool CTreeWidgetPlan::saveCameraAddresses(const QString &name)
{
    const QList<CPlanCameraRow> cameras = cameraRows();
    if (cameras.isEmpty())
        return true;
    const bool ok = runProjectTransaction(g_strProjectFile, [&](QSqlQuery &query) {
        return CPlanMatrixTable::insertCameras(query, name, cameras);
    });
    if (!ok)
        qDebug() << "- 保存IP卡摄像头IP地址失败 -" << name;
    return ok;
}

bool CTreeWidgetPlan::loadPlans(QSqlQuery &query)
{
    if (!g_pPlanMgr)
        return false;
    QList<CPlanNameRow> names;
    if (!CPlanMatrixTable::readNames(query, &names))
        return false;
    CPlanMatrixTable::StoredPlanRows stored;
    if (!CPlanMatrixTable::readAllPlanRows(query, &stored))
        return false;
    // The picture values a record keeps for the cards that do not store them.
    const CDataMatrixOutput defaults;
    for (const CPlanNameRow &name : qAsConst(names)) {
        const QVector<COutMatrixTable::Row> rows = stored.outputs.value(name.name);
        QTreeWidgetItem *item = newPlanItem(name.name);
        auto *plan = new CPlanMatrix;
        for (const COutMatrixTable::Row &row : qAsConst(rows)) {
            CDataMatrixOutput *output = COutMatrixTable::outputOf(row);
            if (!ctreewidgetplan_store::keepsStoredPictureValues(output->cardType))
                output->copyPictureValues(defaults);
            plan->ports.append(row.portOut);
            // A port of 0 or less binds nothing; a port stored twice keeps its last row.
            if (row.portOut <= 0)
                delete output;
            else
                delete plan->setOutput(row.portOut, output);
        }
        plan->describe = name.describe;
        plan->selected = name.selected;
        plan->delayTime = name.delayTime;
        g_pPlanMgr->planItems.append(item);
        g_pPlanMgr->setPlanMatrix(item, plan);
        ctreewidgetplan_store::loadGroups(stored, name.name, plan);
    }
    expandAll();
    return true;
}

void CTreeWidgetPlan::loadPlansOfCurrentProject()
{
    runProjectRead(g_strProjectFile, [this](CDataBaseProject &db) { return loadPlans(db.query); });
}

bool CTreeWidgetPlan::loadFromDB(const QString &path)
{
    return runProjectRead(path, [this](CDataBaseProject &db) {
        db.upgradePlanJointScreenNames();
        return loadPlans(db.query);
    });
}

void CTreeWidgetPlan::clearPlans(CDlgOpenPjtProgress *dialog)
{
    if (dialog && g_pPlanMgr)
        g_pPlanMgr->deleteAllMatrixPlansWithProgress(dialog);
}

void CTreeWidgetPlan::deleteAllPlans()
{
    if (g_pPlanMgr)
        g_pPlanMgr->deleteAllMatrixPlans();
}

namespace {
namespace ctreewidgetplan_store {

// A name row per item with a plan, in the registry's (the tree's) order.
QList<CPlanNameRow> nameRows()
{
    QList<CPlanNameRow> rows;
    if (!g_pPlanMgr)
        return rows;
    for (QTreeWidgetItem *item : qAsConst(g_pPlanMgr->planItems)) {
        if (const CPlanMatrix *plan = g_pPlanMgr->getPlanMatrix(item))
            rows.append({item->text(0), plan->describe, plan->selected, plan->delayTime});
    }
    return rows;
}

} // namespace ctreewidgetplan_store
} // namespace

bool CTreeWidgetPlan::deleteAllFromDB()
{
    qDebug("Delete << All Matrix Plan Name");
    return runProjectTransaction(g_strProjectFile,
                                 [](QSqlQuery &query) { return CPlanMatrixTable::deleteNames(query); });
}

bool CTreeWidgetPlan::saveAllToDB()
{
    if (!g_pPlanMgr || g_pPlanMgr->planItems.isEmpty())
        return false;
    qDebug("Insert << All Matrix Plan Name");
    const QList<CPlanNameRow> rows = ctreewidgetplan_store::nameRows();
    return runProjectTransaction(g_strProjectFile,
                                 [&rows](QSqlQuery &query) { return CPlanMatrixTable::insertNames(query, rows); });
}

bool CTreeWidgetPlan::rewriteNamesInDB()
{
    // The other four plan tables keep their rows: the edits keep them current.
    const QList<CPlanNameRow> rows = ctreewidgetplan_store::nameRows();
    return runProjectTransaction(g_strProjectFile, [&rows](QSqlQuery &query) {
        return CPlanMatrixTable::deleteNames(query) && CPlanMatrixTable::insertNames(query, rows);
    });
}
