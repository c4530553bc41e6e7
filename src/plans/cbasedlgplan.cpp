/*
 * Only gives the dialog its translated window title; it adds no widgets or connections.
 */
#include "plans/cbasedlgplan.h"

CBaseDlgPlan::CBaseDlgPlan(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("AddPlan"));
}
