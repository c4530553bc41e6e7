#pragma once
// A plain dialog titled "AddPlan", kept for the plan dialogs' family; nothing
// opens it.

#include <QDialog>

class CBaseDlgPlan : public QDialog
{
    Q_OBJECT
public:
    explicit CBaseDlgPlan(QWidget *parent = nullptr);
};
