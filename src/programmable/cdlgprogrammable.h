#pragma once
// The operator's programmable buttons: named command buttons on at most ten
// named tabs, stored in the project (table CProgrammable) and shared by every
// user; the logged-in user is recorded as the author of the rows added. A
// press looks up the button's code and sends it once by the send settings,
// with the notice "正在发送..." standing two seconds while the pages are locked.

#include "app/cframelessdialog.h"
#include "programmable/cdlgprogrammable_sender.h"

#include <QModelIndex>
#include <QString>

#include <array>

class CDlgProgrammableAdvancedSetting;
class QLabel;
class QScrollArea;

namespace Ui {
class CDlgProgrammable;
}

class CDlgProgrammable : public CFramelessDialog
{
    Q_OBJECT
public:
    static constexpr int kMaxTabs = 10;
    static constexpr int kNoticeMs = 2000;

    explicit CDlgProgrammable(QWidget *parent = nullptr);
    ~CDlgProgrammable() override;

    // The logged-in user, recorded as the author of the rows added.
    void setCurrentUser(int userId, const QString &userName, const QString &userType);
    int userId() const { return m_nUserId; }
    QString userName() const { return m_strUserName; }
    QString userType() const { return m_strUserType; }

    ProgrammableSendSettings sendSettings() const { return m_sendSettings; }
    CDlgProgrammableAdvancedSetting *advancedSettingDialog() const { return m_pAdvancedSetting; }

    // Every tab and command button again from the project, tabs by name.
    void rebuildTabs();
    void refreshTabChoices();
    void loadButtonTable(int tabPosition);
    // 1: no button has the entered name in the chosen tab (or code anywhere);
    // 2: only the selected table row has it; 0: another button has it;
    // -1: the project could not be read.
    int checkButtonName() const;
    int checkButtonCode() const;

public slots:
    void AddBtn_clicked(QString btnName);
    void button_pressed();

private slots:
    void on_tabWidget_tabCloseRequested(int index);
    void on_btnAddTab_clicked();
    void on_btnSetNull_clicked();
    void on_btnSave_clicked();
    void on_tblButtonMessage_clicked(const QModelIndex &index);
    void on_tabWidget_tabBarDoubleClicked(int index);
    void on_btnDeleteRow_clicked();
    void on_tabWidget_tabBarClicked(int index);
    void on_btnUpdate_clicked();
    void on_btnCancel_clicked();
    void on_btnAdvancedSetting_clicked();

private:
    // Shows a notice in label, waits two seconds with events, empties both
    // notices; false when the dialog went during the wait.
    bool showNotice(QLabel *label, const QString &text);
    bool clearNoticesLater();
    void clearPageButtons(QWidget *page);
    void setPagesEnabled(bool enabled);
    // Makes the first tab showing text current and loads its table.
    void showTabNamed(const QString &text);
    // The texts of the selected table row's cells, false without one.
    bool selectedRow(QString &name, QString &tab) const;
    int checkAgainstSelection(int found, int column, const QString &value, int tabColumn,
                              const QString &tab) const;
    QString today() const;

    int m_nUserId = 0;
    QString m_strUserName;
    QString m_strUserType;
    ProgrammableSendSettings m_sendSettings;
    Ui::CDlgProgrammable *ui;
    CDlgProgrammableAdvancedSetting *m_pAdvancedSetting = nullptr;
    std::array<QScrollArea *, kMaxTabs> m_scrollPages{};
    std::array<QWidget *, kMaxTabs> m_pages{};
};
