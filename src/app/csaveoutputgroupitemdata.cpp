#include "app/csaveoutputgroupitemdata.h"

CSaveOutputGroupItemData::CSaveOutputGroupItemData(QObject *parent)
    : QObject(parent)
{
}
