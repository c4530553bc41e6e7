#include "plans/cdlgmatrixplanset.h"

#include <QCheckBox>
#include <QVBoxLayout>

CDlgMatrixPlanSet::CDlgMatrixPlanSet(QWidget *parent)
    : QDialog(parent), m_pCheckPreview(new QCheckBox(tr("Matrix plan preview mode"), this))
{
    m_pCheckPreview->setObjectName(QStringLiteral("checkBoxPreview"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pCheckPreview);
    connect(m_pCheckPreview, &QCheckBox::toggled, this, [this] { m_bChanged = true; });
}

void CDlgMatrixPlanSet::setPreviewChecked(bool checked)
{
    m_pCheckPreview->setChecked(checked);
    m_bChanged = false;
}

bool CDlgMatrixPlanSet::isPreviewChecked() const
{
    return m_pCheckPreview->isChecked();
}

void CDlgMatrixPlanSet::applyUserLevel(int level)
{
    const bool allowed = level >= 2;
    m_pCheckPreview->setEnabled(allowed);
    m_pCheckPreview->setText(allowed ? tr("Matrix plan preview mode")
                                     : tr("Matrix plan preview mode(the normal user cannot set)"));
}
