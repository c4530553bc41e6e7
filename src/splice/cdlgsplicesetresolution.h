#pragma once
// The screen resolution of each wall.

#include <QDialog>

class CDlgSpliceSetResolution : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgSpliceSetResolution(QWidget *parent = nullptr);
};
