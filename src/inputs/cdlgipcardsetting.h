#pragma once
// The network and stream settings of an IP input card.

#include <QDialog>
#include <QString>

#include <array>

class CDlgIpCardSetting : public QDialog
{
    Q_OBJECT
public:
    // The fields the device's replies fill.
    enum Field {
        LocalIp,
        LocalSubnet,
        LocalGateway,
        LocalHardwareMac,
        LongDistanceNetIP,
        LongDistanceNetSubnet,
        LongDistanceNetGateway,
        LongDistanceNetGroupIP,
        LongDistanceNetGroupPort,
        FieldCount
    };

    explicit CDlgIpCardSetting(QWidget *parent = nullptr);

    // Each shows the device's text in its field; an empty text is ignored.
    void setLocalIp(const QString &text);
    void setLocalSubnet(const QString &text);
    void setLocalGateway(const QString &text);
    void setLocalHardwareMac(const QString &text);
    void setLongDistanceNetIP(const QString &text);
    void setLongDistanceNetSubnet(const QString &text);
    void setLongDistanceNetGateway(const QString &text);
    void setLongDistanceNetGroupIP(const QString &text);
    void setLongDistanceNetGroupPort(const QString &text);
    // The card reported that it searches its source automatically.
    void setLongDistanceAutoSearch();
    // 0 the card's own stream protocol, 1 RTSP; other values change nothing.
    void setLongDistanceProtocol(int protocol);

    QString fieldText(Field field) const;
    bool longDistanceAutoSearch() const { return m_bAutoSearch; }
    // -1 until the card has reported its protocol.
    int longDistanceProtocol() const { return m_nProtocol; }

private:
    void setField(Field field, const QString &text);

    std::array<QString, FieldCount> m_fields;
    bool m_bAutoSearch = false;
    int m_nProtocol = -1;
};
