#include "inputs/cdlgipcardsetting.h"

CDlgIpCardSetting::CDlgIpCardSetting(QWidget *parent) : QDialog(parent) {}

void CDlgIpCardSetting::setField(Field field, const QString &text)
{
    if (!text.isEmpty())
        m_fields[size_t(field)] = text;
}

QString CDlgIpCardSetting::fieldText(Field field) const
{
    return field >= 0 && field < FieldCount ? m_fields[size_t(field)] : QString();
}

void CDlgIpCardSetting::setLocalIp(const QString &text) { setField(LocalIp, text); }
void CDlgIpCardSetting::setLocalSubnet(const QString &text) { setField(LocalSubnet, text); }
void CDlgIpCardSetting::setLocalGateway(const QString &text) { setField(LocalGateway, text); }
void CDlgIpCardSetting::setLocalHardwareMac(const QString &text) { setField(LocalHardwareMac, text); }
void CDlgIpCardSetting::setLongDistanceNetIP(const QString &text) { setField(LongDistanceNetIP, text); }
void CDlgIpCardSetting::setLongDistanceNetSubnet(const QString &text) { setField(LongDistanceNetSubnet, text); }
void CDlgIpCardSetting::setLongDistanceNetGateway(const QString &text) { setField(LongDistanceNetGateway, text); }
void CDlgIpCardSetting::setLongDistanceNetGroupIP(const QString &text) { setField(LongDistanceNetGroupIP, text); }
void CDlgIpCardSetting::setLongDistanceNetGroupPort(const QString &text) { setField(LongDistanceNetGroupPort, text); }

void CDlgIpCardSetting::setLongDistanceAutoSearch()
{
    m_bAutoSearch = true;
}

void CDlgIpCardSetting::setLongDistanceProtocol(int protocol)
{
    if (protocol == 0 || protocol == 1)
        m_nProtocol = protocol;
}
