#pragma once
// Program-wide objects of the application frame, set at start-up.
// (The send facade, the main window and the wall and matrix registries keep
// their global pointers in their own layers.)

#include <QString>

#include <atomic>

class CAppStatus;
class CProjectModified;
class CPlanMgr;
class CTreeWidgetSignalMgr;
class CDataMatrixOutputMgr;
class CUsablePortMgr;

extern QString g_strAppDir;        // program folder, "/" separators, trailing "/"
extern QString g_strProjectFile;   // the current project file

extern CAppStatus *g_pAppStatus;
extern CProjectModified *g_pProjectModified;
extern CPlanMgr *g_pPlanMgr;
extern CTreeWidgetSignalMgr *g_pTreeWidgetSignalMgr;
extern CDataMatrixOutputMgr *g_pDataMatrixOutputMgr;
extern CUsablePortMgr *g_pUsablePortMgr;

// Device link state.
extern std::atomic<bool> g_bConnected;
extern std::atomic<int> g_nLinkCardType;   // 0 unknown, 1 control card, 2 preview card
extern int g_nSendMode;                    // switch send mode 1 to 7
