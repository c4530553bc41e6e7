/*
 * Output-group record whose copy() builds a parentless duplicate field by field, so a plan's group
 * and the store's group change independently.
 */
#include "app/csaveoutputgroupitemdata.h"

CSaveOutputGroupItemData::CSaveOutputGroupItemData(QObject *parent)
    : QObject(parent)
{
}

CSaveOutputGroupItemData *CSaveOutputGroupItemData::copy() const
{
    auto *record = new CSaveOutputGroupItemData;
    record->m_listOutPort = m_listOutPort;
    record->m_colorCurrent = m_colorCurrent;
    record->m_colorPreview = m_colorPreview;
    record->m_strName = m_strName;
    return record;
}
