#pragma once
// The main window. Built hidden at start-up (the login shows it) and kept
// until the event loop has ended; the rest of the program reaches it through
// g_pWidget, which start-up sets once the constructor has returned.

#include <QByteArray>
#include <QString>
#include <QWidget>

namespace Ui {
class Widget;
}

class CArrangeView;
class CDlgChannel;
class CDlgCommandMonitor;
class CDlgCommunicate;

class Widget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kConnectAnswerTimeoutMs = 1200;

    explicit Widget(QWidget *parent = nullptr);
    ~Widget() override;

    // The instance sequence number (names the preview's processes and shared memory).
    void setInstanceSeq(int seq);
    int getInstanceSeq() const;

    // Lets the splice-plan tree build one item per known splice plan.
    void initJointPlanTree();

    // Sets the language combo box (0 Chinese, 1 English) without changing the language.
    void setLanguageIndex(int index);

    // The text of the window's own title label.
    void setWindowTitleText(const QString &text);

    // Link state. Connected: only Disconnect can be pressed; otherwise only Connect.
    void setConnectedButtons(bool connected);
    // The status bar's link message; an empty text keeps the previous one.
    void setLinkMessage(const QString &text);
    // The card-type label from g_nLinkCardType; a negative argument changes nothing.
    void updateLinkCardType(int n);
    CDlgCommunicate *dlgCommunicate() const { return m_pDlgCommunicate; }
    CDlgChannel *dlgChannel() const { return m_pDlgChannel; }

    // Returns after ms milliseconds, keeping the event loop running meanwhile.
    void delayMsec(int ms);

    // Command monitor feed: the last command sent and every received chunk
    // (empty ones are ignored).
    void showSentCommand(const QString &text);
    void showReceivedData(const QByteArray &data);
    CDlgCommandMonitor *commandMonitor() const { return m_pDlgCommandMonitor; }

    // The wall view.
    CArrangeView *getJointView() const { return m_pJointView; }

    // Title-bar dragging: a press on the title bar arms it, the window's own
    // buttons disarm it so that pressing them never drags the window.
    void setTitleBarDrag(bool armed) { m_bTitleBarDrag = armed; }
    bool titleBarDrag() const { return m_bTitleBarDrag; }
    // Leaves full-screen mode (the full-screen tip's exit button).
    void exitFullScreen();
    // Slides the full-screen tip out of view (the tip's hide timer).
    void slideOutFullScreenTip();

signals:
    // The text of one built command; raised on whichever thread built it and
    // shown on the GUI thread.
    void si_setMonitorSendCommand(QString strText);

public slots:
    // Connects by the link chosen in the connection dialog; a device that has
    // not answered the model query within kConnectAnswerTimeoutMs is dropped.
    void on_connectCPUButton_clicked();
    void on_disconnectCPUButton_clicked();
    // Opens the connection dialog (modal), refreshed from the port list and Config.ini.
    void on_communicationButton_clicked();
    void sl_connectDeviceTimeOut();
    void sl_setMonitorSendCommand(QString strText);
    // Opens the command monitor (modal).
    void sl_CommandMonitor();

private:
    Ui::Widget *ui;
    CDlgCommandMonitor *m_pDlgCommandMonitor = nullptr;
    CDlgCommunicate *m_pDlgCommunicate = nullptr;
    CDlgChannel *m_pDlgChannel = nullptr;
    CArrangeView *m_pJointView = nullptr;
    int m_nInstanceSeq = 0;
    bool m_bTitleBarDrag = true;
};

extern Widget *g_pWidget;
