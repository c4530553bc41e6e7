#pragma once
// Switches the matrix plan preview mode with one check box. The main window
// builds the one instance and opens it from its plan-setting button: it sets
// the box from the mode, restricts it for the user, runs it modally and
// stores the mode in Config.ini afterwards. Ticking the box changes the mode
// at once; the main window's label and the plan tree's colours follow when
// a button closes the dialog (Escape leaves them as they were). Both
// buttons keep the box's state: there is no cancel.

#include "plans/cbasedlgrenameframe.h"

class QCheckBox;
class QGroupBox;

class CDlgMatrixPlanSet : public CBaseDlgReNameFrame
{
    Q_OBJECT
public:
    explicit CDlgMatrixPlanSet(QWidget *parent = nullptr);

    // Sets the box; a toggle before the first call is not taken as the
    // operator's choice.
    void setPreviewChecked(bool checked);
    // Users below level 2 and users of the type "User" cannot change the mode.
    void applyUserLevel();

public slots:
    void sl_StartPlanPreview(bool on);
    void sl_Close();
    void sl_Close_Press();
    void sl_OK();
    void sl_Cancel();

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    // The mode from the box, the label and the tree's colours, then close.
    void finish();

    QCheckBox *m_pCheckPreview;
    QGroupBox *m_pGroupBox;
    bool m_bPreparing = true;
};
