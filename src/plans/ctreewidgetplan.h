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
};
