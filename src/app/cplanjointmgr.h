#pragma once
// The splice plans of one wall, by name. The manager owns its plans.

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

class CPlanJoint;

class CPlanJointMgr : public QObject
{
    Q_OBJECT
public:
    explicit CPlanJointMgr(QObject *parent = nullptr);
    // Deletes the plans still bound.
    ~CPlanJointMgr() override;

    // Null for an empty name and for a name without plan.
    CPlanJoint *getPlan(const QString &name) const;
    // Binds plan to name and returns the plan bound before (not deleted); names
    // is not changed. An empty name or a null plan changes nothing and gives null.
    CPlanJoint *setPlan(const QString &name, CPlanJoint *plan);
    // Unbinds name without deleting its plan (a plan that gets a new name).
    void removePlan(const QString &name);
    // Unbinds name, empties the plan's window manager and deletes the plan.
    void deletePlan(const QString &name);
    // deletePlan for every non-empty name of names; names itself stays.
    void deleteAllPlans();

    QMap<QString, CPlanJoint *> planByName;
    QStringList names;   // names appended by the splice-plan tree as it saves plans
};
