#pragma once
// Switches the global use of output groups: when it is on, a matrix-plan
// recall keeps the project's groups and lays their colours over the recalled
// outputs; when it is off, the group tree shows the groups saved with the
// plan. A change of the check box is kept at once (the flag and Config.ini),
// except while the first opening sets the box; below user level 2 the box is
// disabled.

#include "app/cframelessdialog.h"

namespace Ui {
class CDlgGlobalGroupSetting;
}

class CDlgGlobalGroupSetting : public CFramelessDialog
{
    Q_OBJECT
public:
    explicit CDlgGlobalGroupSetting(QWidget *parent = nullptr);
    ~CDlgGlobalGroupSetting() override;

    // Sets the check box (a change is kept at once once the dialog has loaded)
    // and ends the loading.
    void setGlobalUse(bool use);
    bool isGlobalUse() const;
    // Below user level 2 (of the main window's user) the box is disabled and
    // the title says so; nothing here enables it again.
    void applyUserLevel();
    void applyUserLevel(int level);

public slots:
    void sl_StartPlanPreview(bool flag);
    void sl_Close();
    void sl_Close_Press();
    void sl_OK();
    void sl_Cancel();

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    void closeKeepingState();

    Ui::CDlgGlobalGroupSetting *ui;
    bool m_bLoading = true;
};

// Keeps the global use of output groups in the application state and in
// Config.ini (MatrixPlanGroup/IsGloabalUse).
void storeGlobalGroupUse(bool use);
