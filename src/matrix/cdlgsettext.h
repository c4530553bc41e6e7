#pragma once
// The font of the selected output cells: family, point size, bold, italic and
// underline, with a preview of the output's name in that font. Built on the
// caller's stack with the format to start from and the preview text, run with
// exec(): 1 after Yes, when getFormat() holds the chosen format (the caller
// keeps it); 0 after Cancel, the close button or closing the window.

#include "app/cframelessdialog.h"

#include <QColor>
#include <QSharedPointer>
#include <QString>
#include <QTextCharFormat>

class QComboBox;
class QFontComboBox;
class QPushButton;
class QTextEdit;
class QToolBar;
class QToolButton;

class CDlgSetText : public CFramelessDialog
{
    Q_OBJECT
public:
    CDlgSetText(const QTextCharFormat *format, const QString &text, QWidget *parent = nullptr);
    ~CDlgSetText() override;

    // The point sizes offered: the even numbers from 6 to 72.
    static QStringList pointSizes();

    // Shows text in the preview and takes the font, size, weight, italic and
    // underline of format into the controls.
    void setFormatAndText(const QTextCharFormat &format, const QString &text);

    // The working format: what the controls show; the result after Yes.
    QSharedPointer<QTextCharFormat> getFormat() const { return m_pFormat; }
    // The preview's text as it was when Yes was pressed.
    QString getText() const { return m_strText; }

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    void sl_setCurrentFormat();
    void sl_OK();
    void sl_Cancel();
    void sl_DefaultTextFont();

private:
    void buildUi();

    QFontComboBox *m_pFontCombo = nullptr;
    QComboBox *m_pSizeCombo = nullptr;
    QToolButton *m_pBtnBold = nullptr;
    QToolButton *m_pBtnItalic = nullptr;
    QToolButton *m_pBtnUnderline = nullptr;
    QToolBar *m_pToolBar = nullptr;
    QTextEdit *m_pTextEdit = nullptr;
    QColor m_colorText = Qt::black;
    QSharedPointer<QTextCharFormat> m_pFormat;
    QString m_strText;
    QPushButton *m_pBtnYes = nullptr;
    QPushButton *m_pBtnCancel = nullptr;
    QPushButton *m_pBtnDefault = nullptr;
    QPushButton *m_pBtnClose = nullptr;
};
