#pragma once
// The matrix plans of the project (the matrix drawer's "Profiles(PC)").

#include "app/cplanmatrix.h"
#include "plans/cplanmatrixtable.h"

#include <QString>
#include <QTreeWidget>

class CDataMatrixOutput;
class CDlgOpenPjtProgress;
class QSqlQuery;

class CTreeWidgetPlan : public QTreeWidget
{
    Q_OBJECT
public:
    explicit CTreeWidgetPlan(QWidget *parent = nullptr);

    // The tree's current plan item, or null.
    QTreeWidgetItem *getCurrentItem() const;

    // ---- The plans in the project file (ctreewidgetplan_store.cpp) -----------
    // The plans leave the registry with the tree's items.
    ~CTreeWidgetPlan() override;

    // Stores the plan of the last item named name as new rows: outputs, name
    // row (description, selection and cycle time left to their defaults) and
    // groups, all or nothing. False when no item of that name has a plan or
    // a row was not written (nothing of the plan stays then).
    bool writeNewPlanToDB(const QString &name);
    // Stores the camera address each IP input shows now under the plan name,
    // one row per IP input (also with no address), all or nothing.
    bool saveCameraAddresses(const QString &name);
    // One item and plan per stored name row, through query of an open
    // project; false (nothing changed) when the name table cannot be read.
    bool loadPlans(QSqlQuery &query);
    // Project open: the plans of the file at path.
    bool loadFromDB(const QString &path);
    // Project open: every plan and item goes, reported to dialog; nothing
    // happens without a dialog.
    void clearPlans(CDlgOpenPjtProgress *dialog);
    void deleteAllPlans();
    // Project save: empties the name table, or writes a name row per plan in
    // tree order; rewriteNamesInDB does both in one transaction.
    bool deleteAllFromDB();
    bool saveAllToDB();
    bool rewriteNamesInDB();

    // ---- Editing, copy and paste (ctreewidgetplan_edit.cpp) ---------------
    // The drawer's "Save": asks for a name and stores the matrix as a new plan.
    void saveNewPlan();
    // A new item and plan from the live matrix and the global output groups.
    bool createPlanFromMatrix(const QString &name);
    // The copy buffer takes a deep copy of the item's plan; false without plan.
    bool copyPlan(QTreeWidgetItem *item);
    // A new plan from the copy buffer under a free "Copy by ..." name, stored.
    bool pastePlan();
    bool addPlanFromCopyBuffer(const QString &name);

public slots:
    void sl_ReName();
    void sl_SaveProject();
    void sl_DelProject();
    void sl_Copy();
    void sl_Past();

signals:
    // Centres and highlights a plan item (a poll step names it).
    void si_CenterTreeItem(QTreeWidgetItem *pItem);

private:
    // ---- Store helpers (ctreewidgetplan_store.cpp) ----
    void loadPlansOfCurrentProject();
    // The last item of the registry named name, or null.
    static QTreeWidgetItem *lastItemNamed(const QString &name);
    // A new top-level item named name in the colour of the plan preview mode.
    QTreeWidgetItem *newPlanItem(const QString &name);
    // The rows a plan is stored as: its outputs in port-list order (ports
    // above 0 with a record), its groups in key order (keys with a record).
    static QVector<COutMatrixTable::Row> outputRowsOf(const CPlanMatrix &plan);
    static QList<CGroupTableRow> groupRowsOf(const CPlanMatrix &plan);
    // A row per IP input of the input tree with the address of its camera.
    static QList<CPlanCameraRow> cameraRows();
    // The new plan's rows (and, with cameras, its camera rows) in one transaction.
    bool writePlanRows(const QString &name, bool withCameras);

    // ---- Edit helpers (ctreewidgetplan_edit.cpp) ----
    // True (after telling the operator) while a poll runs.
    bool refusedWhilePolling();
    void tell(const QString &title, const QString &text);

    CPlanMatrix m_copyBuffer;     // not bound to any item
    QString m_strCopiedName;
};
