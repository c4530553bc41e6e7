#pragma once
// Adds cameras to the camera list of an IP channel: each "Add" puts one more
// camera with the eight values of the form under the receiving item (the
// channel or one of its folders), which then shows expanded. The dialog
// stays open until it is closed; it changes only the tree.

#include "app/cframelessdialog.h"

namespace Ui {
class CDlgAddCamera;
}

class QTreeWidgetItem;

class CDlgAddCamera : public CFramelessDialog
{
    Q_OBJECT
public:
    // The factory value of the default camera password setting.
    static const QString kFactoryDefaultPassword;

    CDlgAddCamera(QTreeWidgetItem *parentItem, QWidget *parent = nullptr);
    ~CDlgAddCamera() override;

private slots:
    void on_btnAdd_clicked();
    void on_btnCloseDialog_clicked();
    void on_btnClose_clicked();

private:
    Ui::CDlgAddCamera *ui;
    QTreeWidgetItem *m_pParentItem;   // not owned
};
