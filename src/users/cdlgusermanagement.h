#pragma once
// The user accounts.

#include <QDialog>

class CDlgUserManagement : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgUserManagement(QWidget *parent = nullptr);
};
