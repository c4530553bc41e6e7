#include "matrix/cdlgglobalgroupsetting.h"

#include <QCheckBox>
#include <QVBoxLayout>

CDlgGlobalGroupSetting::CDlgGlobalGroupSetting(QWidget *parent)
    : QDialog(parent), m_pCheckGlobal(new QCheckBox(tr("Global group setting mode"), this))
{
    m_pCheckGlobal->setObjectName(QStringLiteral("checkBoxGlobal"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pCheckGlobal);
    connect(m_pCheckGlobal, &QCheckBox::toggled, this, [this] { m_bChanged = true; });
}

void CDlgGlobalGroupSetting::setGlobalUse(bool use)
{
    m_pCheckGlobal->setChecked(use);
    m_bChanged = false;
}

bool CDlgGlobalGroupSetting::isGlobalUse() const
{
    return m_pCheckGlobal->isChecked();
}

void CDlgGlobalGroupSetting::applyUserLevel(int level)
{
    const bool allowed = level >= 2;
    m_pCheckGlobal->setEnabled(allowed);
    m_pCheckGlobal->setText(allowed ? tr("Global group setting mode")
                                    : tr("Global group setting mode(the normal user cannot set)"));
}
