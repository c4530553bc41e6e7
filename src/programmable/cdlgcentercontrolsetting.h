#pragma once
// The center-control projects and their import.

#include <QDialog>

class CDlgCenterControlSetting : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgCenterControlSetting(QWidget *parent = nullptr);

    // The project name of the checked row; empty while no row is checked.
    QString getSelectedProjectName() const { return QString(); }
};
