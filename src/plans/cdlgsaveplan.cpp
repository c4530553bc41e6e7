/*
 * Asks for the name of a new matrix plan, proposing one built from the names in the matrix-plan
 * tree. It accepts only a non-empty name that the tree does not hold yet.
 */
#include "plans/cdlgsaveplan.h"

#include "app/cplanmgr.h"
#include "app/globals.h"

#include <QLabel>
#include <QPushButton>
#include <QTreeWidgetItem>

namespace {
namespace cdlgsaveplan {

// The names of the matrix-plan tree's items, in tree order.
QStringList matrixPlanNames()
{
    QStringList names;
    // Without the plan manager the list is empty, so any non-empty name counts as new.
    if (!g_pPlanMgr)
        return names;
    for (const QTreeWidgetItem *item : qAsConst(g_pPlanMgr->planItems)) {
        if (item)
            names << item->text(0);
    }
    return names;
}

} // namespace cdlgsaveplan
} // namespace

CDlgSavePlan::CDlgSavePlan(QWidget *parent) : CDlgPlanNameBase(parent)
{
    titleLabel()->setText(tr("Save Profile Name"));
    setTitleLabelWidth(120);
    okButton()->setText(tr("Yes"));
    proposeName(countProposalNames(cdlgsaveplan::matrixPlanNames()));
}

bool CDlgSavePlan::acceptsName(const QString &name)
{
    if (name.isEmpty()) {
        inform(tr("Warning"), tr("Matrix plan name cannot be empty!"));
        return false;
    }
    // The names are read from the tree again on each check, and the match is case-sensitive, so
    // "A" and "a" can both exist.
    if (cdlgsaveplan::matrixPlanNames().contains(name)) {
        inform(tr("Information"), tr("Rename name already exists, please rename!"));
        return false;
    }
    return true;
}
