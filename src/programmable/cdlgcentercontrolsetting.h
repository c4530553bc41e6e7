#pragma once
// The center-control projects of this installation: one row per project with
// a radio button marking the project the simulator starts on, its name and the
// center-control host's IP address and device ID (both editable). Imports a
// simulator project (".KRB") into its own folder below "CenterControl" and
// deletes projects. The main window builds it once; closing only hides it.

#include "app/cframelessdialog.h"

#include <QModelIndex>

class CDataBaseCenterCtrlProperty;
class QButtonGroup;
class QKeyEvent;

namespace Ui {
class CDlgCenterControlSetting;
}

class CDlgCenterControlSetting : public CFramelessDialog
{
    Q_OBJECT
public:
    explicit CDlgCenterControlSetting(QWidget *parent = nullptr);
    ~CDlgCenterControlSetting() override;

    // The name of the first checked row from the top; empty when none is.
    QString getSelectedProjectName() const;

    // Removes folder with everything in it (a link is removed, never
    // followed). False when the folder does not exist or some of it stays.
    static bool deleteDirectory(const QString &folder);

    // Imports the simulator project file at filePath: what the Import button
    // does once the operator has picked the file.
    void importProject(const QString &filePath);

signals:
    void si_DelTabWidgetSeclctRow();

private slots:
    void on_btnImport_clicked();
    void on_btnDeleteRow_clicked();
    void on_btnOK_clicked();
    void on_tblCenterControl_clicked(const QModelIndex &index);
    void on_tblCenterControl_doubleClicked(const QModelIndex &index);
    void on_tblCenterControl_cellChanged(int row, int column);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    enum Column { ColStatus = 0, ColName, ColHostIP, ColDeviceID };

    void appendRow(const QString &name, const QString &hostIP, const QString &deviceID,
                   Qt::ItemFlags nameFlags);
    void showMessage(const QString &title, const QString &text);
    // True when the registry is open; otherwise tells the operator why it is
    // not, so nothing the dialog does fails without a word.
    bool registryUsable();
    void delayMsec();

    Ui::CDlgCenterControlSetting *ui;
    CDataBaseCenterCtrlProperty *m_pRegistry = nullptr;
    QButtonGroup *m_pStatusGroup = nullptr;
    int m_nCurrentRow = -1; // no row clicked yet
    bool m_bEditing = false;
};
