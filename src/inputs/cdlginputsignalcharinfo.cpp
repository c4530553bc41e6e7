/*
 * Edits the overlay text for one input port and sends it to the device as a comma-separated list
 * of byte values. Each edit is measured in the device's code page. An edit that goes past
 * kMaxBytes raises a warning, and the text falls back to its last accepted length. OK turns
 * whatever the field holds into exactly kMaxBytes values.
 */
#include "inputs/cdlginputsignalcharinfo.h"

#include "app/cdlginputormessage.h"
#include "link/cbasehost.h"
#include "ui_cdlginputsignalcharinfo.h"

#include <QTextCodec>

namespace {
namespace cdlginputsignalcharinfo {
// The byte value used to pad short texts, the ASCII space.
constexpr int kBlank = 32;
} // namespace cdlginputsignalcharinfo
}

CDlgInputSignalCharInfo::CDlgInputSignalCharInfo(QWidget *parent)
    : CFramelessDialog(parent), ui(new Ui::CDlgInputSignalCharInfo)
{
    ui->setupUi(this);
    applyFramelessWindow(windowFlags());
    applyDialogLook(ui->widget, ui->frame, ui->m_pBtnCloseDialog);
    applyButtonLook({ui->m_pBtnOK, ui->m_pBtnCancel});
    ui->widget->setStyleSheet(ui->widget->styleSheet()
                              + QStringLiteral("QWidget{color: rgb(3, 67, 115);}"));
    ui->lineEdit->setFocus();
}

CDlgInputSignalCharInfo::~CDlgInputSignalCharInfo()
{
    delete ui;
}

void CDlgInputSignalCharInfo::setInput(const QString &name, int port)
{
    ui->lblTitle_2->setText(tr("Input signal(%1)charactor set").arg(name));
    m_nPort = port;
}

QByteArray CDlgInputSignalCharInfo::encode(const QString &text)
{
    // The device shows the Chinese code page; ASCII stays as it is.
    static QTextCodec *const codec = QTextCodec::codecForName("GBK");
    // The codec is looked up only once; if it is missing, the text is encoded as Latin-1 instead.
    return codec ? codec->fromUnicode(text) : text.toLatin1();
}

QString CDlgInputSignalCharInfo::byteValues(const QString &text)
{
    // For example, "AB" gives "65,66" followed by fourteen "32" values, sixteen in all; longer
    // byte strings are cut at kMaxBytes.
    const QByteArray bytes = encode(text).left(kMaxBytes);
    QStringList values;
    for (const char byte : bytes)
        values << QString::number(static_cast<unsigned char>(byte));
    while (values.size() < kMaxBytes)
        values << QString::number(cdlginputsignalcharinfo::kBlank);
    return values.join(QLatin1Char(','));
}

void CDlgInputSignalCharInfo::on_lineEdit_textChanged(const QString &text)
{
    if (encode(text).size() <= kMaxBytes) {
        // m_nAcceptedLength counts characters, not bytes: two Chinese characters take four bytes
        // but have a length of 2.
        m_nAcceptedLength = text.size();
        return;
    }
    CDlgInputOrMessage box(CDlgInputOrMessage::Information, tr("Warning"),
                           tr("The count of charactor cannot greater than %1.").arg(kMaxBytes), QString(),
                           this);
    box.exec();
    // Back to the last accepted length (this change is checked again, and passes).
    ui->lineEdit->setText(text.left(m_nAcceptedLength));
}

void CDlgInputSignalCharInfo::on_m_pBtnOK_clicked()
{
    if (g_pBaseHost)
        g_pBaseHost->sendSetCharInfo(m_nPort, byteValues(ui->lineEdit->text()));
    close();
}

void CDlgInputSignalCharInfo::on_m_pBtnCancel_clicked()
{
    close();
}
