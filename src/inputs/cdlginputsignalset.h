#pragma once
// The character-overlay settings of the inputs.

#include <QDialog>

class CDlgInputSignalSet : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgInputSignalSet(QWidget *parent = nullptr);
};
