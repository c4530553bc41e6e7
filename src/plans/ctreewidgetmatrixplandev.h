#pragma once
// The matrix plan slots stored in the device (the matrix drawer's
// "Profiles(Device)").

#include <QTreeWidget>

class CTreeWidgetMatrixPlanDev : public QTreeWidget
{
    Q_OBJECT
public:
    explicit CTreeWidgetMatrixPlanDev(QWidget *parent = nullptr);
};
