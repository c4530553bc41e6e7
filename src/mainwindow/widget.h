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

class CDlgCommandMonitor;

class Widget : public QWidget
{
    Q_OBJECT
public:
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

    // Returns after ms milliseconds, keeping the event loop running meanwhile.
    void delayMsec(int ms);

    // Command monitor feed: the last command sent and every received chunk
    // (empty ones are ignored).
    void showSentCommand(const QString &text);
    void showReceivedData(const QByteArray &data);
    CDlgCommandMonitor *commandMonitor() const { return m_pDlgCommandMonitor; }

signals:
    // The text of one built command; raised on whichever thread built it and
    // shown on the GUI thread.
    void si_setMonitorSendCommand(QString strText);

public slots:
    void sl_setMonitorSendCommand(QString strText);
    // Opens the command monitor (modal).
    void sl_CommandMonitor();

private:
    Ui::Widget *ui;
    CDlgCommandMonitor *m_pDlgCommandMonitor = nullptr;
    int m_nInstanceSeq = 0;
};

extern Widget *g_pWidget;
