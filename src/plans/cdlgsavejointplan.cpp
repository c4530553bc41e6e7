/*
 * Asks for the name of a new splice plan for the current wall, using the base name dialog's edit,
 * buttons and messages. The constructor sets the title, button text and a 50-character limit, then
 * proposes a name counted from every wall's splice plan names. acceptsName refuses a name that is
 * empty, or comes while the current wall has no name, or already exists in the current wall's own
 * plan list, so the same name stays allowed on another wall.
 */
#include "plans/cdlgsavejointplan.h"

#include "app/cappstatus.h"
#include "app/cplanjointmgr.h"
#include "app/cplanmgr.h"
#include "app/globals.h"
#include "mainwindow/widget.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
namespace cdlgsavejointplan {

constexpr int kMaxNameLength = 50;

int currentWall()
{
    // Without an app status the dialog works on wall 1.
    return g_pAppStatus ? g_pAppStatus->currentWall : 1;
}

QString currentWallName()
{
    return g_pWidget ? g_pWidget->getScreenWallName(currentWall()) : QString();
}

} // namespace cdlgsavejointplan
} // namespace

CDlgSaveJointPlan::CDlgSaveJointPlan(QWidget *parent) : CDlgPlanNameBase(parent)
{
    titleLabel()->setText(tr("Save Profiles "));
    setTitleLabelWidth(100);
    okButton()->setText(tr("YES"));
    nameEdit()->setMaxLength(cdlgsavejointplan::kMaxNameLength);
    // Every wall's names count towards the proposal.
    int count = 0;
    if (!cdlgsavejointplan::currentWallName().isEmpty() && g_pPlanMgr)
        count = countProposalNames(g_pPlanMgr->jointPlanNames);
    proposeName(count);
}

bool CDlgSaveJointPlan::acceptsName(const QString &name)
{
    if (name.isEmpty()) {
        inform(tr("Warning"), tr("Splice plan name cannot be empty！"));
        return false;
    }
    if (cdlgsavejointplan::currentWallName().isEmpty())
        return false;
    // The first plan of a wall finds no list to compare with.
    const CPlanJointMgr *plans = g_pPlanMgr ? g_pPlanMgr->jointPlanMgrByWall.value(cdlgsavejointplan::currentWall()) : nullptr;
    if (plans && plans->names.contains(name)) {
        inform(tr("Information"), tr("The name is a duplication name, please rename!"));
        return false;
    }
    return true;
}
