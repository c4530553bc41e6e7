#pragma once
// The splice plans of the project (the splice drawer's "Profiles(PC)"): one
// item per plan and wall, of which only the current wall's are shown. Items
// keep their wall under Qt::UserRole. A plan is named by its name together
// with its wall; the same name may stand on several walls.
//
// The tree owns the splice plans of the plan registry: it loads them at
// start-up and on project open, captures new plans from the current wall and
// keeps their rows in the project file (ctreewidgetjointplan_store.cpp).

#include <QString>
#include <QTreeWidget>

class CDlgOpenPjtProgress;
class CPlanJoint;
class CPlanJointMgr;
class QSqlQuery;

class CTreeWidgetJointPlan : public QTreeWidget
{
    Q_OBJECT
public:
    // The drag format of the reorder; no other widget takes it.
    static const char *const kNameFormat;

    // Loads the splice plans of the current project file into the registry;
    // the items come with rebuildItems.
    explicit CTreeWidgetJointPlan(QWidget *parent = nullptr);

    // ---- The widget (ctreewidgetjointplan_view.cpp) --------------------------
    // One item per plan of each wall (walls 1 to 5, each wall's plans in its
    // order), then filterByCurrentWall.
    void rebuildItems();
    // Shows the items of the current wall's plans and hides the others.
    void filterByCurrentWall();
    QTreeWidgetItem *getCurrentItem() const;
    // Every item back to black text of normal weight, then the current wall's
    // item of that name (or, without one, the first item of that name).
    QTreeWidgetItem *findPlanItem(const QString &name);
    // Asks for a name and stores the current wall as a new plan, in memory
    // and in the project file (one transaction). A user below level 2 or
    // without the splice-plan right is told that he may not.
    void saveNewPlan();
    // True for a user of level 2 or more with the splice-plan right: the
    // gate of saving, overwriting, renaming, deleting, exporting and recalling.
    bool mayEditPlans() const;

    // ---- Editing (ctreewidgetjointplan_edit.cpp) --------------------------------
    // Gives the wall's name rows the wall's new display name.
    void renameWall(int wall, const QString &name);

    QString exportPath;   // the last export's file; for this run only

    // ---- The store (ctreewidgetjointplan_store.cpp) ---------------------------
    // The start-up load: the plan columns brought up to date, then
    // loadFromQuery on the current project file. Writes no row.
    void setupTree();
    // Reads the plans of walls 1 to 5 into the registry (names, header rows,
    // window rows). True.
    bool loadFromQuery(QSqlQuery &query);
    // Project open, before the new file is read: the registry's splice plans
    // and every item go. Nothing without a dialog.
    void clearPlans(CDlgOpenPjtProgress *progress);
    // Project open: the plans of the file at path, reported on the dialog's
    // one-item bar (range 10). Name rows that carry no wall (a project of an
    // earlier version) put every plan on all five walls and mark the splice
    // plans changed. False without a dialog; the file is only read.
    bool loadFromDB(const QString &path, CDlgOpenPjtProgress *progress);
    // Deletes every name row (one transaction). The window rows stay.
    bool deleteAllFromDB();
    // The splice-plan step of a project save: the name rows replaced by the
    // registry's plans, wall by wall in each wall's order, in one transaction.
    // False (the file keeps its previous rows) when a statement fails.
    bool saveAllToDB();
    // The current wall's plans, or null.
    CPlanJointMgr *currentWallPlans() const;
    // Captures the current wall as the plan name: a new item, the wall's
    // plans (made when missing), the plan with copies of the wall's windows.
    // False for an empty name or a wall without window manager.
    bool buildNewPlan(const QString &name);
    // The rows of the current wall's plan name: its header row, one row per
    // window and its name row. False when the plan is missing or a statement
    // fails; the caller owns the transaction.
    bool writeNewPlanRows(QSqlQuery &query, const QString &name);
    // Captures the current wall again for the item's existing plan name;
    // the name goes to the end of the wall's order (the item keeps its place).
    bool rebuildPlan(QTreeWidgetItem *item);
    // As writeNewPlanRows for the item's plan, without the name row.
    bool writePlanRows(QSqlQuery &query, QTreeWidgetItem *item);

signals:
    void si_DelTreeWidgetSeclctItem();

public slots:
    // Renames the current item's plan of the current wall.
    void sl_ReName();
    // Overwrites the current item's plan with the current wall.
    void sl_SaveProject();
    // Deletes the current item's plan.
    void sl_DelProject();
    // Appends the current plan's instructions to a file the operator picks.
    void sl_ExportPlanOrder();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    QMimeData *mimeData(const QList<QTreeWidgetItem *> items) const override;

private:
    // The reorder of a drop: the current item's plan takes target's place in
    // the current wall's order.
    void reorderOnto(QTreeWidgetItem *target);
    // The current wall's items, in tree order.
    QList<QTreeWidgetItem *> currentWallItems() const;
    // The wall's item of name, or null.
    QTreeWidgetItem *wallItem(int wall, const QString &name) const;
    // A message box of kind Information (Yes only).
    void tell(const QString &title, const QString &text);
    // Overwrite: the rows of the plan replaced by those of plan in one
    // transaction; on a failure the code of the failing step, else empty.
    QString replacePlanRows(const QString &name, int wall, const CPlanJoint *plan);

    // A new top-level item of the wall's plan name.
    QTreeWidgetItem *newPlanItem(const QString &name, int wall);
    // A new plan holding the current wall's geometry and copies of its
    // windows, in no registry; null when the wall has no window manager.
    CPlanJoint *captureCurrentWall() const;
    // Binds plan to name in plans (the plan bound before is deleted) and
    // puts the name at the end of the wall's order.
    void putPlan(CPlanJointMgr *plans, const QString &name, CPlanJoint *plan);
    // The plan's header row and one row per window copy; false when a
    // statement fails or the plan has no window manager.
    static bool insertPlanRows(QSqlQuery &query, const QString &name, const CPlanJoint &plan);
};
