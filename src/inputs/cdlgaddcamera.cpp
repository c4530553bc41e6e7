/*
 * Fills a form for one camera and adds it as a tagged child item under the tree item given at
 * construction. The password field starts from the configured default password. Each Add press
 * creates a new child from the current field values, and both close buttons only close the dialog.
 */
#include "inputs/cdlgaddcamera.h"

#include "app/configkeys.h"
#include "inputs/cameralistitems.h"
#include "ui_cdlgaddcamera.h"

#include <QTreeWidgetItem>

const QString CDlgAddCamera::kFactoryDefaultPassword = QStringLiteral("vexol");

CDlgAddCamera::CDlgAddCamera(QTreeWidgetItem *parentItem, QWidget *parent)
    : CFramelessDialog(parent), ui(new Ui::CDlgAddCamera), m_pParentItem(parentItem)
{
    ui->setupUi(this);
    applyFramelessWindow(windowFlags());
    applyDialogLook(ui->widget, ui->frame, nullptr);
    applyCloseButtonLook(ui->btnCloseDialog);
    applyButtonLook({ui->btnAdd, ui->btnClose});
    ui->widget->setStyleSheet(ui->widget->styleSheet() + QStringLiteral("QLabel{color: rgb(3, 67, 115);}"));
    // Reads the stored default password and falls back to kFactoryDefaultPassword when Config
    // holds no value for the key.
    ui->lineEditPassword->setText(
        openConfig()->value(ConfigKey::CameraDefaultPassword, kFactoryDefaultPassword).toString());
}

CDlgAddCamera::~CDlgAddCamera()
{
    delete ui;
}

void CDlgAddCamera::on_btnAdd_clicked()
{
    const QString name = ui->lineEditName->text();
    // A camera needs a name and a place to go; without either, pressing Add does nothing.
    if (name.isEmpty() || !m_pParentItem)
        return;
    QTreeWidgetItem *camera = CameraListItems::createChild(m_pParentItem, CameraListItems::kCameraTag);
    CameraListItems::setCamera(camera, {name, ui->lineEditIP->text(), ui->lineEditUserName->text(),
                                        ui->lineEditPassword->text(), ui->lineEditMask->text(),
                                        ui->lineEditGateway->text(), ui->lineEditMultiIP->text(),
                                        ui->lineEditMultiPort->text()});
    // Expanding applies only to an item that is already placed in a tree, so the new camera
    // becomes visible.
    if (m_pParentItem->treeWidget() && !m_pParentItem->isExpanded())
        m_pParentItem->setExpanded(true);
}

void CDlgAddCamera::on_btnCloseDialog_clicked()
{
    close();
}

void CDlgAddCamera::on_btnClose_clicked()
{
    close();
}
