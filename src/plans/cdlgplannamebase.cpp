/*
 * Sets up the shared plan-naming frame with its prompt, default proposal and button wiring, and
 * leaves the name check to acceptsName in each subclass. OK stores the field text before asking,
 * so planName() holds the last attempt even when it is refused. Cancel closes the dialog, which
 * rejects the exec.
 */
#include "plans/cdlgplannamebase.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
namespace cdlgplannamebase {

const char kProposalText[] = "Profile Name";

} // namespace cdlgplannamebase
} // namespace

CDlgPlanNameBase::CDlgPlanNameBase(QWidget *parent) : CBaseDlgReNameFrame(parent)
{
    setStyleSheet(QStringLiteral("color: rgb(3, 67, 115);"));
    setArialTexts();
    promptLabel()->setText(tr("Profile Name:"));
    nameEdit()->setText(tr("Profile Name"));
    cancelButton()->setText(tr("Cancel"));

    connect(okButton(), &QPushButton::clicked, this, &CDlgPlanNameBase::sl_ok);
    connect(cancelButton(), &QPushButton::clicked, this, &QWidget::close);
    connect(okButton(), &QPushButton::pressed, this, &CDlgPlanNameBase::sl_ok_press);
    connect(cancelButton(), &QPushButton::pressed, this, &CDlgPlanNameBase::sl_close_press);
    connect(closeButton(), &QPushButton::pressed, this, &CDlgPlanNameBase::sl_close_press);
}

int CDlgPlanNameBase::countProposalNames(const QStringList &names)
{
    int count = 0;
    for (const QString &name : names) {
        // Example: "Profile Name", "Profile Name 2" and "Plan A" count as 2, so the proposal
        // becomes "Profile Name 2", which is already taken.
        if (name.contains(QLatin1String(cdlgplannamebase::kProposalText)))
            ++count;
    }
    return count;
}

// The count is not the next free number: the proposal may well be taken,
// and OK then says so.
void CDlgPlanNameBase::proposeName(int count)
{
    // A count of 0 keeps the plain "Profile Name" that the constructor set.
    if (count > 0)
        nameEdit()->setText(tr("Profile Name %1").arg(count));
    adjustSize();
}

void CDlgPlanNameBase::sl_ok()
{
    m_strPlanName = nameEdit()->text();
    if (acceptsName(m_strPlanName))
        accept();
}

void CDlgPlanNameBase::sl_ok_press()
{
    stopDrag();
}

void CDlgPlanNameBase::sl_close_press()
{
    stopDrag();
}
