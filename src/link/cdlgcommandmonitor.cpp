/*
 * Shows received device bytes and the last sent command in a frameless dialog, and sends a typed
 * text through the global host. appendReceiveData removes the first heartbeat reply, clears the
 * view once it reaches kMaxReceiveLines lines, and appends each chunk as its own plain-text block.
 * The send slot shows the typed text as the last command, and the copy slot puts that command on
 * the clipboard.
 */
#include "link/cdlgcommandmonitor.h"

#include "ui_cdlgcommandmonitor.h"

#include "link/cbasehost.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {
namespace cdlgcommandmonitor {

// The heartbeat reply and the two bytes behind it (normally CR LF) are not
// shown: the serial link sends a heartbeat every few seconds.
const char kHeartBeatReply[] = "<HeartBeat>";
constexpr int kHeartBeatShownLength = 13;

} // namespace cdlgcommandmonitor
} // namespace

CDlgCommandMonitor::CDlgCommandMonitor(QWidget *parent)
    : CFramelessDialog(parent)
    , ui(new Ui::CDlgCommandMonitor)
{
    ui->setupUi(this);
    applyFramelessWindow(Qt::Dialog);
    applyDialogLook(ui->widget, ui->frame, nullptr);
    applyCloseButtonLook(ui->btnCloseDialog);
    applyButtonLook({ui->Btn_Copy, ui->Btn_Send});
    ui->btnCloseDialog->setToolTip(tr("Close"));
    ui->lineEdit->setContextMenuPolicy(Qt::NoContextMenu);
    ui->lineEdit->setAlignment(Qt::AlignCenter);
    ui->textEdit->setReadOnly(true);
    ui->textEdit->setAcceptRichText(false);

    connect(ui->btnCloseDialog, &QPushButton::clicked, this, &CDlgCommandMonitor::sl_Close);
    connect(ui->Btn_Copy, &QPushButton::clicked, this, &CDlgCommandMonitor::sl_Copy);
    connect(ui->Btn_Send, &QPushButton::clicked, this, &CDlgCommandMonitor::sl_SendCommand);
}

CDlgCommandMonitor::~CDlgCommandMonitor()
{
    delete ui;
}

void CDlgCommandMonitor::appendReceiveData(QByteArray data)
{
    if (data.isEmpty())
        return;
    const int heartBeat = data.indexOf(cdlgcommandmonitor::kHeartBeatReply);
    if (heartBeat >= 0) {
        // Only the first match is cut: a chunk of exactly "<HeartBeat>" plus two bytes is 13
        // bytes, becomes empty and is dropped, while a shorter tail is simply truncated.
        data.remove(heartBeat, cdlgcommandmonitor::kHeartBeatShownLength);
        if (data.isEmpty())
            return;
    }

    QTextDocument *document = ui->textEdit->document();
    // The whole view is cleared rather than trimmed, so it holds at most about 100 lines plus one
    // chunk.
    if (document->lineCount() >= kMaxReceiveLines)
        ui->textEdit->clear();

    // Device bytes are shown as plain text (never read as markup), up to the
    // first zero byte.
    const QString text = QString::fromLatin1(data.constData(),
                                             int(qstrnlen(data.constData(), uint(data.size()))));
    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::End);
    // A block break goes only between chunks, so each chunk starts its own line and a fresh or
    // cleared view gets no empty first line.
    if (!document->isEmpty())
        cursor.insertBlock();
    cursor.insertText(text);

    ui->textEdit->moveCursor(QTextCursor::End);
    ui->textEdit->ensureCursorVisible();
}

void CDlgCommandMonitor::showSendCommand(QString text)
{
    if (text.isEmpty())
        return;
    ui->lineEdit->setText(text);
    // Alignment is set again with the text so the command stays centred.
    ui->lineEdit->setAlignment(Qt::AlignCenter);
}

QString CDlgCommandMonitor::receivedText() const
{
    return ui->textEdit->toPlainText();
}

QString CDlgCommandMonitor::lastSentCommand() const
{
    return ui->lineEdit->text();
}

void CDlgCommandMonitor::sl_Close()
{
    close();
}

void CDlgCommandMonitor::sl_Copy()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return;
    // Copies the last sent command, not the received text.
    clipboard->setText(ui->lineEdit->text(), QClipboard::Clipboard);
}

void CDlgCommandMonitor::sl_SendCommand()
{
    const QString text = ui->lineEdit_2->text();
    if (text.isEmpty())
        return;
    // Without a host the text is not sent, but it is still shown as the last command.
    if (g_pBaseHost)
        g_pBaseHost->sendString(text);
    // The monitor is the main window's one monitor: showing the text here is
    // what the main window's showSentCommand does with it.
    showSendCommand(text);
}

void CDlgCommandMonitor::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        return;
    }
    CFramelessDialog::changeEvent(event);
}

void CDlgCommandMonitor::retranslate()
{
    ui->retranslateUi(this);
    ui->btnCloseDialog->setToolTip(tr("Close"));
}
