#pragma once
// The settings of the title bar's scrolling caption: direction, interval,
// text, colours, time display and font. Built for one modal run: setValues()
// and setTextAndFormat() fill it, OK stores the values in the project file
// and accepts; the caller then applies the getters to the caption. Cancel,
// the close button and Escape change nothing.

#include "app/cframelessdialog.h"

#include <QColor>
#include <QString>

namespace Ui {
class CDlgLableScollSetting;
}

class QAbstractButton;
class QTextCharFormat;

class CDlgLableScollSetting : public CFramelessDialog
{
    Q_OBJECT
public:
    explicit CDlgLableScollSetting(QWidget *parent = nullptr);
    ~CDlgLableScollSetting() override;

    void setValues(int nMode, const QColor &textColor, const QColor &backgroundColor, int nSpeed,
                   bool bShowTime);
    void setTextAndFormat(const QTextCharFormat &format, const QString &text);

    QString getText();
    QTextCharFormat *getFormat() const { return m_pFormat; }
    QColor getTextColor() const { return m_textColor; }
    QColor getBackgroundColor() const { return m_backgroundColor; }
    int getSpeed() const;
    int getDirection() const;
    bool isShowTime() const;

private slots:
    void on_btnOK_clicked();
    void on_btnCancel_clicked();
    void on_m_pBtnSetColor_clicked();
    void on_m_pBtnSetColorBackground_clicked();
    void on_m_pFmtCbxFontType_currentIndexChanged(const QString &text);
    void on_m_pCbxFontSize_currentIndexChanged(const QString &text);
    void on_m_pBtnBold_clicked();
    void on_m_pBtnItalic_clicked();
    void on_m_pBtnUnderline_clicked();
    void on_m_pCbxDirector_currentIndexChanged(int index);

private:
    // Takes the font controls into the own format and shows the text box in
    // that font and in the two colours.
    void applyFormatControls();
    // Runs the colour board on `color`; true when the operator took a colour.
    bool chooseColor(QColor &color, QAbstractButton *button);
    static QString buttonStyle(const QColor &color);

    Ui::CDlgLableScollSetting *ui;
    QTextCharFormat *m_pFormat = nullptr;
    QString m_strText;
    QColor m_textColor{0, 0, 255};
    QColor m_backgroundColor{213, 235, 248};
};
