/*
 * Constructs a power-grid cell record; its state starts off (2).
 */
#include "app/cdatadirectconnect.h"

CDataDirectConnect::CDataDirectConnect(QObject *parent)
    : QObject(parent)
{
}
