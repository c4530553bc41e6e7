#pragma once
// The network settings of the device's control card ("ZKRO_Con") and of its
// preview card ("ZKRO-PR LINK", the "Browse Card" of the log). The device's
// answers to the network queries fill the fields through the five setters;
// the preview card's fields are usable only while the link reaches the
// preview card. Applying a card sends its settings one command at a time,
// 500 ms apart, notes them in "IPSetting.txt" of the working directory and
// drops the link, since the device takes the new settings only on a restart
// (control card) or answers at the new address (preview card).
//
// The preview streams follow the preview card: a new port stops the tiles at
// once and restarts them once, kPreviewRestartMs after the last change.

#include "app/cframelessdialog.h"

#include <QString>

namespace Ui {
class CDlgIPSetting;
}

class QEvent;
class QLineEdit;
class QPushButton;
class QTimer;

class CDlgIPSetting : public CFramelessDialog
{
    Q_OBJECT
public:
    enum Field { Port, IP, Subnet, Gateway, Hardware, FieldCount };

    // Pause between two set commands, and the preview restart after the
    // last change of the preview card's port.
    static constexpr int kSendPauseMs = 500;
    static constexpr int kPreviewRestartMs = 20000;
    // The ports either card accepts.
    static constexpr int kMinPort = 2000;
    static constexpr int kMaxPort = 60000;
    // The preview card's factory port.
    static constexpr int kPreviewFactoryPort = 6666;

    explicit CDlgIPSetting(QWidget *parent = nullptr);
    ~CDlgIPSetting() override;

    // previewCard true: the preview card's field, false: the control card's.
    void setNetPort(bool previewCard, const QString &text);
    void setNetIP(bool previewCard, const QString &text);
    void setNetSubnet(bool previewCard, const QString &text);
    void setNetGateway(bool previewCard, const QString &text);
    void setNetHardware(bool previewCard, const QString &text);
    // The preview card's fields and its Apply button (not its default button).
    void setPreviewCardEnabled(bool enabled);

    QString fieldText(bool previewCard, Field field) const;
    bool isPreviewCardEnabled() const;
    // The preview card's port as last reported, applied or defaulted (0 before).
    int knownPreviewPort() const { return m_nPreviewPort; }

    // The wait of the preview restart; the next change of the port uses it.
    void setPreviewRestartDelay(int ms) { m_nPreviewRestartMs = ms; }
    int previewRestartDelay() const { return m_nPreviewRestartMs; }
    bool isPreviewRestartPending() const;

private slots:
    void on_BtnCloseDialog_clicked();
    void on_btnApply1_clicked();
    void on_btnApply2_clicked();
    void on_btnIPSettingDefault1_clicked();
    void on_btnIPSettingDefault2_clicked();
    void sl_ReStartVideo();

protected:
    void changeEvent(QEvent *event) override;

private:
    struct Card;
    static const Card kControlCard;
    static const Card kPreviewCard;

    // Apply of one card: the checks, the sends with their pauses and the log.
    void applyCard(const Card &card);
    // True with a device link; otherwise the operator is told and false.
    bool linkPresent();
    // Every field of the card acceptable, or the field's message and false.
    bool fieldsAcceptable(const Card &card);
    // The card's four set commands, 500 ms apart, each noted in the log;
    // false when the link went before all were sent.
    bool sendAndLog(const Card &card);
    void setApplying(const Card &card, bool applying);
    void finishControlCard();
    void finishPreviewCard();
    // Stops the tiles and arranges their one restart when port is new.
    void followPreviewPort(int port);
    void runConnectionDialog(const QString &ip, const QString &port);

    QLineEdit *edit(bool previewCard, Field field) const;
    void tell(const QString &title, const QString &text, bool red = false);
    bool ask(const QString &text);
    void delayMsec(int ms);
    static void appendSettingLog(const QString &text);

    Ui::CDlgIPSetting *ui;
    QTimer *m_pRestartTimer = nullptr;
    int m_nPreviewPort = 0;
    int m_nPreviewRestartMs = kPreviewRestartMs;
    bool m_bApplying[2] = {false, false};
};
