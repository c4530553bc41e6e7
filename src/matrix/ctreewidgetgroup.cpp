#include "matrix/ctreewidgetgroup.h"

CTreeWidgetGroup::CTreeWidgetGroup(QWidget *parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
}
