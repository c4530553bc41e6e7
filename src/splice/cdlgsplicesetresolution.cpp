#include "splice/cdlgsplicesetresolution.h"

CDlgSpliceSetResolution::CDlgSpliceSetResolution(QWidget *parent) : QDialog(parent)
{
    m_resolutions.fill(QStringLiteral("1280*720"));
}

void CDlgSpliceSetResolution::setResolution(int index, int width, int height)
{
    if (index < 0 || index >= kWallCount)
        return;
    m_resolutions[size_t(index)] = QStringLiteral("%1*%2").arg(width).arg(height);
}

QString CDlgSpliceSetResolution::resolution(int index) const
{
    return index >= 0 && index < kWallCount ? m_resolutions[size_t(index)] : QString();
}
