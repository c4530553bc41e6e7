#pragma once
// The command monitor: shows what the device sends, the last command the
// program sent, copies that command to the clipboard and sends a typed text
// to the device unchanged. The main window owns one and feeds it also while
// it is hidden, so the traffic since the last clearing is there when it opens.

#include "app/cframelessdialog.h"

#include <QByteArray>
#include <QString>

namespace Ui {
class CDlgCommandMonitor;
}

class CDlgCommandMonitor : public CFramelessDialog
{
    Q_OBJECT
public:
    // The receive view is cleared before a chunk when it holds this many
    // lines or more.
    static constexpr int kMaxReceiveLines = 100;

    explicit CDlgCommandMonitor(QWidget *parent = nullptr);
    ~CDlgCommandMonitor() override;

    // One received chunk; the first heartbeat reply in it is left out.
    void appendReceiveData(QByteArray data);
    // The last command sent; an empty text changes nothing.
    void showSendCommand(QString text);

    // What the views hold (for the main window and tests).
    QString receivedText() const;
    QString lastSentCommand() const;

public slots:
    void sl_Close();
    void sl_Copy();
    void sl_SendCommand();

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();

    Ui::CDlgCommandMonitor *ui;
};
