#pragma once
// The splice plan slots one wall has stored in the device.

#include <QTreeWidget>

class CTreeWidgetJointPlanDev : public QTreeWidget
{
    Q_OBJECT
public:
    explicit CTreeWidgetJointPlanDev(int wall, QWidget *parent = nullptr);
    int wall() const { return m_nWall; }

private:
    int m_nWall;
};
