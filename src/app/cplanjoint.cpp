/*
 * Empties a plan's window manager for its wall; the destructor also deletes the manager.
 */
#include "app/cplanjoint.h"

#include "app/citemopenwindowmgrbase.h"

CPlanJoint::CPlanJoint(QObject *parent)
    : QObject(parent)
{
}

CPlanJoint::~CPlanJoint()
{
    if (windows) {
        windows->removeAllWindows(wall);
        delete windows;
    }
}

void CPlanJoint::removeAllWindows()
{
    if (windows)
        windows->removeAllWindows(wall);
}
