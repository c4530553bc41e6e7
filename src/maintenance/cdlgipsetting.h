#pragma once
// The network settings of the device's control card and preview card. The
// device's answers to the network queries fill its fields; the preview
// card's fields are usable only while the link reaches the preview card.

#include <QDialog>
#include <QString>

#include <array>

class CDlgIPSetting : public QDialog
{
    Q_OBJECT
public:
    enum Field { Port, IP, Subnet, Gateway, Hardware, FieldCount };

    explicit CDlgIPSetting(QWidget *parent = nullptr);

    // preview true: the preview card's field, false: the control card's.
    void setNetPort(bool preview, const QString &text);
    void setNetIP(bool preview, const QString &text);
    void setNetSubnet(bool preview, const QString &text);
    void setNetGateway(bool preview, const QString &text);
    void setNetHardware(bool preview, const QString &text);
    void setPreviewCardEnabled(bool enabled);

    QString fieldText(bool preview, Field field) const;
    bool isPreviewCardEnabled() const { return m_bPreviewEnabled; }
    // The preview card's port as the device last reported it (0 before).
    int knownPreviewPort() const { return m_nPreviewPort; }

private:
    void setField(bool preview, Field field, const QString &text);

    std::array<QString, FieldCount> m_control;
    std::array<QString, FieldCount> m_preview;
    bool m_bPreviewEnabled = false;
    int m_nPreviewPort = 0;
};
