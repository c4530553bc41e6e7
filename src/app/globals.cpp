/*
 * Storage for the program-wide globals: the manager pointers start null, the link starts
 * disconnected with card type 0, and send mode starts at 1.
 */
#include "app/globals.h"

QString g_strAppDir;
QString g_strProjectFile;

CAppStatus *g_pAppStatus = nullptr;
CProjectModified *g_pProjectModified = nullptr;
CPlanMgr *g_pPlanMgr = nullptr;
CTreeWidgetSignalMgr *g_pTreeWidgetSignalMgr = nullptr;
CDataMatrixOutputMgr *g_pDataMatrixOutputMgr = nullptr;
CUsablePortMgr *g_pUsablePortMgr = nullptr;

std::atomic<bool> g_bConnected{false};
std::atomic<int> g_nLinkCardType{0};
int g_nSendMode = 1;
