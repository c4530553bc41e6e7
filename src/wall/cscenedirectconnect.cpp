#include "wall/cscenedirectconnect.h"

#include "wall/citemdirectconnect.h"

CSceneDirectConnect::CSceneDirectConnect(QObject *parent)
    : CArrangeScene(parent)
{
}

CSceneDirectConnect::~CSceneDirectConnect() = default;

void CSceneDirectConnect::clearItems() {}
void CSceneDirectConnect::loadGridFromDB() {}
void CSceneDirectConnect::setAllPowerOn() {}
void CSceneDirectConnect::setAllPowerOff() {}
QList<CItemDirectConnect *> CSceneDirectConnect::markedCells() { return {}; }
void CSceneDirectConnect::sl_mode_AVI() {}
void CSceneDirectConnect::sl_mode_S_VIDEO() {}
void CSceneDirectConnect::sl_mode_YPBPR() {}
void CSceneDirectConnect::sl_mode_VGA() {}
void CSceneDirectConnect::sl_mode_PowerOn() {}
void CSceneDirectConnect::sl_mode_PowerOff() {}
