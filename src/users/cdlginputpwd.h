#pragma once
// Asks for a password.

#include <QDialog>

class CDlgInputPWD : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgInputPWD(QWidget *parent = nullptr);
};
