#pragma once
// The network settings of the IP card behind one input or output port: the
// card's own address, gateway and mask with its MAC address (local side), and
// the remote source address (inputs only), the multicast group and the
// stream protocol (remote side). One instance, owned by the main window and
// shown without a modal run. Opening: initForInputPort or initForOutputPort
// (which select the card and ask it for its values), then m_nPortKind (0
// input, 1 output), updateEnabledControls() and show(). The device's replies
// arrive through the setters; the two "Set" buttons check the fields, send
// them and note them in "IPCardSetting.txt".

#include "app/cframelessdialog.h"

#include <QString>

namespace Ui {
class CDlgIpCardSetting;
}

class CBaseHost;
class QLineEdit;

class CDlgIpCardSetting : public CFramelessDialog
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
    ~CDlgIpCardSetting() override;

    // Select the card of the port and ask it for its local and remote
    // values; a port of 0 or less does nothing.
    void initForInputPort(int port);
    void initForOutputPort(int port);
    // The remote address for inputs only, the local side for odd ports only.
    void updateEnabledControls();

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
    // The card reported that it searches its source automatically: the
    // remote side is refused until the dialog is addressed again.
    void setLongDistanceAutoSearch();
    // 0 the maker's protocol, 1 RTSP; other values change nothing. Sends nothing.
    void setLongDistanceProtocol(int protocol);

    QString fieldText(Field field) const;
    bool longDistanceAutoSearch() const { return m_bAutoSearch; }
    // 1 while RTSP is checked, else 0.
    int longDistanceProtocol() const;
    int port() const { return m_nPort; }

    // Appends one entry to "IPCardSetting.txt" in the working directory: a
    // line break, "yyyy-MM-dd hh:mm:ss :", the text in Latin-1 and a line
    // break, every line break CR LF. A file that does not open loses it.
    static void writeIpCardLog(const QString &text);

    int m_nPortKind = 0;   // 0 input port, any other value output port

public slots:
    void sl_LocalSetting();
    void sl_LongDistanceSetting();
    void sl_AutoSearch();
    void sl_ZoomIn();
    void sl_ZoomOut();
    void sl_Up();
    void sl_Down();
    void sl_Left();
    void sl_Right();
    void sl_Stop();
    void on_radioButtonOlvenor_clicked();
    void on_radioButtonRTSP_clicked();

protected:
    void changeEvent(QEvent *event) override;

private:
    static void sendCommand(void (CBaseHost::*sender)());
    QLineEdit *fieldEdit(Field field) const;
    void setField(Field field, const QString &text);
    void warn(const QString &text);
    void retranslate();

    Ui::CDlgIpCardSetting *ui;
    bool m_bAutoSearch = false;
    int m_nPort = 0;
};
