// The main window's device sweeps: Refresh with its waits and button lock,
// the follow-up queries once the device has identified itself, and the
// device-status export. Every command goes through the send facade; every
// wait keeps the event loop running, so replies and queued slots are handled
// inside a sweep.

#include "mainwindow/widget.h"

#include "ui_widget.h"

#include "app/cappstatus.h"
#include "app/cdlginputormessage.h"
#include "app/cusableportmgr.h"
#include "app/globals.h"
#include "app/startfolder.h"
#include "link/cbasehost.h"
#include "link/cdevicestatusexport.h"
#include "preview/cvideopreviewwidget.h"
#include "splice/cdlgscreengroupsetting.h"

#include <QFileDialog>
#include <QPointer>
#include <QTimer>

namespace {
namespace widget_connect {

using Sender = void (CBaseHost::*)();

// One query of a sweep and the wait after it. A step without a sender
// rebuilds the preview tiles instead.
struct QueryStep {
    Sender send;
    int waitMs;
};

// Refresh: the waits add up to 2750 ms.
const QueryStep kRefreshSteps[] = {
    {&CBaseHost::sendQueryCardType, 500},        // "<^CardType>"
    {&CBaseHost::sendScanPortType, 0},           // "/:ScanPortType;"
    {&CBaseHost::sendStatus, 50},                // "Status."
    {nullptr, 0},                                // the preview tiles are rebuilt
    {&CBaseHost::sendQueryType, 300},            // "/*Type;"
    {&CBaseHost::sendQueryChildScreenSize, 100}, // "<^SIZE>"
    {&CBaseHost::sendQueryRowAndColumn, 0},      // "<^VIR>"
    {&CBaseHost::sendQueryJoint, 400},           // "<^JOINT>", four waits of 100 ms
    {&CBaseHost::sendQueryScreenMap, 100},       // "<^MAP>"
    {&CBaseHost::sendScanPortResolution, 500},   // "/:ScanPortResolution;"
    {&CBaseHost::sendAllTemperatureIn, 200},     // "AllTemperatureIn!"
    {&CBaseHost::sendAllTemperatureOut, 200},    // "AllTemperatureOut!"
    {&CBaseHost::sendCheckJointPlan, 400},       // "CheckPJ.", 100 ms then 300 ms
};

// Sent each time the device has answered the model query.
const QueryStep kFollowUpSteps[] = {
    {&CBaseHost::sendQueryCardType, 0},          // "<^CardType>"
    {&CBaseHost::sendScanPortType, 0},           // "/:ScanPortType;"
    {&CBaseHost::sendStatus, 300},               // "Status."
    {&CBaseHost::sendScanPortResolution, 300},   // "/:ScanPortResolution;"
    {&CBaseHost::sendAllTemperatureIn, 0},       // "AllTemperatureIn!"
    {&CBaseHost::sendAllTemperatureOut, 0},      // "AllTemperatureOut!"
    {&CBaseHost::sendScanPortAudio, 0},          // "/:ScanPortAudio;"
    {&CBaseHost::sendCheckJointPlan, 0},         // "CheckPJ."
    {&CBaseHost::sendHeartBeat, 0},              // "/:HeartBeat;"
    {&CBaseHost::sendQueryChildScreenSize, 0},   // "<^SIZE>"
    {&CBaseHost::sendQueryRowAndColumn, 300},    // "<^VIR>"
    {&CBaseHost::sendQueryJoint, 0},             // "<^JOINT>"
    {&CBaseHost::sendQueryScreenMap, 0},         // "<^MAP>"
};

// The device-status export's queries, sent back to back.
const Sender kExportQueries[] = {
    &CBaseHost::sendQueryVersion,          // "/^Version;"
    &CBaseHost::sendScanPortType,          // "/:ScanPortType;"
    &CBaseHost::sendScanPortResolution,    // "/:ScanPortResolution;"
    &CBaseHost::sendAllAnalyseIn,          // "AllAnalyseIn!"
    &CBaseHost::sendAllAnalyseOut,         // "AllAnalyseOut!"
    &CBaseHost::sendAllTemperatureIn,      // "AllTemperatureIn!"
    &CBaseHost::sendAllTemperatureOut,     // "AllTemperatureOut!"
    &CBaseHost::sendQueryNetIP,            // "<^SIPR>"
    &CBaseHost::sendQueryNetPort,          // "<^SPORT>"
    &CBaseHost::sendQueryNetGateway,       // "<^GAR>"
    &CBaseHost::sendQueryNetSubnet,        // "<^SUBR>"
    &CBaseHost::sendQueryNetHardwareMac,   // "<^SHAR>"
    &CBaseHost::sendQueryChildScreenSize,  // "<^SIZE>"
    &CBaseHost::sendQueryRowAndColumn,     // "<^VIR>"
    &CBaseHost::sendQueryScreenMap,        // "<^MAP>"
    &CBaseHost::sendQueryJoint,            // "<^JOINT>"
    &CBaseHost::sendQueryType,             // "/*Type;"
};

// After Refresh's queries, by the port count plus one; any other value 6000 ms.
struct Settle {
    int portLimit;
    int ms;
};
const Settle kRefreshSettle[] = {{289, 10000}, {145, 8000}};
constexpr int kRefreshSettleOtherMs = 6000;
constexpr int kRefreshFinalWaitMs = 1000;

// The refresh-button lock, by port count; any other count 5000 ms.
struct Lock {
    int portCount;
    int ms;
};
const Lock kRefreshLock[] = {{36, 8000}, {72, 10000}, {144, 20000}, {288, 40000}};
constexpr int kRefreshLockOtherMs = 5000;

void showMessage(const QString &title, const QString &text, QWidget *parent)
{
    CDlgInputOrMessage box(CDlgInputOrMessage::Information, title, text, QString(), parent);
    box.exec();
}

} // namespace widget_connect
} // namespace

int Widget::refreshSettleMs(int portLimit)
{
    for (const widget_connect::Settle &settle : widget_connect::kRefreshSettle) {
        if (settle.portLimit == portLimit)
            return settle.ms;
    }
    return widget_connect::kRefreshSettleOtherMs;
}

int Widget::refreshLockMs(int portCount)
{
    for (const widget_connect::Lock &lock : widget_connect::kRefreshLock) {
        if (lock.portCount == portCount)
            return lock.ms;
    }
    return widget_connect::kRefreshLockOtherMs;
}

void Widget::on_btnRefresh_clicked()
{
    if (!g_bConnected) {
        widget_connect::showMessage(tr("Warning"),
                    tr("No connection to the host device to refresh!Please connect host devices."), this);
        return;
    }
    // The window may be gone when a wait returns (only in tests; the program
    // keeps it until the end).
    const QPointer<Widget> self(this);
    ui->videoPreviewWidget->refreshVideos();
    ui->btnRefresh->setButtonDisabled(true);
    m_pDlgScreenGroupSetting->clearOutputNumbers();
    if (g_pUsablePortMgr) {
        // The records stay: views may still use them until the scan replaces them.
        g_pUsablePortMgr->inputPorts.clear();
        g_pUsablePortMgr->outputPorts.clear();
        g_pUsablePortMgr->spliceOutputPorts.clear();
    }

    for (const widget_connect::QueryStep &step : widget_connect::kRefreshSteps) {
        if (step.send)
            (g_pBaseHost->*step.send)();
        else
            ui->videoPreviewWidget->initUi();
        if (step.waitMs > 0)
            delayMsec(step.waitMs);
        if (!self)
            return;
    }
    const int portLimit = g_pAppStatus ? g_pAppStatus->portLimit.load() : 289;
    delayMsec(refreshSettleMs(portLimit));
    if (!self)
        return;
    delayMsec(widget_connect::kRefreshFinalWaitMs);
    if (!self)
        return;
    ui->btnRefresh->setButtonDisabled(false);
}

void Widget::sl_updateBtnRefreshTimer()
{
    m_pRefreshTimer->stop();
    if (ui->btnRefresh->isEnabled())
        ui->btnRefresh->setButtonDisabled(true);
    const int portLimit = g_pAppStatus ? g_pAppStatus->portLimit.load() : 289;
    m_pRefreshTimer->start(refreshLockMs(portLimit - 1));
}

void Widget::sl_btnRefreshTimerOut()
{
    ui->btnRefresh->setButtonDisabled(false);
}

void Widget::sl_sendCommandGetInfo()
{
    const QPointer<Widget> self(this);
    for (const widget_connect::QueryStep &step : widget_connect::kFollowUpSteps) {
        (g_pBaseHost->*step.send)();
        if (step.waitMs > 0)
            delayMsec(step.waitMs);
        if (!self)
            return;
    }
}

bool Widget::isExportingDeviceStatus() const
{
    return CDeviceStatusExport::instance()->isExporting();
}

void Widget::on_exportDeviceStatus_clicked()
{
    if (!g_bConnected) {
        widget_connect::showMessage(tr("Information"),
                    tr("No connection to the host devices, impossible to export equipment "
                       "information!Please connect host devices."),
                    this);
        return;
    }
    m_strExportPath.clear();
    QString proposed = StartFolder::desktopOrHome() + QStringLiteral("/DeviceStatus");
    proposed.replace(QLatin1Char('\\'), QLatin1Char('/'));
    m_strExportPath = QFileDialog::getSaveFileName(this, tr("Export hardware device status"), proposed,
                                                   tr("TXT(*.txt)"));
    if (m_strExportPath.isEmpty())
        return;
    startDeviceStatusExport();
}

void Widget::startDeviceStatusExport()
{
    // A file that cannot be prepared is reported by the export itself;
    // nothing is asked of the device then.
    if (!CDeviceStatusExport::instance()->start(m_strExportPath))
        return;
    for (widget_connect::Sender send : widget_connect::kExportQueries)
        (g_pBaseHost->*send)();
}
