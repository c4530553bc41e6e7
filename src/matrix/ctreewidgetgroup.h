#pragma once
// The output groups (the matrix drawer's "GroupLinkage").

#include <QTreeWidget>

class CTreeWidgetGroup : public QTreeWidget
{
    Q_OBJECT
public:
    explicit CTreeWidgetGroup(QWidget *parent = nullptr);
};
