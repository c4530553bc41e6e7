// The matrix-plan tree's edits of the plans: a new plan from the matrix,
// overwrite, delete and rename of the current plan, and copy and paste.
//
// Each edit writes the project file in one transaction. Overwrite, delete
// and rename change the plan in memory, its item and the poll table only
// once the file has taken the change; a refused statement leaves all of
// them as they were and the operator is told.

#include "plans/ctreewidgetplan.h"

#include "app/cappstatus.h"
#include "app/cdatamatrixoutput.h"
#include "app/cdatamatrixoutputmgr.h"
#include "app/cdlginputormessage.h"
#include "app/cdlgprogress.h"
#include "app/cplanmgr.h"
#include "app/cprojectmodified.h"
#include "app/csaveoutputgroupitemdata.h"
#include "app/globals.h"
#include "app/projecttransaction.h"
#include "mainwindow/widget.h"
#include "matrix/csaveoutputgroup.h"
#include "plans/cdlgmatrixplanrename.h"
#include "plans/cdlgpoll.h"
#include "plans/cdlgsaveplan.h"

#include <QPair>
#include <QSqlQuery>
#include <QTreeWidgetItem>

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

namespace {
namespace ctreewidgetplan_edit {

// Output cards whose picture values a plan copies from the record it is
// made from; the copies of the others keep the record's defaults.
constexpr int kCopiedPictureCardTypes[] = {4, 9};

// A group as a plan copies it: the text of its key and its record.
using GroupSource = QPair<QString, const CSaveOutputGroupItemData *>;

bool planPreviewMode()
{
    return g_pAppStatus && g_pAppStatus->planPreviewMode;
}

CDlgPoll *pollDialog()
{
    return g_pWidget ? g_pWidget->getPollDialog() : nullptr;
}

// A plan's own record of an output: everything but the picture values, which
// only VGA and YUV cards carry over. The text format is shared.
CDataMatrixOutput *planCopyOf(const CDataMatrixOutput &source)
{
    auto *copy = new CDataMatrixOutput;
    copy->name = source.name;
    copy->outputPort = source.outputPort;
    copy->inputPort = source.inputPort;
    copy->previewInputPort = source.previewInputPort;
    copy->currentColor = source.currentColor;
    copy->previewColor = source.previewColor;
    copy->font = source.font;
    copy->textFormat = source.textFormat;
    copy->cardType = source.cardType;
    copy->resolution = source.resolution;
    copy->temperature = source.temperature;
    copy->mcuVersion = source.mcuVersion;
    copy->fpgaVersion = source.fpgaVersion;
    if (std::find(std::begin(kCopiedPictureCardTypes), std::end(kCopiedPictureCardTypes), source.cardType)
        != std::end(kCopiedPictureCardTypes))
        copy->copyPictureValues(source);
    return copy;
}

// Appends port to the plan and binds record to it; a record that cannot be
// bound (port 0 or less) is deleted, as is one it replaces.
void addOutput(CPlanMatrix &plan, CDataMatrixOutput *record)
{
    const int port = record->outputPort;
    plan.ports.append(port);
    if (port <= 0)
        delete record;
    else
        delete plan.setOutput(port, record);
}

void deleteOutputs(CPlanMatrix &plan)
{
    for (int port : qAsConst(plan.ports))
        plan.deleteOutput(port);
    plan.ports.clear();
    // Records bound to ports the list no longer names.
    qDeleteAll(plan.outputByPort);
    plan.outputByPort.clear();
}

void deleteGroups(CPlanMatrix &plan)
{
    const QList<QTreeWidgetItem *> keys = plan.groupItems;
    plan.groupItems.clear();
    for (QTreeWidgetItem *key : keys)
        plan.deleteGroup(key);
    qDeleteAll(keys);
}

// The global output groups in tree order.
QList<GroupSource> globalGroups()
{
    QList<GroupSource> groups;
    if (!g_pSaveOutputGroup)
        return groups;
    for (QTreeWidgetItem *item : qAsConst(g_pSaveOutputGroup->m_listGroupItem)) {
        if (item)
            groups.append({item->text(0), g_pSaveOutputGroup->getItemData(item)});
    }
    return groups;
}

QList<GroupSource> groupsOf(const CPlanMatrix &plan)
{
    QList<GroupSource> groups;
    for (QTreeWidgetItem *key : plan.groupItems) {
        if (key)
            groups.append({key->text(0), plan.getGroup(key)});
    }
    return groups;
}

// New keys and records for the groups that have a record.
void appendGroupCopies(CPlanMatrix &plan, const QList<GroupSource> &groups)
{
    for (const GroupSource &group : groups) {
        if (!group.second)
            continue;
        auto *key = new QTreeWidgetItem(QStringList(group.first));
        plan.groupItems.append(key);
        plan.setGroup(key, group.second->copy());
    }
}

QList<CGroupTableRow> groupRows(const QList<GroupSource> &groups)
{
    QList<CGroupTableRow> rows;
    for (const GroupSource &group : groups) {
        if (group.second)
            rows.append({group.first, group.second->m_colorCurrent, group.second->m_colorPreview,
                         group.second->m_listOutPort});
    }
    return rows;
}

QString digit(bool flag)
{
    return flag ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace ctreewidgetplan_edit
} // namespace

void CTreeWidgetPlan::tell(const QString &title, const QString &text)
{
    CDlgInputOrMessage box(CDlgInputOrMessage::Information, title, text, QString(), this);
    box.exec();
}

bool CTreeWidgetPlan::refusedWhilePolling()
{
    const CDlgPoll *poll = ctreewidgetplan_edit::pollDialog();
    if (!poll || !poll->isPolling())
        return false;
    tell(tr("Information"), tr("Matrix plan is under a state of round tour, can't do this!"));
    return true;
}

// ---- A new plan -----------------------------------------------------------------

void CTreeWidgetPlan::saveNewPlan()
{
    if (!g_pPlanMgr)
        return;
    // The drawer's button is no gate of its own: the tree's entries' rule holds.
    if (!mayEditPlans()) {
        tell(tr("Information"), tr("The current user has no right to save matrix plans!"));
        return;
    }
    CDlgSavePlan dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString name = dialog.planName();
    const bool made = createPlanFromMatrix(name);
    // The plan's rows and its camera rows are stored together or not at all.
    const bool stored = writePlanRows(name, true);
    if (CDlgPoll *poll = ctreewidgetplan_edit::pollDialog())
        emit poll->si_AddTabWidgetRow(name);
    if (!made || !stored) {
        tell(tr("Error"), tr("Matrix plan name: %1 save failed!0x%2%3").arg(name, ctreewidgetplan_edit::digit(made), ctreewidgetplan_edit::digit(stored)));
    }
}

bool CTreeWidgetPlan::createPlanFromMatrix(const QString &name)
{
    if (name.isEmpty() || !g_pPlanMgr)
        return false;
    QTreeWidgetItem *item = newPlanItem(name);
    auto *plan = new CPlanMatrix;
    if (g_pDataMatrixOutputMgr) {
        const bool preview = ctreewidgetplan_edit::planPreviewMode();
        for (CItemMatrix *cell : qAsConst(g_pDataMatrixOutputMgr->items)) {
            const CDataMatrixOutput *live = g_pDataMatrixOutputMgr->getOutput(cell);
            if (!live)
                continue;
            CDataMatrixOutput *copy = ctreewidgetplan_edit::planCopyOf(*live);
            copy->previewInputPort = preview ? live->previewInputPort : live->inputPort;
            ctreewidgetplan_edit::addOutput(*plan, copy);
        }
    }
    g_pPlanMgr->setPlanMatrix(item, plan);
    g_pPlanMgr->planItems.append(item);
    expandAll();
    ctreewidgetplan_edit::appendGroupCopies(*plan, ctreewidgetplan_edit::globalGroups());
    return true;
}

// ---- Overwrite, delete, rename --------------------------------------------------

void CTreeWidgetPlan::sl_SaveProject()
{
    if (refusedWhilePolling() || !g_pPlanMgr)
        return;
    QTreeWidgetItem *item = currentItem();
    const QString name = item ? item->text(0) : QString();
    CPlanMatrix *plan = g_pPlanMgr->getPlanMatrix(item);
    if (name.isEmpty() || !plan || plan->ports.isEmpty())
        return;

    auto *progress = new CDlgProgress(this);
    progress->setModal(true);
    progress->show();
    const QList<int> ports = plan->ports;
    emit progress->si_SetTotalProgressValue(ports.size());

    // Copies of the live outputs the plan has (the bar lets events run, which
    // may change the live records); the plan's other outputs keep their values.
    std::vector<std::unique_ptr<CDataMatrixOutput>> lives;
    QVector<COutMatrixTable::Row> rows;
    for (int i = 0; i < ports.size(); ++i) {
        const int port = ports.at(i);
        const CDataMatrixOutput *live =
            g_pDataMatrixOutputMgr ? g_pDataMatrixOutputMgr->getOutputByPort(port) : nullptr;
        if (port == 0 || !plan->getOutput(port) || !live)
            continue;
        COutMatrixTable::Row row = COutMatrixTable::rowOf(*live);
        // The record's font value, and always the live preview input.
        row.font = live->font.toString();
        row.planPortIn = live->previewInputPort;
        rows.append(row);
        lives.emplace_back(ctreewidgetplan_edit::planCopyOf(*live));
        emit progress->si_SetProgressValue(i + 1);
        // The plan may have gone while the bar repainted.
        if (g_pPlanMgr->getPlanMatrix(item) != plan)
            break;
    }
    const QList<ctreewidgetplan_edit::GroupSource> groups = ctreewidgetplan_edit::globalGroups();
    const QList<CGroupTableRow> newGroupRows = ctreewidgetplan_edit::groupRows(groups);

    // No event runs while the transaction is open.
    const bool planKept = g_pPlanMgr->getPlanMatrix(item) == plan;
    const bool ok = planKept && runProjectTransaction(g_strProjectFile, [&](QSqlQuery &query) {
        return CPlanMatrixTable::updateOutputs(query, name, rows)
               && CPlanMatrixTable::replaceGroups(query, name, newGroupRows);
    });
    progress->close();
    delete progress;
    if (!planKept)
        return;
    if (!ok) {
        tell(tr("Error"), tr("Matrix plan %1 was not saved: the project file keeps the plan as it was.").arg(name));
        return;
    }
    for (const std::unique_ptr<CDataMatrixOutput> &live : lives) {
        CDataMatrixOutput *record = plan->getOutput(live->outputPort);
        if (!record)
            continue;
        record->name = live->name;
        record->outputPort = live->outputPort;
        record->inputPort = live->inputPort;
        record->previewInputPort = live->previewInputPort;
        record->currentColor = live->currentColor;
        record->previewColor = live->previewColor;
        record->font = live->font;
        record->temperature = live->temperature;
        record->cardType = live->cardType;
        record->fpgaVersion = live->fpgaVersion;
        record->mcuVersion = live->mcuVersion;
        record->resolution = live->resolution;
    }
    ctreewidgetplan_edit::deleteGroups(*plan);
    ctreewidgetplan_edit::appendGroupCopies(*plan, groups);
    if (!rows.isEmpty() && g_pProjectModified)
        g_pProjectModified->matrixPlansModified = true;
}

void CTreeWidgetPlan::sl_DelProject()
{
    QTreeWidgetItem *item = currentItem();
    if (!item || refusedWhilePolling() || !g_pPlanMgr)
        return;
    const QString name = item->text(0);
    if (name.isEmpty())
        return;
    const bool ok = runProjectTransaction(
        g_strProjectFile, [&name](QSqlQuery &query) { return CPlanMatrixTable::deletePlan(query, name); });
    if (!ok) {
        tell(tr("Error"), tr("Matrix plan %1 was not deleted: the project file keeps it.").arg(name));
        return;
    }
    g_pPlanMgr->deleteMatrixPlan(item);
    g_pPlanMgr->removeMatrixPlanItem(item);
    delete item;
    if (CDlgPoll *poll = ctreewidgetplan_edit::pollDialog())
        emit poll->si_DelTabWidgetRow(name);
}

void CTreeWidgetPlan::sl_ReName()
{
    QTreeWidgetItem *item = currentItem();
    if (!item || refusedWhilePolling() || !g_pPlanMgr)
        return;
    const QString oldName = item->text(0);
    if (oldName.isEmpty())
        return;
    CDlgMatrixPlanReName dialog(this);
    dialog.setName(oldName);
    dialog.exec();
    const QString newName = dialog.newName();
    // The item may have gone while the dialog ran.
    if (newName.isEmpty() || !g_pPlanMgr->planItems.contains(item))
        return;
    const bool ok = runProjectTransaction(g_strProjectFile, [&](QSqlQuery &query) {
        return CPlanMatrixTable::renamePlan(query, oldName, newName);
    });
    if (!ok) {
        tell(tr("Error"), tr("Matrix plan %1 was not renamed: the project file keeps its name.").arg(oldName));
        return;
    }
    item->setText(0, newName);
    if (CDlgPoll *poll = ctreewidgetplan_edit::pollDialog())
        emit poll->si_UpdateTabWidgetRowName(oldName, newName);
}

// ---- Copy and paste -------------------------------------------------------------

void CTreeWidgetPlan::sl_Copy()
{
    if (QTreeWidgetItem *item = currentItem())
        copyPlan(item);
}

void CTreeWidgetPlan::sl_Past()
{
    pastePlan();
}

bool CTreeWidgetPlan::copyPlan(QTreeWidgetItem *item)
{
    ctreewidgetplan_edit::deleteOutputs(m_copyBuffer);
    ctreewidgetplan_edit::deleteGroups(m_copyBuffer);
    m_strCopiedName.clear();
    if (!item)
        return false;
    m_strCopiedName = item->text(0);
    const CPlanMatrix *plan = g_pPlanMgr ? g_pPlanMgr->getPlanMatrix(item) : nullptr;
    if (!plan)
        return false;
    m_copyBuffer.ports = plan->ports;
    for (int port : plan->ports) {
        if (const CDataMatrixOutput *output = plan->getOutput(port))
            delete m_copyBuffer.setOutput(port, ctreewidgetplan_edit::planCopyOf(*output));
    }
    m_copyBuffer.selected = plan->selected;
    m_copyBuffer.describe = plan->describe;
    m_copyBuffer.delayTime = plan->delayTime;
    if (g_pProjectModified) {
        g_pProjectModified->outputsModified = true;
        g_pProjectModified->groupsModified = true;
    }
    ctreewidgetplan_edit::appendGroupCopies(m_copyBuffer, ctreewidgetplan_edit::groupsOf(*plan));
    return true;
}

bool CTreeWidgetPlan::pastePlan()
{
    if (m_strCopiedName.isEmpty() || !g_pPlanMgr)
        return false;
    QString candidate = tr("Copy by %1").arg(m_strCopiedName);
    int n = 1;
    for (bool taken = true; taken;) {
        taken = false;
        for (const QTreeWidgetItem *item : qAsConst(g_pPlanMgr->planItems)) {
            if (item && item->text(0) == candidate) {
                ++n;
                candidate = tr("Copy(%1) to %2").arg(QString::number(n), candidate);
                taken = true;
                break;
            }
        }
    }
    m_strCopiedName = candidate;

    const bool made = addPlanFromCopyBuffer(candidate);
    const bool stored = writeNewPlanToDB(candidate);
    if (CDlgPoll *poll = ctreewidgetplan_edit::pollDialog())
        emit poll->si_AddTabWidgetRow(candidate);
    if (!made || !stored) {
        tell(tr("Error"),
             tr("Paste matrix plan name: %1 save fialed!0x%2%3").arg(candidate, ctreewidgetplan_edit::digit(made), ctreewidgetplan_edit::digit(stored)));
    }
    return made && stored;
}

bool CTreeWidgetPlan::addPlanFromCopyBuffer(const QString &name)
{
    if (name.isEmpty() || !g_pPlanMgr)
        return false;
    QTreeWidgetItem *item = newPlanItem(name);
    // Description, selection and cycle time start afresh.
    auto *plan = new CPlanMatrix;
    for (int port : qAsConst(m_copyBuffer.ports)) {
        if (const CDataMatrixOutput *output = m_copyBuffer.getOutput(port))
            ctreewidgetplan_edit::addOutput(*plan, ctreewidgetplan_edit::planCopyOf(*output));
    }
    g_pPlanMgr->setPlanMatrix(item, plan);
    g_pPlanMgr->planItems.append(item);
    expandAll();
    ctreewidgetplan_edit::appendGroupCopies(*plan, ctreewidgetplan_edit::groupsOf(m_copyBuffer));
    return true;
}
