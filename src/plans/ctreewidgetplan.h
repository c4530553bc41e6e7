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

    // ---- The widget: menu, keys, recall, reordering, preview mode
    // (ctreewidgetplan_view.cpp) ----------------------------------------
    // One item per plan, in the plan registry's order. The plan operations
    // (menu, Delete, Ctrl+C, Ctrl+V, F2), the recall by double click and the
    // reordering by drag and drop are for users of level 2 and above who
    // hold the matrix-plan right.
public:
    // Every plan item in the text colour of the plan preview mode (blue on,
    // black off), the poll's colours included.
    void refreshPlanColours();
    // During a poll the operator picked the plan picked in the poll table:
    // it turns red and is centred; previous, unless it is the plan the poll
    // showed last, takes the preview mode's colour again.
    void markNextPolledPlan(const QString &previous, const QString &picked);

signals:
    // Asks for the deletion of the current plan.
    void si_DelTreeWidgetSeclctItem();

public slots:
    // Switches the plan preview mode and remembers it in Config.ini.
    void sl_PlanPreview(bool flag);
    // Scrolls a non-null item of this tree to the centre.
    void sl_CenterTreeItem(QTreeWidgetItem *pItem);

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    QMimeData *mimeData(const QList<QTreeWidgetItem *> items) const override;

private:
    void initTree();
    // User level 2 or more and the matrix-plan right.
    static bool mayEditPlans();
    // Moves the current plan's name and plan to target's row, shifting the
    // plans in between by one row; the items stay where they are.
    void movePlanTo(QTreeWidgetItem *target);
    // ---- end of the widget's block ------------------------------------
};
