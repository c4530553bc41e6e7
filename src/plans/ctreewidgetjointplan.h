#pragma once
// The splice plans of the project (the splice drawer's "Profiles(PC)"):
// one item per plan, of which only the current wall's are shown. Items
// keep their wall under Qt::UserRole.

#include <QTreeWidget>

class CTreeWidgetJointPlan : public QTreeWidget
{
    Q_OBJECT
public:
    explicit CTreeWidgetJointPlan(QWidget *parent = nullptr);

    // One item per splice plan of the plan registry, then filterByCurrentWall.
    void rebuildItems();
    // Shows the items of the current wall's plans and hides the others.
    void filterByCurrentWall();
    // Asks for a name and stores the current wall's windows as a new plan
    // (the name dialog and the plan store come with the plan tree).
    void saveNewPlan() {}
};
