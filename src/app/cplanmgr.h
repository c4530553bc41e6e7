#pragma once
// The plans in memory: the matrix plans under their items of the matrix-plan
// tree, and one splice-plan manager per wall.
//
// Ownership: the registry owns the matrix plans bound in planByItem and the
// managers in jointPlanMgrByWall; deleteAllMatrixPlans also deletes the
// matrix-plan tree items.

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

class CDlgOpenPjtProgress;
class CPlanJointMgr;
class CPlanMatrix;
class QTreeWidgetItem;

class CPlanMgr : public QObject
{
    Q_OBJECT
public:
    explicit CPlanMgr(QObject *parent = nullptr);

    // The name a wall has in the splice-plan tree until it is renamed.
    static QString defaultWallName(int wall);

    // Null for a null item and for an item without plan.
    CPlanMatrix *getPlanMatrix(QTreeWidgetItem *item) const;
    // Binds plan to item and returns the plan bound before (not deleted).
    // A null argument changes nothing and gives null.
    CPlanMatrix *setPlanMatrix(QTreeWidgetItem *item, CPlanMatrix *plan);
    // Binds target to the plan bound to source (the same plan object); used
    // while the plan tree moves plans between rows.
    void copyPlanMatrix(QTreeWidgetItem *target, QTreeWidgetItem *source);
    // Removes every occurrence of item from planItems.
    void removeMatrixPlanItem(QTreeWidgetItem *item);
    // Deletes the item's plan with its output records, group items and group
    // data; the item stays in planItems and in its tree.
    void deleteMatrixPlan(QTreeWidgetItem *item);
    // Deletes every plan and every item of planItems.
    void deleteAllMatrixPlans();
    // The same, reporting to the dialog's one-item bar: range = number of items
    // and value 0 first, then the number deleted so far after each plan; with
    // no plans range 1 and value 1.
    void deleteAllMatrixPlansWithProgress(CDlgOpenPjtProgress *dialog);
    // Removes the wall's manager and deletes it with its plans.
    void deleteJointPlanMgr(int wall);
    // Removes every non-empty wall name and every wall's manager; the managers
    // are deleted with their plans.
    void clearJointPlans();
    // The same, reporting: range = number of wall names and value 0 first,
    // then 1, 2, ... after each non-empty name.
    void clearJointPlansWithProgress(CDlgOpenPjtProgress *dialog);

    QMap<int, CPlanJointMgr *> jointPlanMgrByWall;       // callers assign a wall's entry
    QMap<QTreeWidgetItem *, CPlanMatrix *> planByItem;
    QList<QTreeWidgetItem *> planItems;                  // in the order of the matrix-plan tree
    QStringList wallNames;                               // one per wall 1 to 5
    QStringList jointPlanNames;                          // every splice plan of every wall

private:
    void deleteAllMatrixPlans(CDlgOpenPjtProgress *dialog);
    void clearJointPlans(CDlgOpenPjtProgress *dialog);
};
