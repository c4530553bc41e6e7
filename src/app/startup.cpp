/*
 * Allocates each program-wide manager with new and stores it in its global pointer, in a fixed
 * order. Nothing here frees them, so a second call would replace the pointers and leave the first
 * objects allocated.
 */
#include "app/startup.h"

#include "app/cappstatus.h"
#include "app/cdatamatrixoutputmgr.h"
#include "app/cplanmgr.h"
#include "app/cprojectmodified.h"
#include "app/ctreewidgetsignalmgr.h"
#include "app/cusableportmgr.h"
#include "app/globals.h"
#include "matrix/csaveoutputgroup.h"
#include "wall/cdatadirectconnecttotalmgr.h"
#include "wall/citemopenwindowtotalmgr.h"

// Made once per run without a parent; they live until the process ends.
void createGlobalManagers()
{
    g_pPlanMgr = new CPlanMgr;
    g_pTreeWidgetSignalMgr = new CTreeWidgetSignalMgr;
    g_pDataMatrixOutputMgr = new CDataMatrixOutputMgr;
    g_pAppStatus = new CAppStatus;
    g_pDataDirectConnectTotalMgr = new CDataDirectConnectTotalMgr;
    g_pUsablePortMgr = new CUsablePortMgr;
    g_pItemOpenWindowTotalMgr = new CItemOpenWindowTotalMgr;
    g_pProjectModified = new CProjectModified;
    g_pSaveOutputGroup = new CSaveOutputGroup;
}
