/*
 * Removing a plan's windows only clears its stored records; the wall is not used.
 */
#include "app/cplanjointwindows.h"

CPlanJointWindows::CPlanJointWindows(QObject *parent)
    : CItemOpenWindowMgrBase(parent)
{
}

void CPlanJointWindows::removeAllWindows(int)
{
    windows.clear();
}
