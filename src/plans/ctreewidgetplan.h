#pragma once
// The matrix plans of the project (the matrix drawer's "Profiles(PC)").

#include <QTreeWidget>

class CTreeWidgetPlan : public QTreeWidget
{
    Q_OBJECT
public:
    explicit CTreeWidgetPlan(QWidget *parent = nullptr);

    // Asks for a name and stores the matrix as a new plan (the name dialog
    // and the plan store come with the plan tree).
    void saveNewPlan() {}

    // The tree's current plan item, or null.
    QTreeWidgetItem *getCurrentItem() const;

signals:
    // Centres and highlights a plan item (a poll step names it).
    void si_CenterTreeItem(QTreeWidgetItem *pItem);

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
