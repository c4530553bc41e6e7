/*
 * Shows and sets the network of an IP card port: its local address, gateway, mask and MAC, plus a
 * remote address with a multicast group address and port. initForInputPort or initForOutputPort
 * selects the port on the device and asks for both networks. The setters then place the answers in
 * the matching line edits through fieldEdit. The two Set buttons validate their fields, send one
 * command per value and log each value. m_bAutoSearch is cleared on every init and set by
 * setLongDistanceAutoSearch; while set, it blocks the remote Set.
 */
#include "inputs/cdlgipcardsetting.h"

#include "app/cdlginputormessage.h"
#include "app/settinglog.h"
#include "link/cbasehost.h"
#include "link/netaddresscheck.h"
#include "ui_cdlgipcardsetting.h"

#include <QEvent>

#include <array>

namespace {
namespace cdlgipcardsetting {

constexpr int kVisibleHeight = 350;   // the camera group below stays cut off
// The name of the file that appendSettingLogRecord writes to in writeIpCardLog.
const char kLogFile[] = "IPCardSetting.txt";
// Shown in the IP address warnings as a well-formed example.
const char kExampleAddress[] = "192.168.1.100";

using Octets = std::array<uint, 4>;

// Four numbers from 0 to 255 split by points; an empty part is refused.
bool parseAddress(const QString &text, Octets &octets)
{
    QString canonical;
    if (!NetAddressCheck::isIPv4Address(text, &canonical))
        return false;
    const QStringList parts = canonical.split(QLatin1Char('.'));
    for (int i = 0; i < 4; ++i)
        octets[size_t(i)] = parts.at(i).toUInt();
    return true;
}

// A multicast port from 1 to 65535.
bool parsePort(const QString &text, int &port)
{
    if (!NetAddressCheck::isTcpPort(text))
        return false;
    // isTcpPort decides the accepted form, and 0 is then refused here. So "5000" yields 5000,
    // while "0" returns false with port already written.
    port = text.trimmed().toInt();
    return port >= 1;
}

} // namespace cdlgipcardsetting
} // namespace

CDlgIpCardSetting::CDlgIpCardSetting(QWidget *parent)
    : CFramelessDialog(parent), ui(new Ui::CDlgIpCardSetting)
{
    ui->setupUi(this);
    applyFramelessWindow(windowFlags());
    // The close button only hides the one instance.
    applyDialogLook(ui->widget, ui->frame, ui->BtnCloseDialog);
    applyButtonLook({ui->btnApply1, ui->btnApply2, ui->Btn_AutoSearch});
    ui->widget->setStyleSheet(ui->widget->styleSheet()
                              + QStringLiteral("QWidget{color: rgb(3, 67, 115);}"));

    // Each camera button is listed with its image number and slot, so one loop styles and connects
    // all seven.
    const struct {
        QPushButton *button;
        const char *number;
        void (CDlgIpCardSetting::*slot)();
    } cameraButtons[] = {
        {ui->Btn_ZoomIn, "07", &CDlgIpCardSetting::sl_ZoomIn},
        {ui->Btn_Up, "04", &CDlgIpCardSetting::sl_Up},
        {ui->Btn_ZoomOut, "06", &CDlgIpCardSetting::sl_ZoomOut},
        {ui->Btn_Left, "03", &CDlgIpCardSetting::sl_Left},
        {ui->Btn_Stop, "05", &CDlgIpCardSetting::sl_Stop},
        {ui->Btn_Right, "02", &CDlgIpCardSetting::sl_Right},
        {ui->Btn_Down, "01", &CDlgIpCardSetting::sl_Down},
    };
    for (const auto &entry : cameraButtons) {
        const QString n = QLatin1String(entry.number);
        // The number picks an image set: with "07", the normal state uses 07-.png, hover uses
        // 07.png and pressed uses 07--.png under :/images/CloudControl.
        entry.button->setStyleSheet(
            QStringLiteral("QPushButton{border-image: url(:/images/CloudControl/%1-.png);}"
                           "QPushButton:hover{border-image: url(:/images/CloudControl/%1.png);}"
                           "QPushButton:pressed{border-image: url(:/images/CloudControl/%1--.png);}")
                .arg(n));
        connect(entry.button, &QPushButton::clicked, this, entry.slot);
    }
    keepFromDragging({ui->Btn_ZoomIn, ui->Btn_Up, ui->Btn_ZoomOut, ui->Btn_Left, ui->Btn_Stop,
                      ui->Btn_Right, ui->Btn_Down});
    connect(ui->btnApply1, &QPushButton::clicked, this, &CDlgIpCardSetting::sl_LocalSetting);
    connect(ui->btnApply2, &QPushButton::clicked, this, &CDlgIpCardSetting::sl_LongDistanceSetting);
    connect(ui->Btn_AutoSearch, &QPushButton::clicked, this, &CDlgIpCardSetting::sl_AutoSearch);

    // The auto-search button and the camera group are hidden, and the fixed height keeps the
    // dialog short.
    ui->Btn_AutoSearch->hide();
    ui->groupBoxYuntai->hide();
    setFixedHeight(cdlgipcardsetting::kVisibleHeight);
    ui->widget->setFixedHeight(cdlgipcardsetting::kVisibleHeight);
}

CDlgIpCardSetting::~CDlgIpCardSetting()
{
    delete ui;
}

// ---- Addressing ---------------------------------------------------------------

void CDlgIpCardSetting::initForInputPort(int port)
{
    // A port of zero or below is ignored and leaves the previous port and auto-search flag in
    // place.
    if (port <= 0)
        return;
    m_nPort = port;
    // A fresh port starts without auto search, so its remote Set is allowed until
    // setLongDistanceAutoSearch is called.
    m_bAutoSearch = false;
    // Without a host, the port and flag are still recorded; only the commands are skipped.
    if (!g_pBaseHost)
        return;
    g_pBaseHost->sendSetIP(port);
    g_pBaseHost->sendQueryLocalNet();
    g_pBaseHost->sendQueryRemoteNet();
}

void CDlgIpCardSetting::initForOutputPort(int port)
{
    if (port <= 0)
        return;
    m_nPort = port;
    m_bAutoSearch = false;
    if (!g_pBaseHost)
        return;
    // Output ports use sendSetIPOut in place of sendSetIP; the two queries are the same.
    g_pBaseHost->sendSetIPOut(port);
    g_pBaseHost->sendQueryLocalNet();
    g_pBaseHost->sendQueryRemoteNet();
}

void CDlgIpCardSetting::updateEnabledControls()
{
    // Only an input port (m_nPortKind 0) may edit the remote IP; the remote gateway and mask are
    // disabled for both kinds.
    const bool input = m_nPortKind == 0;
    ui->ip2->setEnabled(input);
    ui->labipRemote->setEnabled(input);
    for (QWidget *w : {static_cast<QWidget *>(ui->gateway2), static_cast<QWidget *>(ui->mask2),
                       static_cast<QWidget *>(ui->labGatewayRemote),
                       static_cast<QWidget *>(ui->labMaskRemote)})
        w->setEnabled(false);
    // The card's own network is set through its odd port.
    ui->groupBox->setEnabled(m_nPort % 2 != 0);
}

// ---- Replies ------------------------------------------------------------------

QLineEdit *CDlgIpCardSetting::fieldEdit(Field field) const
{
    // FieldCount maps to no edit and so yields a null pointer, which fieldText turns into an empty
    // string.
    switch (field) {
    case LocalIp: return ui->ip1;
    case LocalSubnet: return ui->mask1;
    case LocalGateway: return ui->gateway1;
    case LocalHardwareMac: return ui->mac1;
    case LongDistanceNetIP: return ui->ip2;
    case LongDistanceNetSubnet: return ui->mask2;
    case LongDistanceNetGateway: return ui->gateway2;
    case LongDistanceNetGroupIP: return ui->groupIP;
    case LongDistanceNetGroupPort: return ui->groupPort;
    case FieldCount: break;
    }
    return nullptr;
}

void CDlgIpCardSetting::setField(Field field, const QString &text)
{
    // An empty reply keeps what the field already shows.
    if (!text.isEmpty())
        fieldEdit(field)->setText(text);
}

QString CDlgIpCardSetting::fieldText(Field field) const
{
    const QLineEdit *edit = fieldEdit(field);
    return edit ? edit->text() : QString();
}

void CDlgIpCardSetting::setLocalIp(const QString &text) { setField(LocalIp, text); }
void CDlgIpCardSetting::setLocalSubnet(const QString &text) { setField(LocalSubnet, text); }
void CDlgIpCardSetting::setLocalGateway(const QString &text) { setField(LocalGateway, text); }
void CDlgIpCardSetting::setLocalHardwareMac(const QString &text) { setField(LocalHardwareMac, text); }
void CDlgIpCardSetting::setLongDistanceNetIP(const QString &text) { setField(LongDistanceNetIP, text); }
void CDlgIpCardSetting::setLongDistanceNetSubnet(const QString &text) { setField(LongDistanceNetSubnet, text); }
void CDlgIpCardSetting::setLongDistanceNetGateway(const QString &text) { setField(LongDistanceNetGateway, text); }
void CDlgIpCardSetting::setLongDistanceNetGroupIP(const QString &text) { setField(LongDistanceNetGroupIP, text); }
void CDlgIpCardSetting::setLongDistanceNetGroupPort(const QString &text) { setField(LongDistanceNetGroupPort, text); }

void CDlgIpCardSetting::setLongDistanceAutoSearch()
{
    // Set by a reply; the remote Set then only warns until the next init clears it.
    m_bAutoSearch = true;
}

void CDlgIpCardSetting::setLongDistanceProtocol(int protocol)
{
    // Checking a radio button from code does not emit clicked(): nothing is sent.
    if (protocol == 0)
        ui->radioButtonOlvenor->setChecked(true);
    else if (protocol == 1)
        ui->radioButtonRTSP->setChecked(true);
}

int CDlgIpCardSetting::longDistanceProtocol() const
{
    // Returns 1 only when RTSP is checked; anything else, including neither button checked, reads
    // as 0.
    return ui->radioButtonRTSP->isChecked() ? 1 : 0;
}

// ---- The two "Set" buttons ------------------------------------------------------

void CDlgIpCardSetting::warn(const QString &text)
{
    // Modal: the handler waits here until the warning is dismissed.
    CDlgInputOrMessage box(CDlgInputOrMessage::Information, tr("Warning"), text, QString(), this);
    box.exec();
}

void CDlgIpCardSetting::sl_LocalSetting()
{
    // The button is disabled and relabelled for the run, then restored at the end on every path.
    ui->btnApply1->setEnabled(false);
    ui->btnApply1->setText(tr("Setting..."));
    cdlgipcardsetting::Octets ip;
    cdlgipcardsetting::Octets gateway;
    cdlgipcardsetting::Octets mask;
    // Checks go in the order IP, gateway, mask, MAC; the first failure warns, and nothing is sent
    // or logged.
    if (!cdlgipcardsetting::parseAddress(ui->ip1->text(), ip)) {
        warn(tr("IP address must be four digit split by point,for example:") + QLatin1String(cdlgipcardsetting::kExampleAddress));
    } else if (!cdlgipcardsetting::parseAddress(ui->gateway1->text(), gateway)) {
        warn(tr("gateway must be four digit split by point,for example:192.168.1.1"));
    } else if (!cdlgipcardsetting::parseAddress(ui->mask1->text(), mask)) {
        warn(tr("mask must be four digit split by point,for example:255.255.255.0"));
    } else if (ui->mac1->text().split(QLatin1Char(':')).size() != 6) {
        warn(tr("MAC must be six digit split by colon,for example:ca:34:3d:85:8e:2b"));
    } else {
        // Sends IP, gateway and subnet in that order and logs each one after its send; the MAC is
        // logged but not sent.
        writeIpCardLog(QStringLiteral("IP Card local network information : "));
        if (g_pBaseHost)
            g_pBaseHost->sendSetLocalIP(ip[0], ip[1], ip[2], ip[3]);
        writeIpCardLog(tr("IP Card IP:") + ui->ip1->text());
        if (g_pBaseHost)
            g_pBaseHost->sendSetLocalGateway(gateway[0], gateway[1], gateway[2], gateway[3]);
        writeIpCardLog(tr("IP Card Gateway:") + ui->gateway1->text());
        if (g_pBaseHost)
            g_pBaseHost->sendSetLocalSubnet(mask[0], mask[1], mask[2], mask[3]);
        writeIpCardLog(tr("IP Card mask:") + ui->mask1->text());
        writeIpCardLog(tr("IP Card MAC:") + ui->mac1->text());
    }
    ui->btnApply1->setEnabled(true);
    ui->btnApply1->setText(tr("Set"));
}

void CDlgIpCardSetting::sl_LongDistanceSetting()
{
    // Refused before the button changes, so no restore is needed on this path.
    if (m_bAutoSearch) {
        warn(tr("Set to auto search is not need to set remote network parameter!"));
        return;
    }
    ui->btnApply2->setEnabled(false);
    ui->btnApply2->setText(tr("Setting..."));
    // Shared by the early return and the normal end, so the button is restored either way.
    const auto restore = [this] {
        ui->btnApply2->setText(tr("Set"));
        ui->btnApply2->setEnabled(true);
    };

    // The remote IP is validated and sent only for an input port; an output port goes straight to
    // the multicast values.
    if (m_nPortKind == 0) {
        cdlgipcardsetting::Octets remote;
        if (!cdlgipcardsetting::parseAddress(ui->ip2->text(), remote)) {
            warn(tr("IP address must be four digit split by point,for example:") + QLatin1String(cdlgipcardsetting::kExampleAddress));
            restore();
            return;
        }
        writeIpCardLog(QStringLiteral("IP Card long distance network information : "));
        if (g_pBaseHost)
            g_pBaseHost->sendSetRemoteIP(remote[0], remote[1], remote[2], remote[3]);
        writeIpCardLog(tr("IP Card IP:") + ui->ip2->text());
    }

    // The remote IP has already been sent at this point, so a bad group address or port still
    // leaves it set on the device.
    cdlgipcardsetting::Octets group;
    int groupPort = 0;
    if (!cdlgipcardsetting::parseAddress(ui->groupIP->text(), group)) {
        warn(tr("Multicast IP must be four digit split by point,for example:224.1.1.1"));
    } else if (!cdlgipcardsetting::parsePort(ui->groupPort->text(), groupPort)) {
        warn(tr("Multicast port must be a number from 1 to 65535!"));
    } else if (g_pBaseHost) {
        g_pBaseHost->sendSetGroupIP(group[0], group[1], group[2], group[3]);
        // The group address and port are sent only when both are valid.
        g_pBaseHost->sendSetGroupPort(groupPort);
    }
    restore();
}

// ---- Buttons of one command -------------------------------------------------------

void CDlgIpCardSetting::sendCommand(void (CBaseHost::*sender)())
{
    // Calls the given CBaseHost member on the host; with no host, the press sends nothing.
    if (g_pBaseHost)
        (g_pBaseHost->*sender)();
}

void CDlgIpCardSetting::sl_AutoSearch() { sendCommand(&CBaseHost::sendNetAuto); }
void CDlgIpCardSetting::sl_ZoomIn() { sendCommand(&CBaseHost::sendFocusNear); }
void CDlgIpCardSetting::sl_ZoomOut() { sendCommand(&CBaseHost::sendFocusFar); }
void CDlgIpCardSetting::sl_Up() { sendCommand(&CBaseHost::sendTurnUp); }
void CDlgIpCardSetting::sl_Down() { sendCommand(&CBaseHost::sendTurnDown); }
void CDlgIpCardSetting::sl_Left() { sendCommand(&CBaseHost::sendTurnLeft); }
void CDlgIpCardSetting::sl_Right() { sendCommand(&CBaseHost::sendTurnRight); }
void CDlgIpCardSetting::sl_Stop() { sendCommand(&CBaseHost::sendTurnStop); }
// Clicking a protocol button sends the selection at once, with no Set press.
void CDlgIpCardSetting::on_radioButtonOlvenor_clicked() { sendCommand(&CBaseHost::sendSelectOLVENORProtocol); }
void CDlgIpCardSetting::on_radioButtonRTSP_clicked() { sendCommand(&CBaseHost::sendSelectRTSPProtocol); }

// ---- Log and language --------------------------------------------------------------

void CDlgIpCardSetting::writeIpCardLog(const QString &text)
{
    // Each log line is appended as one record to the file named by kLogFile.
    appendSettingLogRecord(QString::fromLatin1(cdlgipcardsetting::kLogFile), text);
}

void CDlgIpCardSetting::changeEvent(QEvent *event)
{
    // Language changes are handled by retranslate; other events go to the base class.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    else
        CFramelessDialog::changeEvent(event);
}

void CDlgIpCardSetting::retranslate()
{
    // The line edits keep what they show, so the form is not retranslated whole.
    ui->lblTitle->setText(tr("IP card setting"));
    ui->groupBox->setTitle(tr("Local setting"));
    ui->groupBox_2->setTitle(tr("Remote setting"));
    ui->groupBoxYuntai->setTitle(tr("Yuntai control"));
    ui->labip1->setText(tr("IP address："));
    ui->labipRemote->setText(tr("IP address："));
    ui->labGateway->setText(tr("Gateway："));
    ui->labGatewayRemote->setText(tr("Gateway："));
    ui->labMask->setText(tr("Mask："));
    ui->labMaskRemote->setText(tr("Mask："));
    ui->labMac->setText(tr("Mac："));
    ui->labMultiIP->setText(tr("Multi IP："));
    ui->labMultiPort->setText(tr("Multi Port："));
    ui->Btn_AutoSearch->setText(tr("Auto search"));
    ui->btnApply1->setText(tr("Set"));
    ui->btnApply2->setText(tr("Set"));
}
