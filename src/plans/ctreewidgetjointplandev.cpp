#include "plans/ctreewidgetjointplandev.h"

CTreeWidgetJointPlanDev::CTreeWidgetJointPlanDev(int wall, QWidget *parent)
    : QTreeWidget(parent), m_nWall(wall)
{
    setHeaderHidden(true);
}
