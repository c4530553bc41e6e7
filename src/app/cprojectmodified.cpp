/*
 * Six flags record which parts of the project changed; clear resets all six, and any reports
 * whether at least one is set.
 */
#include "app/cprojectmodified.h"

CProjectModified::CProjectModified() { clear(); }

void CProjectModified::clear()
{
    inputsModified = false;
    outputsModified = false;
    wallsModified = false;
    groupsModified = false;
    matrixPlansModified = false;
    jointPlansModified = false;
}

bool CProjectModified::any() const
{
    return inputsModified || outputsModified || wallsModified || groupsModified
        || matrixPlansModified || jointPlansModified;
}
