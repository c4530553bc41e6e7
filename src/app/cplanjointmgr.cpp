/*
 * Keeps a wall's splice plans by name in planByName through RecordBinding. The destructor deletes
 * each bound plan once, even a plan bound under several names.
 */
#include "app/cplanjointmgr.h"

#include "app/cplanjoint.h"
#include "app/recordbinding.h"

CPlanJointMgr::CPlanJointMgr(QObject *parent)
    : QObject(parent)
{
}

CPlanJointMgr::~CPlanJointMgr()
{
    RecordBinding::deleteEachOnce(planByName.values());
}

CPlanJoint *CPlanJointMgr::getPlan(const QString &name) const
{
    return RecordBinding::find(planByName, name);
}

CPlanJoint *CPlanJointMgr::setPlan(const QString &name, CPlanJoint *plan)
{
    return RecordBinding::bind(planByName, name, plan);
}

void CPlanJointMgr::removePlan(const QString &name)
{
    if (!name.isEmpty())
        planByName.remove(name);
}

void CPlanJointMgr::deletePlan(const QString &name)
{
    if (name.isEmpty())
        return;
    CPlanJoint *plan = planByName.take(name);
    if (!plan)
        return;
    // A plan bound under a second name must not be found there once deleted.
    for (auto it = planByName.begin(); it != planByName.end();) {
        if (it.value() == plan)
            it = planByName.erase(it);
        else
            ++it;
    }
    plan->removeAllWindows();
    delete plan;
}

void CPlanJointMgr::deleteAllPlans()
{
    // names keeps its entries, so for a name already deleted or never bound, deletePlan stops at
    // take's null.
    const QStringList copy = names;
    for (const QString &name : copy) {
        // Plans bound under names missing from names stay bound here until the manager's
        // destructor.
        if (!name.isEmpty())
            deletePlan(name);
    }
}
