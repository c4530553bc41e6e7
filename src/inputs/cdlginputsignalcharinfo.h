#pragma once
// The overlay text of one input: at most 16 bytes in the GBK code page (a
// Chinese character takes two), sent as 16 byte values padded with blanks.
// Built on the opener's stack: setInput(name, port), exec(). OK sends and
// closes; "Close" and the close button only close.

#include "app/cframelessdialog.h"

namespace Ui {
class CDlgInputSignalCharInfo;
}

class CDlgInputSignalCharInfo : public CFramelessDialog
{
    Q_OBJECT
public:
    static constexpr int kMaxBytes = 16;

    explicit CDlgInputSignalCharInfo(QWidget *parent = nullptr);
    ~CDlgInputSignalCharInfo() override;

    void setInput(const QString &name, int port);

    // The text in the device's code page.
    static QByteArray encode(const QString &text);
    // "b1,b2,...,b16": the first 16 bytes of the text as unsigned numbers,
    // padded with 32.
    static QString byteValues(const QString &text);

private slots:
    void on_m_pBtnOK_clicked();
    void on_m_pBtnCancel_clicked();
    void on_lineEdit_textChanged(const QString &text);

private:
    Ui::CDlgInputSignalCharInfo *ui;
    int m_nPort = 0;
    int m_nAcceptedLength = 0;
};
