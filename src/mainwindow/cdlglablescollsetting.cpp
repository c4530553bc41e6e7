/*
 * Holds the caption settings in the form's controls, in two colours and in an owned
 * QTextCharFormat that the font controls feed. Each change of the font box, the size box or a
 * style button runs applyFormatControls(), which rewrites the format from the controls and
 * restyles the text box with it and the colours. OK builds a TitleMarqueeRecord from the getters,
 * the format and the colours, saves it to the project file, and accepts only when the save
 * succeeds. The colour buttons run a modal colour board and show the chosen colour as their
 * background.
 */
#include "mainwindow/cdlglablescollsetting.h"

#include "app/cdlginputormessage.h"
#include "app/ctitlemarqueestore.h"
#include "app/globals.h"
#include "mainwindow/cdlgcolorboard.h"
#include "ui_cdlglablescollsetting.h"

#include <QPushButton>
#include <QTextCharFormat>
#include <QTextCursor>

namespace {
namespace cdlglablescollsetting {
// The size box lists every whole point size from 6 to 73, which is 68 entries; a format size
// outside them finds no entry.
constexpr int kSmallestSize = 6;
constexpr int kLargestSize = 73;
} // namespace cdlglablescollsetting
} // namespace

CDlgLableScollSetting::CDlgLableScollSetting(QWidget *parent)
    : CFramelessDialog(parent), ui(new Ui::CDlgLableScollSetting), m_pFormat(new QTextCharFormat)
{
    ui->setupUi(this);
    applyFramelessWindow(windowFlags());
    applyDialogLook(ui->widget, ui->frame, ui->m_pBtnCloseDialog);
    applyButtonLook({ui->btnOK, ui->btnCancel});
    keepFromDragging({ui->m_pBtnSetColorBackground});
    // Enter means OK, never a colour board or closing the dialog.
    for (QPushButton *button : {ui->m_pBtnSetColor, ui->m_pBtnSetColorBackground, ui->m_pBtnCloseDialog, ui->btnCancel})
        button->setAutoDefault(false);
    ui->btnOK->setDefault(true);

    // The index order is the direction value: 0 Horizontal, 1 Vertical, 2 Stop, as getDirection()
    // returns it and OK stores it.
    ui->m_pCbxDirector->addItems({tr("Horizontal"), tr("Vertical"), tr("Stop")});
    ui->m_pCbxDirector->setCurrentIndex(0);
    for (int size = cdlglablescollsetting::kSmallestSize; size <= cdlglablescollsetting::kLargestSize; ++size)
        ui->m_pCbxFontSize->addItem(QString::number(size));

    const struct {
        QToolButton *button;
        const char *icon;
    } styleButtons[] = {
        {ui->m_pBtnBold, ":/images/font/textbold.png"},
        {ui->m_pBtnItalic, ":/images/font/textitalic.png"},
        {ui->m_pBtnUnderline, ":/images/font/textunder.png"},
    };
    // The style buttons start unchecked; setTextAndFormat() later checks them from the format.
    for (const auto &entry : styleButtons) {
        entry.button->setIcon(QIcon(QLatin1String(entry.icon)));
        entry.button->setCheckable(true);
        entry.button->setChecked(false);
    }
}

CDlgLableScollSetting::~CDlgLableScollSetting()
{
    delete m_pFormat;
    delete ui;
}

QString CDlgLableScollSetting::buttonStyle(const QColor &color)
{
    return QStringLiteral("background-color: rgb(%1,%2,%3)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue());
}

void CDlgLableScollSetting::setValues(int nMode, const QColor &textColor,
                                      const QColor &backgroundColor, int nSpeed, bool bShowTime)
{
    ui->m_pCbxDirector->setCurrentIndex(nMode);
    ui->m_pSpinBoxSpeed->setValue(nSpeed);
    m_textColor = textColor;
    m_backgroundColor = backgroundColor;
    // The colours show only on the buttons here; the text box takes them at the next
    // applyFormatControls().
    ui->m_pBtnSetColor->setStyleSheet(buttonStyle(m_textColor));
    ui->m_pBtnSetColorBackground->setStyleSheet(buttonStyle(m_backgroundColor));
    ui->m_pChkBxTime->setChecked(bShowTime);
}

void CDlgLableScollSetting::setTextAndFormat(const QTextCharFormat &format, const QString &text)
{
    ui->m_pTextEdit->setPlainText(text);
    ui->m_pTextEdit->selectAll();

    // Only font, size, weight, italic and underline are copied from the caller's format; its other
    // properties stay out of the own format.
    m_pFormat->setFont(format.font());
    m_pFormat->setFontPointSize(format.fontPointSize());
    m_pFormat->setFontWeight(format.fontWeight());
    m_pFormat->setFontItalic(format.fontItalic());
    m_pFormat->setFontUnderline(format.fontUnderline());

    ui->m_pBtnBold->setChecked(m_pFormat->fontWeight() == QFont::Bold);
    ui->m_pBtnItalic->setChecked(m_pFormat->fontItalic());
    ui->m_pBtnUnderline->setChecked(m_pFormat->fontUnderline());

    ui->m_pTextEdit->setFont(m_pFormat->font());
    ui->m_pTextEdit->setFocus();

    // The size is taken first: a change of the font box applies the controls,
    // and with them the size box's old size, to the own format.
    const int whole = static_cast<int>(m_pFormat->fontPointSize());
    // The whole part is what the size box can show: a size of 10.5 selects "10", and the closing
    // apply stores 10 points in the format.
    ui->m_pFmtCbxFontType->setCurrentFont(m_pFormat->font());
    // A size outside the list (or none) leaves the size box without selection.
    ui->m_pCbxFontSize->setCurrentIndex(
        ui->m_pCbxFontSize->findText(QString::number(whole), Qt::MatchExactly | Qt::MatchCaseSensitive));
    // The boxes apply the controls when they change; when neither changed the
    // format still has to match what the controls show.
    applyFormatControls();
}

void CDlgLableScollSetting::applyFormatControls()
{
    // Only the family is taken from the font box; the size, the weight and the styles come from
    // the other controls.
    m_pFormat->setFontFamily(ui->m_pFmtCbxFontType->currentFont().family());
    m_pFormat->setFontPointSize(ui->m_pCbxFontSize->currentText().toInt());
    // Bold is all or nothing: any weight other than QFont::Bold read in setTextAndFormat() leaves
    // the button unchecked and becomes Normal here.
    m_pFormat->setFontWeight(ui->m_pBtnBold->isChecked() ? QFont::Bold : QFont::Normal);
    m_pFormat->setFontItalic(ui->m_pBtnItalic->isChecked());
    m_pFormat->setFontUnderline(ui->m_pBtnUnderline->isChecked());

    // The whole text is selected so the merge reaches every character.
    ui->m_pTextEdit->selectAll();
    ui->m_pTextEdit->mergeCurrentCharFormat(*m_pFormat);
    ui->m_pTextEdit->setFont(m_pFormat->font());
    ui->m_pTextEdit->setFocus();
    // Each arg() fills the lowest-numbered marker left, so %1 to %3 take the text colour and %5 to
    // %7 the background, in that order.
    ui->m_pTextEdit->setStyleSheet(
        QStringLiteral("QTextEdit{color: rgb(%1,%2,%3);background-color: rgb(%5,%6,%7);}")
            .arg(m_textColor.red())
            .arg(m_textColor.green())
            .arg(m_textColor.blue())
            .arg(m_backgroundColor.red())
            .arg(m_backgroundColor.green())
            .arg(m_backgroundColor.blue()));
}

QString CDlgLableScollSetting::getText()
{
    m_strText = ui->m_pTextEdit->toPlainText();
    return m_strText;
}

int CDlgLableScollSetting::getSpeed() const
{
    return ui->m_pSpinBoxSpeed->value();
}

int CDlgLableScollSetting::getDirection() const
{
    return ui->m_pCbxDirector->currentIndex();
}

bool CDlgLableScollSetting::isShowTime() const
{
    return ui->m_pChkBxTime->checkState() == Qt::Checked;
}

void CDlgLableScollSetting::on_btnOK_clicked()
{
    // The record takes the font as QFont::toString(), the colours as #rrggbb and the time display
    // as 1 or 0; the text comes from getText().
    TitleMarqueeRecord record;
    record.nDirect = getDirection();
    record.nSpeed = getSpeed();
    record.strFont = m_pFormat->font().toString();
    record.strFontColor = m_textColor.name(QColor::HexRgb);
    record.strFontBackground = m_backgroundColor.name(QColor::HexRgb);
    record.nShowTimeType = isShowTime() ? 1 : 0;
    record.strText = getText();
    if (!CTitleMarqueeStore::save(g_strProjectFile, record)) {
        // The dialog stays open with the operator's values.
        CDlgInputOrMessage box(CDlgInputOrMessage::Information, tr("Warning"),
                               tr("The title settings could not be saved in the project file."),
                               QString(), this);
        box.exec();
        return;
    }
    // accept() comes only after a successful save, so the caller applies the getters only to
    // values that were stored.
    accept();
}

void CDlgLableScollSetting::on_btnCancel_clicked()
{
    close();
}

bool CDlgLableScollSetting::chooseColor(QColor &color, QAbstractButton *button)
{
    // The board is parented to this dialog and lives only for this run. When it is not accepted,
    // the colour and the button stay as they were and false is returned.
    CDlgColorBoard board(this);
    board.setColor(color);
    if (board.exec() != QDialog::Accepted)
        return false;
    color = board.getColor();
    button->setStyleSheet(buttonStyle(color));
    applyFormatControls();
    return true;
}

void CDlgLableScollSetting::on_m_pBtnSetColor_clicked()
{
    chooseColor(m_textColor, ui->m_pBtnSetColor);
}

void CDlgLableScollSetting::on_m_pBtnSetColorBackground_clicked()
{
    chooseColor(m_backgroundColor, ui->m_pBtnSetColorBackground);
}

void CDlgLableScollSetting::on_m_pFmtCbxFontType_currentIndexChanged(const QString &text)
{
    // A change of the font box applies all controls, not just the new family.
    Q_UNUSED(text)
    applyFormatControls();
}

void CDlgLableScollSetting::on_m_pCbxFontSize_currentIndexChanged(const QString &text)
{
    Q_UNUSED(text)
    applyFormatControls();
}

void CDlgLableScollSetting::on_m_pBtnBold_clicked()
{
    applyFormatControls();
}

void CDlgLableScollSetting::on_m_pBtnItalic_clicked()
{
    applyFormatControls();
}

void CDlgLableScollSetting::on_m_pBtnUnderline_clicked()
{
    applyFormatControls();
}

void CDlgLableScollSetting::on_m_pCbxDirector_currentIndexChanged(int index)
{
    // The direction is read through getDirection() when it is needed, so a change of the box needs
    // no work here.
    Q_UNUSED(index)
}
