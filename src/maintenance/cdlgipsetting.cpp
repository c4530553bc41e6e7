#include "maintenance/cdlgipsetting.h"

CDlgIPSetting::CDlgIPSetting(QWidget *parent) : QDialog(parent) {}

void CDlgIPSetting::setField(bool preview, Field field, const QString &text)
{
    (preview ? m_preview : m_control)[size_t(field)] = text;
}

QString CDlgIPSetting::fieldText(bool preview, Field field) const
{
    if (field < 0 || field >= FieldCount)
        return QString();
    return (preview ? m_preview : m_control)[size_t(field)];
}

void CDlgIPSetting::setNetPort(bool preview, const QString &text)
{
    setField(preview, Port, text);
    if (preview)
        m_nPreviewPort = text.trimmed().toInt();
}

void CDlgIPSetting::setNetIP(bool preview, const QString &text) { setField(preview, IP, text); }
void CDlgIPSetting::setNetSubnet(bool preview, const QString &text) { setField(preview, Subnet, text); }
void CDlgIPSetting::setNetGateway(bool preview, const QString &text) { setField(preview, Gateway, text); }
void CDlgIPSetting::setNetHardware(bool preview, const QString &text) { setField(preview, Hardware, text); }

void CDlgIPSetting::setPreviewCardEnabled(bool enabled)
{
    m_bPreviewEnabled = enabled;
}
