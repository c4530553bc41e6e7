// The ribbon's tool and settings buttons: each prepares one of the dialogs
// the window owns and shows it, either modal without waiting (the dialog
// goes on in its own slots) or with its own event loop; a few start outside
// tools, switch the preview outputs, open the plan poll, fold the preview
// area or store a setting. Also the Save buttons of the plan drawers and the
// title bar's minimise and maximise buttons.

#include "mainwindow/widget.h"

#include "ui_widget.h"

#include "app/cappstatus.h"
#include "app/cdlginputormessage.h"
#include "app/configkeys.h"
#include "app/globals.h"
#include "app/projecttransaction.h"
#include "inputs/cdlginputsignalset.h"
#include "link/cbasehost.h"
#include "link/cdlgcommunicate.h"
#include "link/cserialclient.h"
#include "link/ctcpedidserver.h"
#include "maintenance/cdlgfirmwareupgrade.h"
#include "maintenance/cdlgipsetting.h"
#include "mainwindow/caboutdialog.h"
#include "mainwindow/cplandrawers.h"
#include "matrix/cdlgglobalgroupsetting.h"
#include "matrix/cmainview.h"
#include "matrix/cscenematrix.h"
#include "plans/cdlgmatrixplanset.h"
#include "plans/cdlgpoll.h"
#include "plans/ctreewidgetjointplan.h"
#include "plans/ctreewidgetplan.h"
#include "programmable/cdlgprogrammable.h"
#include "splice/cdlgscreengroupsetting.h"
#include "splice/cdlgsplice.h"
#include "splice/cdlgsplicecaptionsetting.h"
#include "splice/cdlgsplicesetresolution.h"
#include "users/cdlgusermanagement.h"
#include "wall/carrangeview.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QSqlQuery>
#include <QVariant>

namespace {
namespace widget_actions {

// The pause after each network query, so the device answers them one by one.
constexpr int kNetQueryPauseMs = 20;

void modalShow(QDialog *dialog)
{
    dialog->setModal(true);
    dialog->show();
}

void tell(QWidget *parent, const QString &title, const QString &text)
{
    CDlgInputOrMessage box(CDlgInputOrMessage::Information, title, text, QString(), parent);
    box.exec();
}

bool serialLinkOpen()
{
    return g_pBaseHost && g_pBaseHost->m_pSerialClient && g_pBaseHost->m_pSerialClient->isOpen();
}

// The maximise button shows the image of what a press does: "max" while the
// window is normal, "restore" while it is maximised.
QString titleButtonStyle(const char *image)
{
    return QStringLiteral("QPushButton {border-image: url(:/images/window/window-%1.png);}"
                          "QPushButton:hover {border-image: url(:/images/window/window-%1-hover.png);}"
                          "QPushButton:pressed {border-image: url(:/images/window/window-%1-press.png);}")
        .arg(QLatin1String(image));
}

// The network queries the IP-setting dialog is filled from: the preview
// card's port, address, mask, gateway and MAC, then the control card's.
using NetQuery = void (CBaseHost::*)();
const NetQuery kNetQueries[] = {
    &CBaseHost::sendQueryHSNetPort,    &CBaseHost::sendQueryHSNetIP,
    &CBaseHost::sendQueryHSNetSubnet,  &CBaseHost::sendQueryHSNetGateway,
    &CBaseHost::sendQueryHSNetHardwareMac,
    &CBaseHost::sendQueryNetPort,      &CBaseHost::sendQueryNetIP,
    &CBaseHost::sendQueryNetSubnet,    &CBaseHost::sendQueryNetGateway,
    &CBaseHost::sendQueryNetHardwareMac,
};

} // namespace widget_actions
} // namespace

void Widget::connectRibbonActions()
{
    connect(ui->screenJointResolution, &QAbstractButton::clicked, this, &Widget::sl_SetJointResolution);
    connect(ui->previewSwitchButton, &QAbstractButton::clicked, this, &Widget::sl_PreviewSwitch);
    connect(m_pPlanDrawers->saveMatrixPlanButton(), &QPushButton::clicked, this, &Widget::sl_SaveMatrixPlan);
    connect(m_pPlanDrawers->saveJointPlanButton(), &QPushButton::clicked, this, &Widget::sl_SaveJointPlan);
}

// ---- Settings dialogs ----------------------------------------------------------

void Widget::on_aboutButton_clicked()
{
    widget_actions::modalShow(m_pAboutDialog);
}

void Widget::on_spliceButton_clicked()
{
    if (g_pBaseHost)
        g_pBaseHost->sendQueryHSResolution();
    showWallView();
    setScaleSliderValue(ui->JointView->currentZoom());
    m_pDlgSplice->exec();
}

void Widget::on_userManagerButton_clicked()
{
    m_pDlgUserManagement->setCurrentUser(m_strUserName, m_strUserType);
    m_pDlgUserManagement->getUserMessage();
    widget_actions::modalShow(m_pDlgUserManagement);
}

void Widget::on_programableButton_clicked()
{
    m_pDlgProgrammable->setCurrentUser(m_nUserId, m_strUserName, m_strUserType);
    widget_actions::modalShow(m_pDlgProgrammable);
}

void Widget::on_screenGroupButton_clicked()
{
    widget_actions::modalShow(m_pDlgScreenGroupSetting);
}

void Widget::on_globalGroupSetting_clicked()
{
    m_pDlgGlobalGroupSetting->setGlobalUse(g_pAppStatus && g_pAppStatus->globalGroupUse);
    m_pDlgGlobalGroupSetting->applyUserLevel(getUserLevel());
    m_pDlgGlobalGroupSetting->exec();
}

void Widget::sl_SetJointResolution()
{
    // Each opening starts from the walls' resolutions, on the current wall's tab.
    m_pDlgSpliceSetResolution->initSliderValues();
    m_pDlgSpliceSetResolution->initWallTabs();
    widget_actions::modalShow(m_pDlgSpliceSetResolution);
}

void Widget::on_InputCharSettingButton_clicked()
{
    // The project's row first, then the device's values as they answer.
    m_pDlgInputSignalSet->loadFromDB();
    m_pDlgInputSignalSet->queryDeviceSettings();
    m_pDlgInputSignalSet->exec();
}

void Widget::on_btnSpliceCaption_clicked()
{
    m_pDlgSpliceCaptionSetting->exec();
}

// The dialog sets the preview flag itself; whichever button closed it, the
// flag is remembered for the next start.
void Widget::on_planSettingButton_clicked()
{
    m_pDlgMatrixPlanSet->setPreviewChecked(g_pAppStatus && g_pAppStatus->planPreviewMode);
    m_pDlgMatrixPlanSet->applyUserLevel();
    m_pDlgMatrixPlanSet->exec();
    const auto ini = openConfig();
    ini->setValue(ConfigKey::MatrixPlanMode, g_pAppStatus && g_pAppStatus->planPreviewMode);
    ini->sync();
}

// ---- Device tools --------------------------------------------------------------------

// The upgrade talks to the device over the serial port itself: once its
// dialog is up the link is dropped and its port handed to the dialog, and
// closing the dialog (which releases the port) connects the link again.
void Widget::on_firmwareUpgradeButton_clicked()
{
    if (!widget_actions::serialLinkOpen()) {
        widget_actions::tell(this, tr("Information"),
             tr("Please use the serial port connection and ensure the serial connection is normal, "
                "then you can start to update firmware!"));
        return;
    }
    if (!m_pDlgFirmwareUpgrade) {
        m_pDlgFirmwareUpgrade = new CDlgFirmwareUpgrade(this);
        // Queued: the dialog has finished closing before the link opens the port.
        connect(m_pDlgFirmwareUpgrade, &CDlgFirmwareUpgrade::si_reconnectDevice, m_pDlgCommunicate,
                &CDlgCommunicate::connectDevice, Qt::QueuedConnection);
    }
    const QString linkPort = g_pBaseHost->m_pSerialClient->portName;
    widget_actions::modalShow(m_pDlgFirmwareUpgrade);
    m_pDlgCommunicate->disconnectDevice();
    m_pDlgFirmwareUpgrade->setPortName(linkPort);
}

void Widget::on_ipSettingButton_clicked()
{
    if (!g_bConnected) {
        widget_actions::tell(this, tr("Information"),
             tr("No connection to the host devices, to IP Settings!Please connect host devices."));
        return;
    }
    for (const widget_actions::NetQuery query : widget_actions::kNetQueries) {
        if (g_pBaseHost)
            (g_pBaseHost->*query)();
        delayMsec(widget_actions::kNetQueryPauseMs);
    }
    widget_actions::modalShow(m_pDlgIPSetting);
}

// The EDID tool reaches the device through the relay server, which passes
// its bytes on to the serial port. The relay listens only for a tool that
// runs: it listens before the tool starts, so the tool's first connect finds
// it, and stops again when the tool is missing or cannot be started, or once
// the tool has ended (a tool of an earlier start that still runs or is
// still connected keeps it until it leaves). A relay that cannot listen
// (another program holds the port) starts no tool.
void Widget::on_edidButton_clicked()
{
    if (!widget_actions::serialLinkOpen()) {
        widget_actions::tell(this, tr("Information"),
             tr("Please use the serial port connection and ensure the serial connection is normal, "
                "and then start the EDID tool!"));
        return;
    }
    const QString folder = g_strAppDir + QStringLiteral("EDID/");
    const QString program = folder + QStringLiteral("EDID.exe");
    if (!QFileInfo(program).isFile()) {
        m_pTcpEDIDServer->stopListen();
        widget_actions::tell(this, tr("Error"),
             tr("The EDID tool %1 cannot be found.").arg(QDir::toNativeSeparators(program)));
        return;
    }
    m_pTcpEDIDServer->startListen();
    if (!m_pTcpEDIDServer->isListening()) {
        // Another program holds the port: the tool would talk to it, not to the device.
        widget_actions::tell(this, tr("Error"),
             tr("The EDID tool %1 is not started: the relay cannot listen on port %2 (%3).")
                 .arg(QDir::toNativeSeparators(program))
                 .arg(m_pTcpEDIDServer->port())
                 .arg(m_pTcpEDIDServer->errorString()));
        return;
    }
    qint64 pid = 0;
    if (!QProcess::startDetached(program, QStringList(), folder, &pid)) {
        m_pTcpEDIDServer->stopListen();
        widget_actions::tell(this, tr("Error"),
             tr("The EDID tool %1 cannot be started.").arg(QDir::toNativeSeparators(program)));
        return;
    }
    m_pTcpEDIDServer->watchTool(pid);
}

// ---- Matrix and plans ------------------------------------------------------------------

void Widget::sl_PreviewSwitch()
{
    if (!g_pAppStatus || !g_pAppStatus->planPreviewMode) {
        widget_actions::tell(this, tr("Information"), tr("Please check the preview mode on!"));
        return;
    }
    if (CSceneMatrix *scene = ui->mainView->getScene())
        scene->switchPreviewSignals();
}

void Widget::on_btnPollMatrixPlan_clicked()
{
    openPollDialog(CDlgPoll::MatrixPlans);
}

void Widget::on_btnPollJointPlan_clicked()
{
    openPollDialog(CDlgPoll::JointPlans);
}

// Only one kind of plan polls at a time: a poll of the other kind is
// stopped only when the operator says so.
void Widget::openPollDialog(int mode)
{
    const bool matrix = mode == CDlgPoll::MatrixPlans;
    const int otherMode = matrix ? CDlgPoll::JointPlans : CDlgPoll::MatrixPlans;
    if (m_pDlgPoll->isRunning() && m_pDlgPoll->mode() == otherMode) {
        CDlgInputOrMessage box(CDlgInputOrMessage::Question, tr("Information"),
                               matrix ? tr("Stitching plans already open, whether stop stitching plans?")
                                      : tr("Matrix plans poll already open, whether stop matrix plan poll?"),
                               QString(), this);
        if (box.exec() != 0)
            return;
        if (matrix)
            m_pDlgPoll->stopJointPlanPoll();
        else
            m_pDlgPoll->stopMatrixPlanPoll();
    }
    m_pDlgPoll->setPollTitle(matrix ? tr("matrix plan") : tr("splice plan"));
    m_pDlgPoll->setMode(mode);
    if (matrix)
        m_pDlgPoll->initMatrixPlanTable();
    else
        m_pDlgPoll->initJointPlanTable();
    m_pDlgPoll->reloadPlanTable();
    widget_actions::modalShow(m_pDlgPoll);
}

void Widget::sl_SaveMatrixPlan()
{
    getMatrixPlanTree()->saveNewPlan();
}

void Widget::sl_SaveJointPlan()
{
    if (ui->JointView->isCurrentWallEmpty()) {
        CDlgInputOrMessage box(CDlgInputOrMessage::Information, tr("Warning"),
                               tr("Open window number 0 can't save the patchwork plan, please try again!"),
                               QString(), this);
        box.exec();
        return;
    }
    getJointPlanTree()->saveNewPlan();
}

// ---- Preview area ------------------------------------------------------------------------

// The choice is written to the project at once (the project opens with the
// area as it was left) and marks nothing as modified. A project that cannot
// be written keeps the area as it is.
void Widget::on_showHideVideoBtn_clicked()
{
    const bool show = ui->groupBox->isHidden();
    const bool written = runProjectTransaction(g_strProjectFile, [show](QSqlQuery &query) {
        query.prepare(QStringLiteral("UPDATE CVideoPreview SET vp_IsShow = ?"));
        query.addBindValue(show ? 1 : 0);
        return query.exec();
    });
    if (!written)
        return;
    ui->groupBox->setVisible(show);
    ui->showHideVideoBtn->setIcon(QIcon(show ? QStringLiteral(":/images/hidevideo.png")
                                             : QStringLiteral(":/images/showvideo.png")));
}

// ---- Title bar buttons -----------------------------------------------------------------

// A press on a window button must not start a drag of the window.
void Widget::on_btnMinimize_clicked()
{
    m_bTitleBarDrag = false;
    showMinimized();
}

void Widget::on_btnRestore_clicked()
{
    m_bTitleBarDrag = false;
    if (isMaximized()) {
        showNormal();
        ui->btnRestore->setStyleSheet(widget_actions::titleButtonStyle("max"));
    } else {
        showMaximized();
        ui->btnRestore->setStyleSheet(widget_actions::titleButtonStyle("restore"));
    }
}
