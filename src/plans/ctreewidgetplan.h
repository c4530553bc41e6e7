#pragma once
// The matrix plans of the project (the matrix drawer's "Profiles(PC)").

#include <QTreeWidget>

class CTreeWidgetPlan : public QTreeWidget
{
    Q_OBJECT
public:
    explicit CTreeWidgetPlan(QWidget *parent = nullptr);
};
