/*
 * Edits and applies the network settings of two cards, a control card and a preview card, over the
 * host link. The device's replies fill the fields through the setNet… setters. An Apply checks the
 * fields, sends one command per field with a pause after each and logs each step, then disconnects
 * the link. Each card is described by one Card table (its senders, log labels and warning texts),
 * so a single code path serves both cards. Changing the preview port stops the video previews, and
 * a precise timer replays them once, after the last change.
 */
#include "maintenance/cdlgipsetting.h"

#include "ui_cdlgipsetting.h"

#include "app/cdlginputormessage.h"
#include "app/configkeys.h"
#include "app/eventwait.h"
#include "app/globals.h"
#include "app/settinglog.h"
#include "link/cbasehost.h"
#include "link/cdlgcommunicate.h"
#include "link/netaddresscheck.h"
#include "mainwindow/widget.h"
#include "preview/cvideopreviewwidget.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QStringList>
#include <QTimer>

#include <array>

namespace cdlgipsetting {

// The log file that appendSettingLog writes every apply record to.
const char kLogFile[] = "IPSetting.txt";
// The longest texts the fields show whole.
const char kWidestFieldText[] = "00:00:00:00:00:00";
// Width added to the measured text width of the widest field text, so that a full MAC address fits
// in each edit.
constexpr int kEditPadding = 16;
constexpr int kMacParts = 6;

using Quad = std::array<uint, 4>;
using QuadSender = void (CBaseHost::*)(uint, uint, uint, uint);
using PortSender = void (CBaseHost::*)(uint);

// One set command of an apply: the field it carries, its sender (a port or
// four numbers) and the label of its log record.
struct SendStep {
    // Exactly one of quad and port is set in each step, and sendAndLog calls whichever is
    // non-null.
    CDlgIPSetting::Field field;
    QuadSender quad;
    PortSender port;
    const char *label;
};

} // namespace cdlgipsetting

// What the two cards differ in. The fields are checked in the order of
// kCheckOrder and sent in the order of steps.
struct CDlgIPSetting::Card {
    // Selects the second row of kEdits and of m_bApplying, and turns on the preview-only steps of
    // an apply.
    bool previewCard;
    const char *heading;   // the first record of an apply, never translated
    std::array<cdlgipsetting::SendStep, 4> steps;
    std::array<const char *, FieldCount> messages;   // by Field; %1 the example address
};

namespace cdlgipsetting {

using D = CDlgIPSetting;

// The order in which the warnings can appear: the first field that fails is the only one reported.
const D::Field kCheckOrder[] = {D::IP, D::Port, D::Gateway, D::Subnet, D::Hardware};

// The field edits of the form, by card (control, preview) and Field.
QLineEdit *Ui_CDlgIPSetting::*const kEdits[2][D::FieldCount] = {
    {&Ui_CDlgIPSetting::port1, &Ui_CDlgIPSetting::ip1, &Ui_CDlgIPSetting::mask1,
     &Ui_CDlgIPSetting::gateway1, &Ui_CDlgIPSetting::mac1},
    {&Ui_CDlgIPSetting::port2, &Ui_CDlgIPSetting::ip2, &Ui_CDlgIPSetting::mask2,
     &Ui_CDlgIPSetting::gateway2, &Ui_CDlgIPSetting::mac2},
};

} // namespace cdlgipsetting

// The control card's gateway message takes %1, as its IP message does, and fieldsAcceptable fills
// in the factory address there. The preview card's gateway message has a fixed example instead.
const CDlgIPSetting::Card CDlgIPSetting::kControlCard = {
    false,
    "Control Card network information : ",
    {{{cdlgipsetting::D::IP, &CBaseHost::sendSetNetIP, nullptr, QT_TRANSLATE_NOOP("CDlgIPSetting", "Control Card IP:")},
      {cdlgipsetting::D::Port, nullptr, &CBaseHost::sendSetNetPort, QT_TRANSLATE_NOOP("CDlgIPSetting", "Control Card Port:")},
      {cdlgipsetting::D::Gateway, &CBaseHost::sendSetNetGateway, nullptr,
       QT_TRANSLATE_NOOP("CDlgIPSetting", "Control Card Gateway:")},
      {cdlgipsetting::D::Subnet, &CBaseHost::sendSetNetSubnet, nullptr,
       QT_TRANSLATE_NOOP("CDlgIPSetting", "Control Card mask:")}}},
    {
        // Port, IP, Subnet, Gateway, Hardware
        QT_TRANSLATE_NOOP("CDlgIPSetting",
                          "Control Card(ZKRO_Con) port must between 2000 and 60000，please retype"),
        QT_TRANSLATE_NOOP("CDlgIPSetting",
                          "Control Card(ZKRO_Con)IP address must be four digit split by point, for "
                          "example: %1"),
        QT_TRANSLATE_NOOP("CDlgIPSetting",
                          "Control Card(ZKRO_Con)mask must be four digit split by point,for example: "
                          "255.255.255.0"),
        QT_TRANSLATE_NOOP("CDlgIPSetting",
                          "Control Card(ZKRO_Con)gateway must be four digit split by point, for "
                          "example: %1"),
        QT_TRANSLATE_NOOP("CDlgIPSetting",
                          "Control Card(ZKRO_Con)mac must be six digit split by colon,for "
                          "example:ca:34:3d:85:8e:2b"),
    },
};

// Its steps run in the order IP, Port, Gateway, Subnet, which differs from kCheckOrder.
const CDlgIPSetting::Card CDlgIPSetting::kPreviewCard = {
    true,
    "Browse Card network information :",
    {{{cdlgipsetting::D::IP, &CBaseHost::sendSetHSNetIP, nullptr, QT_TRANSLATE_NOOP("CDlgIPSetting", "Browse Card IP:  ")},
      {cdlgipsetting::D::Port, nullptr, &CBaseHost::sendSetHSNetPort,
       QT_TRANSLATE_NOOP("CDlgIPSetting", "Browse Card Port:  ")},
      {cdlgipsetting::D::Gateway, &CBaseHost::sendSetHSNetGateway, nullptr,
       QT_TRANSLATE_NOOP("CDlgIPSetting", "Browse Card Gateway:  ")},
      {cdlgipsetting::D::Subnet, &CBaseHost::sendSetHSNetSubnet, nullptr,
       QT_TRANSLATE_NOOP("CDlgIPSetting", "Browse Card mask:  ")}}},
    {
        QT_TRANSLATE_NOOP("CDlgIPSetting",
                          "Preview Card(ZKRO-PR LINK)port must between 2000 and 60000，please retype"),
        QT_TRANSLATE_NOOP("CDlgIPSetting",
                          "Preview Card(ZKRO-PR LINK)IP must be four digit split by point,for "
                          "example:%1"),
        QT_TRANSLATE_NOOP("CDlgIPSetting",
                          "Preview Card(ZKRO-PR LINK)mask must be four digit split by point,for "
                          "example:255.255.255.0"),
        QT_TRANSLATE_NOOP("CDlgIPSetting",
                          "Preview Card(ZKRO-PR LINK)gateway must be four digit split by point,for "
                          "example:192.168.1.1"),
        QT_TRANSLATE_NOOP("CDlgIPSetting",
                          "Preview Card(ZKRO-PR LINK)mac must be six digit split by colon,for "
                          "example:ca:34:3d:85:8e:2b"),
    },
};

namespace cdlgipsetting {

// Four decimal numbers from 0 to 255 separated by dots.
bool readQuad(const QString &text, Quad *quad)
{
    QString plain;
    if (!NetAddressCheck::isIPv4Address(text, &plain))
        return false;
    const QStringList parts = plain.split(QLatin1Char('.'));
    for (int i = 0; i < 4; ++i)
        (*quad)[size_t(i)] = parts.at(i).toUInt();
    return true;
}

bool readPort(const QString &text, uint *port)
{
    bool ok = false;
    // Surrounding spaces are allowed and only base 10 is read. A value outside kMinPort..kMaxPort
    // fails just as a non-number does.
    const int value = text.trimmed().toInt(&ok, 10);
    if (!ok || value < D::kMinPort || value > D::kMaxPort)
        return false;
    *port = uint(value);
    return true;
}

// The device's MAC replies are six parts separated by colons; the apply
// does not send the MAC, it only wants the device to have answered.
bool isMacText(const QString &text)
{
    // Only the number of parts is checked: "a:b:c:d:e:f" passes, while an empty text splits into
    // one part and fails.
    return text.split(QLatin1Char(':')).size() == kMacParts;
}

QString factoryAddress()
{
    return QString::fromLatin1(CDlgCommunicate::kFactoryAddress);
}

CVideoPreviewWidget *previewPanel()
{
    // Each of these two helpers gives null while the main widget is absent, and every caller
    // checks for that.
    return g_pWidget ? g_pWidget->getVideoPreviewWidget() : nullptr;
}

CDlgCommunicate *connectionDialog()
{
    return g_pWidget ? g_pWidget->dlgCommunicate() : nullptr;
}

} // namespace cdlgipsetting

CDlgIPSetting::CDlgIPSetting(QWidget *parent)
    : CFramelessDialog(parent), ui(new Ui::CDlgIPSetting)
{
    ui->setupUi(this);
    applyFramelessWindow(windowFlags());
    applyDialogLook(ui->widget, ui->frame, nullptr);
    applyCloseButtonLook(ui->BtnCloseDialog);
    applyButtonLook({ui->btnIPSettingDefault1, ui->btnApply1, ui->btnIPSettingDefault2,
                     ui->btnApply2});

    // The width is measured once, with the font of ip1, and applied to all ten edits.
    const int editWidth =
        QFontMetrics(ui->ip1->font()).horizontalAdvance(QLatin1String(cdlgipsetting::kWidestFieldText))
        + cdlgipsetting::kEditPadding;
    for (const auto &row : cdlgipsetting::kEdits) {
        for (QLineEdit *Ui_CDlgIPSetting::*member : row)
            (ui->*member)->setMinimumWidth(editWidth);
    }

    // Until the link names the preview card.
    setPreviewCardEnabled(false);

    // No parent: the timer outlives nothing it could reach after the dialog.
    m_pRestartTimer = new QTimer(nullptr);
    // A precise timer keeps the replay delay close to m_nPreviewRestartMs.
    m_pRestartTimer->setTimerType(Qt::PreciseTimer);
    connect(m_pRestartTimer, &QTimer::timeout, this, &CDlgIPSetting::sl_ReStartVideo);
}

CDlgIPSetting::~CDlgIPSetting()
{
    delete m_pRestartTimer;
    delete ui;
}

// ---- Fields the device's replies fill ------------------------------------------------

QLineEdit *CDlgIPSetting::edit(bool previewCard, Field field) const
{
    // kEdits is indexed by Field, so the order of its columns must stay in step with the Field
    // enumerators.
    return ui->*cdlgipsetting::kEdits[previewCard ? 1 : 0][field];
}

void CDlgIPSetting::setNetPort(bool previewCard, const QString &text)
{
    edit(previewCard, Port)->setText(text);
    // Keeps the device's current preview port, so that followPreviewPort can tell whether an apply
    // really changes it.
    if (previewCard)
        m_nPreviewPort = text.toInt();   // 0 when it is no number
}

void CDlgIPSetting::setNetIP(bool previewCard, const QString &text)
{
    edit(previewCard, IP)->setText(text);
}

void CDlgIPSetting::setNetSubnet(bool previewCard, const QString &text)
{
    edit(previewCard, Subnet)->setText(text);
}

void CDlgIPSetting::setNetGateway(bool previewCard, const QString &text)
{
    edit(previewCard, Gateway)->setText(text);
}

void CDlgIPSetting::setNetHardware(bool previewCard, const QString &text)
{
    edit(previewCard, Hardware)->setText(text);
}

void CDlgIPSetting::setPreviewCardEnabled(bool enabled)
{
    // Only the preview card's row is switched; the control card's fields stay enabled.
    for (QLineEdit *Ui_CDlgIPSetting::*member : cdlgipsetting::kEdits[1])
        (ui->*member)->setEnabled(enabled);
    // A running apply keeps its button until it ends.
    ui->btnApply2->setEnabled(enabled && !m_bApplying[1]);
}

bool CDlgIPSetting::isPreviewCardEnabled() const
{
    // Reports the state that setPreviewCardEnabled last gave to ip2.
    return ui->ip2->isEnabled();
}

QString CDlgIPSetting::fieldText(bool previewCard, Field field) const
{
    // A Field outside 0..FieldCount-1 gives an empty text instead of indexing kEdits.
    if (field < 0 || field >= FieldCount)
        return QString();
    return edit(previewCard, field)->text();
}

bool CDlgIPSetting::isPreviewRestartPending() const
{
    // True from a preview port change until sl_ReStartVideo has fired.
    return m_pRestartTimer->isActive();
}

// ---- Applies ---------------------------------------------------------------------------

void CDlgIPSetting::on_btnApply1_clicked()
{
    applyCard(kControlCard);
}

void CDlgIPSetting::on_btnApply2_clicked()
{
    applyCard(kPreviewCard);
}

void CDlgIPSetting::applyCard(const Card &card)
{
    // Without a link the senders would write nothing, and the operator must
    // not be told that the card took its settings.
    if (!linkPresent())
        return;
    // The button shows "Setting..." before the checks, and every early return sets it back.
    setApplying(card, true);
    if (!fieldsAcceptable(card)) {
        setApplying(card, false);
        return;
    }
    // The address is saved, and the preview restart is scheduled, only after the checks passed and
    // before the sends begin.
    if (card.previewCard) {
        // Only settings the device is about to receive become the address
        // of the next connect.
        const auto config = openConfig();
        config->setValue(ConfigKey::NetIp, ui->ip2->text());
        config->setValue(ConfigKey::NetPort, ui->port2->text());
        config->sync();
        uint port = 0;
        // The result is ignored because fieldsAcceptable has already checked this port.
        cdlgipsetting::readPort(ui->port2->text(), &port);
        followPreviewPort(int(port));
    }
    // The sends stop when the link drops; the button is then restored and nothing is reported as
    // set.
    if (!sendAndLog(card)) {
        setApplying(card, false);
        return;
    }
    if (card.previewCard)
        finishPreviewCard();
    else
        finishControlCard();
}

bool CDlgIPSetting::linkPresent()
{
    // Every failed check shows the message, including one made between two sends.
    if (g_bConnected && g_pBaseHost)
        return true;
    tell(tr("Information"),
         tr("No connection to the host devices, to IP Settings!Please connect host devices."));
    return false;
}

bool CDlgIPSetting::fieldsAcceptable(const Card &card)
{
    for (const Field field : cdlgipsetting::kCheckOrder) {
        // Port and Hardware have their own checks; IP, Gateway and Subnet share the four-number
        // check.
        const QString text = edit(card.previewCard, field)->text();
        cdlgipsetting::Quad quad{};
        uint port = 0;
        bool ok = false;
        switch (field) {
        case Port:
            ok = cdlgipsetting::readPort(text, &port);
            break;
        case Hardware:
            ok = cdlgipsetting::isMacText(text);
            break;
        default:
            ok = cdlgipsetting::readQuad(text, &quad);
            break;
        }
        if (ok)
            continue;
        // The stored texts are source strings marked with QT_TRANSLATE_NOOP and are translated
        // here. Only messages that contain %1 get the factory address.
        QString message = tr(card.messages[field]);
        if (message.contains(QLatin1String("%1")))
            message = message.arg(cdlgipsetting::factoryAddress());
        tell(tr("Warning"), message);
        return false;
    }
    return true;
}

bool CDlgIPSetting::sendAndLog(const Card &card)
{
    // Every field is read before the first send: replies that arrive during
    // the pauses may change the fields.
    std::array<QString, 4> texts;
    for (size_t i = 0; i < texts.size(); ++i)
        texts[i] = edit(card.previewCard, card.steps[i].field)->text();

    // The heading is logged untranslated, while the step labels below go through tr.
    appendSettingLog(QString::fromLatin1(card.heading));
    for (size_t i = 0; i < card.steps.size(); ++i) {
        // The link may have gone during a pause.
        if (!linkPresent())
            return false;
        const cdlgipsetting::SendStep &step = card.steps[i];
        if (step.port) {
            uint port = 0;
            // The texts were validated in fieldsAcceptable, so these reads succeed on the copies
            // taken above.
            cdlgipsetting::readPort(texts[i], &port);
            (g_pBaseHost->*step.port)(port);
        } else {
            cdlgipsetting::Quad q{};
            cdlgipsetting::readQuad(texts[i], &q);
            (g_pBaseHost->*step.quad)(q[0], q[1], q[2], q[3]);
        }
        // Each record is the translated label followed by the value that was sent. delayMsec keeps
        // events running, so replies and the link state can change during the pause.
        appendSettingLog(tr(step.label) + texts[i]);
        delayMsec(kSendPauseMs);
    }
    return true;
}

void CDlgIPSetting::setApplying(const Card &card, bool applying)
{
    // Index 0 is the control card and index 1 the preview card, matching kEdits.
    m_bApplying[card.previewCard ? 1 : 0] = applying;
    QPushButton *apply = card.previewCard ? ui->btnApply2 : ui->btnApply1;
    QPushButton *byDefault = card.previewCard ? ui->btnIPSettingDefault2 : ui->btnIPSettingDefault1;
    apply->setText(applying ? tr("Setting...") : tr("Apply"));
    byDefault->setEnabled(!applying);
    // The preview card's Apply stays off while the link does not reach it.
    apply->setEnabled(!applying && (!card.previewCard || isPreviewCardEnabled()));
}

void CDlgIPSetting::finishControlCard()
{
    // The control card needs a reboot, so the link is dropped and the message is shown in red
    // before the dialog closes.
    setApplying(kControlCard, false);
    if (CDlgCommunicate *link = cdlgipsetting::connectionDialog())
        link->disconnectDevice();
    tell(tr("Information"),
         tr("Control Card(ZKRO_Con)IP set succeed，it's need to reboot to apply this changes。"),
         true);
    close();
}

void CDlgIPSetting::finishPreviewCard()
{
    // The question is asked before the link is dropped. Only a yes opens the connection dialog,
    // with the address just set.
    const bool connectNow =
        ask(tr("Preview Card(ZKRO-PR LINK)IP set succeed，do yout want to connect now？"));
    if (CDlgCommunicate *link = cdlgipsetting::connectionDialog())
        link->disconnectDevice();
    setApplying(kPreviewCard, false);
    if (connectNow)
        runConnectionDialog(ui->ip2->text(), ui->port2->text());
    close();
}

// ---- Defaults ------------------------------------------------------------------------

void CDlgIPSetting::on_btnIPSettingDefault1_clicked()
{
    if (!ask(tr("Are you sure to set “Matrix netword setting” to default？")))
        return;
    // This only sends the default command; no reconnect follows, unlike the preview card's
    // default.
    if (g_pBaseHost)
        g_pBaseHost->sendNetDefault();
}

void CDlgIPSetting::on_btnIPSettingDefault2_clicked()
{
    if (!ask(tr("Are you sure to set “Preview Card netword setting” to default？")))
        return;
    if (g_pBaseHost)
        g_pBaseHost->sendHSNetDefault();
    // The preview default moves the expected port to the factory port and reconnects to the
    // factory address before closing.
    followPreviewPort(kPreviewFactoryPort);
    runConnectionDialog(cdlgipsetting::factoryAddress(), QString::number(kPreviewFactoryPort));
    close();
}

// ---- Preview restart -------------------------------------------------------------------

void CDlgIPSetting::followPreviewPort(int port)
{
    // An unchanged port leaves the previews running and the timer untouched.
    if (port == m_nPreviewPort)
        return;
    if (CVideoPreviewWidget *panel = cdlgipsetting::previewPanel())
        panel->stopAllVideos();
    m_nPreviewPort = port;
    // A later change starts the wait anew: one restart after the last one.
    m_pRestartTimer->start(m_nPreviewRestartMs);
}

void CDlgIPSetting::sl_ReStartVideo()
{
    // Acts only while the timer runs; stopping it here makes each started wait replay the previews
    // exactly once.
    if (!m_pRestartTimer->isActive())
        return;
    m_pRestartTimer->stop();
    if (CVideoPreviewWidget *panel = cdlgipsetting::previewPanel())
        emit panel->si_RePlayVideo(m_nPreviewPort);
}

void CDlgIPSetting::runConnectionDialog(const QString &ip, const QString &port)
{
    CDlgCommunicate *link = cdlgipsetting::connectionDialog();
    if (!link)
        return;
    // This dialog restarts the previews; the connect must not do it as well.
    link->previewRestartArranged = true;
    link->setNetAddress(ip, port);
    link->exec();
    // Left without a network connect: the flag was meant for this connect
    // only, not for one the operator makes much later.
    link->previewRestartArranged = false;
}

// ---- Window ----------------------------------------------------------------------------

void CDlgIPSetting::on_BtnCloseDialog_clicked()
{
    close();
}

void CDlgIPSetting::changeEvent(QEvent *event)
{
    if (event->type() != QEvent::LanguageChange) {
        CFramelessDialog::changeEvent(event);
        return;
    }
    // retranslateUi restores the form's button texts, so a running apply has its "Setting..." text
    // set again afterwards.
    ui->retranslateUi(this);
    // An apply that is running keeps saying so.
    if (m_bApplying[0])
        ui->btnApply1->setText(tr("Setting..."));
    if (m_bApplying[1])
        ui->btnApply2->setText(tr("Setting..."));
}

// ---- Helpers ---------------------------------------------------------------------------

void CDlgIPSetting::tell(const QString &title, const QString &text, bool red)
{
    // The red style is used only by finishControlCard, for its reboot notice.
    CDlgInputOrMessage box(CDlgInputOrMessage::Information, title, text, QString(), this);
    if (red)
        box.messageLabel()->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    box.exec();
}

bool CDlgIPSetting::ask(const QString &text)
{
    CDlgInputOrMessage box(CDlgInputOrMessage::Question, tr("Information"), text, QString(), this);
    box.exec();
    // okPressed tells whether the operator confirmed; any other way of closing the box counts as
    // no.
    return box.okPressed;
}

void CDlgIPSetting::delayMsec(int ms)
{
    // Unlike a blocking sleep, this wait keeps the event loop running, so replies, the timer and
    // the link go on during apply pauses.
    waitKeepingEvents(ms);
}

void CDlgIPSetting::appendSettingLog(const QString &text)
{
    // Every record goes to the one log file named in kLogFile.
    appendSettingLogRecord(QString::fromLatin1(cdlgipsetting::kLogFile), text);
}
