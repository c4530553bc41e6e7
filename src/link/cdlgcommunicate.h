#pragma once
// The connection dialog: the operator chooses the network or a serial port
// and its parameters (kept in Config.ini), and the dialog owns the live link
// machinery: the TCP client, the serial client and the reply-analysis thread,
// wired together here. Every connect and disconnect of the program goes
// through connectDevice() and disconnectDevice().
//
// One device link at a time: a connect drops the link of the other kind
// first. A connect that fails, or a link that fails later, adds the socket's
// or the port's reason to the status bar's link message.
//
// What the main window and the views show is announced through
// CLinkNotifier; the OK button checks the network address and port, then
// asks for the main window's Connect handler
// (CLinkNotifier::si_connectDeviceRequested), which connects and arms the
// answer time-out.

#include <QDialog>
#include <QPoint>
#include <QString>

namespace Ui {
class CDlgCommunicate;
}

class CSerialClient;
class CTcpClient;
class CThreadAnalysisData;
class QTimer;

class CDlgCommunicate : public QDialog
{
    Q_OBJECT
public:
    // The device's factory address and TCP port (the defaults of Net/IP and
    // Net/Port and the edits' first texts).
    static constexpr char kFactoryAddress[] = "192.168.1.200";
    static constexpr char kDefaultNetPort[] = "6666";
    static constexpr char kDefaultComPort[] = "COM1";
    static constexpr char kDefaultBaudRate[] = "9600";
    // The longest texts the fields show whole: an IPv4 address, a device
    // path of 20 characters, a port and a baud rate.
    static constexpr char kWidestAddress[] = "255.255.255.255";
    static constexpr char kWidestPortPath[] = "/dev/serial/ttyUSB00";
    static constexpr char kWidestPort[] = "65535";
    // After a network connect on another port the previews start again this much later.
    static constexpr int kReplayDelayMs = 5000;
    // The kinds of the last connect (activeLink).
    enum LinkKind { NoLink = 0, NetLink = 1, SerialLink = 2 };

    explicit CDlgCommunicate(QWidget *parent = nullptr);
    ~CDlgCommunicate() override;

    // Connects by the chosen link and sends "/*Type;".
    void connectDevice();
    // Drops the link of the last connect (both when there was none yet).
    void disconnectDevice();
    // Puts an address and a port into the two network edits; nothing else.
    void setNetAddress(const QString &ip, const QString &port);
    // Refills the serial port box with the ports the system lists (a typed
    // device path can still be entered).
    void initComPortList();
    void loadSettings();
    void saveSettings();

    // Another dialog has stopped the previews and arranged their restart;
    // the next network connect leaves them alone (and clears the flag).
    bool previewRestartArranged = false;
    bool connectByNet = true;    // the link chosen in the dialog
    int activeLink = NoLink;     // the kind of the last connect; a disconnect keeps it
    CTcpClient *tcpClient = nullptr;
    CSerialClient *serialClient = nullptr;
    CThreadAnalysisData *analysisThread = nullptr;
    QTimer *replayTimer = nullptr;
    int lastNetPort = 0;         // the port of the last network connect

public slots:
    void on_rdoNetConnect_clicked();
    void on_rdoCOMConnect_clicked();
    void on_btnNetMonitorOK_clicked();
    void on_btnNetMonitorCancel_clicked();
    void on_btnCloseDialog_clicked();
    void button_pressed();
    void sl_PlayVideo();

private slots:
    // The serial port failed while open (the client has closed it).
    void sl_serialPortLost(const QString &reason);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void connectByNetwork();
    void connectBySerialPort();
    void disconnectNetwork();
    void disconnectSerialPort();
    // The status bar's link message, with the reason the link failed.
    void showLinkFailure(const QString &reason);
    // Checks the network fields before anything is saved or tried; tells the
    // operator what is wrong and returns false when one is not acceptable.
    bool netFieldsAcceptable();
    // Sizes the fields for their longest values and the dialog around them.
    void fitToContents();
    int portEditNumber() const;
    void retranslate();

    Ui::CDlgCommunicate *ui;
    QString linkMessage;   // the status bar's link message of the last connect
    QPoint dragPos;
    bool dragEnabled = true;
};
