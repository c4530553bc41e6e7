#pragma once
// What the poll dialog keeps in the project file: whether a plan takes part
// in polling, its description and (matrix plans) its cycle time, in the name
// tables CPlanOutMatrixName and CPlanJointName. Every write is one
// transaction of fixed statements with bound values; a value reaches every
// row of that plan name (of that wall, for splice plans).

#include <QList>
#include <QString>

struct CPollMatrixRow
{
    QString name;
    bool selected = false;
    int delayTime = 5;   // seconds
};

namespace CPollTableStore {

// cpomn_PlanSelect of the matrix plan name.
bool storeMatrixSelection(const QString &projectFile, const QString &name, bool selected);
// cpomn_PlanSelect of every matrix plan.
bool storeAllMatrixSelections(const QString &projectFile, bool selected);
// cpomn_PlanSelect and cpomn_PlanDelayTime of each row's plan, all or nothing.
bool storeMatrixRows(const QString &projectFile, const QList<CPollMatrixRow> &rows);
// cpomn_PlanDescribe of the matrix plan name.
bool storeMatrixDescription(const QString &projectFile, const QString &name, const QString &text);

// cpjn_PlanSelect of the splice plan name on wall (cpjn_SceneIndex).
bool storeJointSelection(const QString &projectFile, int wall, const QString &name, bool selected);
// cpjn_PlanDescribe of the splice plan name on wall (cpjn_SceneIndex).
bool storeJointDescription(const QString &projectFile, int wall, const QString &name,
                           const QString &text);

} // namespace CPollTableStore
