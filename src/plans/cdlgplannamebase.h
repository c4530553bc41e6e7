#pragma once
// The two dialogs that name a new plan (matrix plans, splice plans of the
// current wall). Both propose "Profile Name", followed by the number of
// existing plan names that contain it when there are any, and accept only
// after their own checks of the name as typed (no trimming, case-sensitive).
// A refused name leaves the dialog open; Cancel, the close button and Escape
// reject it, and the opener reads planName() only after an accepted exec().

#include "plans/cbasedlgrenameframe.h"

#include <QString>
#include <QStringList>

class CDlgPlanNameBase : public CBaseDlgReNameFrame
{
    Q_OBJECT
public:
    // The name field's text at the last OK.
    QString planName() const { return m_strPlanName; }

    // How many of names contain "Profile Name" (case-sensitive).
    static int countProposalNames(const QStringList &names);

public slots:
    void sl_ok();
    void sl_ok_press();
    void sl_close_press();

protected:
    explicit CDlgPlanNameBase(QWidget *parent);

    // The proposal for count existing names that contain "Profile Name".
    void proposeName(int count);
    // True when OK may accept name; a refusal tells the operator itself.
    virtual bool acceptsName(const QString &name) = 0;

private:
    QString m_strPlanName;
};
