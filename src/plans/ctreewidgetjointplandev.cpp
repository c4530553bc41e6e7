#include "plans/ctreewidgetjointplandev.h"

CTreeWidgetJointPlanDev::CTreeWidgetJointPlanDev(int wall, QWidget *parent)
    : QTreeWidget(parent), m_nWall(wall)
{
    setHeaderHidden(true);
}

void CTreeWidgetJointPlanDev::updateSaveStatus(const QStringList &slotTexts)
{
    for (const QString &entry : slotTexts) {
        QTreeWidgetItem *item = topLevelItem(entry.toInt());
        if (item)
            item->setData(0, kSavedRole, !entry.isEmpty());
    }
}
