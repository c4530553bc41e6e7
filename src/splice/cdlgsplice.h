#pragma once
// Rows, columns and margins of the walls.

#include <QDialog>

class CDlgSplice : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgSplice(QWidget *parent = nullptr);
};
