#pragma once
// Which output drives which screen of a wall.

#include <QDialog>

class CDlgScreenGroupSetting : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgScreenGroupSetting(QWidget *parent = nullptr);
};
