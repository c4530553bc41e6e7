#include "app/cplanjointmgr.h"

#include "app/cplanjoint.h"

#include <QSet>

CPlanJointMgr::CPlanJointMgr(QObject *parent)
    : QObject(parent)
{
}

CPlanJointMgr::~CPlanJointMgr()
{
    const QList<CPlanJoint *> plans = planByName.values();
    const QSet<CPlanJoint *> owned(plans.cbegin(), plans.cend());
    qDeleteAll(owned);
}

CPlanJoint *CPlanJointMgr::getPlan(const QString &name) const
{
    if (name.isEmpty())
        return nullptr;
    return planByName.value(name, nullptr);
}

CPlanJoint *CPlanJointMgr::setPlan(const QString &name, CPlanJoint *plan)
{
    if (name.isEmpty() || !plan)
        return nullptr;
    CPlanJoint *previous = planByName.value(name, nullptr);
    planByName.insert(name, plan);
    return previous;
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
    const QStringList copy = names;
    for (const QString &name : copy) {
        if (!name.isEmpty())
            deletePlan(name);
    }
}
