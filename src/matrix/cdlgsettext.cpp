/*
 * A modal dialog that edits a character format: a font box, a size box and three style toggles in
 * a toolbar drive a read-only preview. buildUi creates and connects the widgets, then
 * setFormatAndText loads a format into the controls. Every control change runs
 * sl_setCurrentFormat, which rebuilds the shared working format from what the controls show and
 * applies it to the whole preview. Yes stores the preview text and ends the run as accepted,
 * Cancel ends it as rejected, and Default resets the font to a 12-point regular face through the
 * same loading path.
 */
#include "matrix/cdlgsettext.h"

#include "matrix/dialogskin.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFontComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
namespace cdlgsettext {
constexpr int kDefaultSizeIndex = 8;   // "22"
} // namespace cdlgsettext
}

// The working format is created in the initializer, before buildUi, because buildUi already writes
// into it through sl_setCurrentFormat; a null format pointer starts from an empty QTextCharFormat.
CDlgSetText::CDlgSetText(const QTextCharFormat *format, const QString &text, QWidget *parent)
    : CFramelessDialog(parent), m_pFormat(QSharedPointer<QTextCharFormat>::create())
{
    setWindowTitle(tr("Set Text"));
    setFixedSize(320, 200);
    applyFramelessWindow(windowFlags());
    setModal(true);
    buildUi();
    setFormatAndText(format ? *format : QTextCharFormat(), text);
}

CDlgSetText::~CDlgSetText() = default;

// Six to 72 in steps of two gives 34 entries, so index 8 is 22 and index 3 is 12.
QStringList CDlgSetText::pointSizes()
{
    QStringList sizes;
    for (int size = 6; size <= 72; size += 2)
        sizes.append(QString::number(size));
    return sizes;
}

void CDlgSetText::buildUi()
{
    m_pFontCombo = new QFontComboBox;
    m_pFontCombo->setObjectName(QStringLiteral("m_pFontCombo"));
    m_pFontCombo->setEditable(false);
    m_pFontCombo->setFixedSize(120, 26);
    m_pSizeCombo = new QComboBox;
    m_pSizeCombo->setObjectName(QStringLiteral("m_pSizeCombo"));
    m_pSizeCombo->setEditable(false);
    m_pSizeCombo->setFixedSize(50, 26);
    m_pSizeCombo->addItems(pointSizes());
    m_pSizeCombo->setCurrentIndex(cdlgsettext::kDefaultSizeIndex);
    // The cast gives both pointers one type, which the braced list needs to deduce its element
    // type.
    for (QComboBox *box : {static_cast<QComboBox *>(m_pFontCombo), m_pSizeCombo})
        box->setStyleSheet(QStringLiteral("QComboBox{background-color:white;}"));

    const struct {
        QToolButton **button;
        const char *name;
        const char *tip;
        const char *icon;
    } styles[] = {
        {&m_pBtnBold, "m_pBtnBold", QT_TR_NOOP("Bold"), ":/images/font/textbold.png"},
        {&m_pBtnItalic, "m_pBtnItalic", QT_TR_NOOP("Italic"), ":/images/font/textitalic.png"},
        {&m_pBtnUnderline, "m_pBtnUnderline", QT_TR_NOOP("Underline"), ":/images/font/textunder.png"},
    };
    // QT_TR_NOOP only marks the tips for extraction; tr translates them here at run time, and each
    // new button is stored through the member pointer in its entry.
    for (const auto &entry : styles) {
        auto *button = new QToolButton;
        button->setObjectName(QLatin1String(entry.name));
        button->setCheckable(true);
        button->setToolTip(tr(entry.tip));
        button->setIcon(QIcon(QLatin1String(entry.icon)));
        *entry.button = button;
    }

    m_pToolBar = new QToolBar;
    m_pToolBar->setFixedHeight(30);
    m_pToolBar->setMovable(false);
    m_pToolBar->addWidget(m_pFontCombo);
    m_pToolBar->addWidget(m_pSizeCombo);
    m_pToolBar->addWidget(m_pBtnBold);
    m_pToolBar->addWidget(m_pBtnItalic);
    m_pToolBar->addWidget(m_pBtnUnderline);
    m_pToolBar->setStyleSheet(QStringLiteral("QToolBar{background-color:rgba(230,230,230,255);")
                              + QStringLiteral("background-color:qlineargradient(x1:0, y1:0, x2:1, y2:1,"
                                               "stop:0 rgba(230,230,230,255),stop:0.4 white, "
                                               "stop:1 rgba(230,230,230,255));")
                              + QStringLiteral("border-color:rgba(200,200,200,255)}"));

    m_pTextEdit = new QTextEdit;
    m_pTextEdit->setObjectName(QStringLiteral("m_pTextEdit"));
    // Read-only, so getText returns the text that setFormatAndText placed there.
    m_pTextEdit->setReadOnly(true);
    m_pTextEdit->setTextColor(m_colorText);
    // Called directly, before any connection exists, so the working format starts from what the
    // controls show: the font box's current family, 22 points and no style toggles.
    sl_setCurrentFormat();

    m_pBtnYes = new QPushButton(tr("Yes"));
    m_pBtnYes->setObjectName(QStringLiteral("m_pBtnYes"));
    // Enter presses Yes; the other buttons lose autoDefault below so that taking focus does not
    // make them the Enter target.
    m_pBtnYes->setDefault(true);
    m_pBtnCancel = new QPushButton(tr("Cancel"));
    m_pBtnCancel->setObjectName(QStringLiteral("m_pBtnCancel"));
    m_pBtnDefault = new QPushButton(tr("Default"));
    m_pBtnDefault->setObjectName(QStringLiteral("m_pBtnDefault"));
    m_pBtnClose = new QPushButton;
    m_pBtnClose->setObjectName(QStringLiteral("m_pBtnClose"));
    for (QPushButton *button : {m_pBtnCancel, m_pBtnDefault, m_pBtnClose})
        button->setAutoDefault(false);

    // Every control feeds the same slot, so any change rebuilds the whole format from all controls
    // at once.
    connect(m_pFontCombo, &QFontComboBox::currentFontChanged, this, &CDlgSetText::sl_setCurrentFormat);
    connect(m_pSizeCombo, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CDlgSetText::sl_setCurrentFormat);
    for (QToolButton *button : {m_pBtnBold, m_pBtnItalic, m_pBtnUnderline})
        connect(button, &QToolButton::clicked, this, &CDlgSetText::sl_setCurrentFormat);
    connect(m_pBtnYes, &QPushButton::clicked, this, &CDlgSetText::sl_OK);
    connect(m_pBtnCancel, &QPushButton::clicked, this, &CDlgSetText::sl_Cancel);
    connect(m_pBtnDefault, &QPushButton::clicked, this, &CDlgSetText::sl_DefaultTextFont);
    // The shared close button look; its click ends the run with 0.
    applyDialogLook(nullptr, nullptr, m_pBtnClose);
    keepFromDragging({m_pBtnYes, m_pBtnCancel, m_pBtnDefault});

    auto *title = new QLabel(tr("Change font"));
    title->setIndent(8);
    QWidget *panel = DialogSkin::makeMainPanel(this);
    QFrame *titleFrame = DialogSkin::makeTitleFrame(panel, title, m_pBtnClose);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_pBtnDefault);
    buttons->addWidget(m_pBtnYes);
    buttons->addWidget(m_pBtnCancel);

    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(1, 1, 1, 6);
    column->addWidget(titleFrame);
    column->addWidget(m_pToolBar);
    column->addWidget(m_pTextEdit);
    column->addLayout(buttons);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(8, 8, 8, 8);
    grid->setSpacing(0);
    grid->addWidget(panel);
}

void CDlgSetText::setFormatAndText(const QTextCharFormat &format, const QString &text)
{
    m_pTextEdit->setPlainText(text);
    m_pTextEdit->selectAll();

    m_pFormat->setFont(format.font());
    m_pFormat->setFontPointSize(format.fontPointSize());
    m_pFormat->setFontWeight(format.fontWeight());
    m_pFormat->setFontItalic(format.fontItalic());
    m_pFormat->setFontUnderline(format.fontUnderline());

    // Read before the combo boxes change, because a change of font fires sl_setCurrentFormat,
    // which overwrites the working format's size with the size box's old entry. The size is cut to
    // a whole number, so 22.0 finds index 8 while 13.5 looks for 13, finds none and yields -1.
    const int sizeIndex = m_pSizeCombo->findText(
        QString::number(static_cast<int>(m_pFormat->fontPointSize())),
        Qt::MatchExactly | Qt::MatchCaseSensitive);
    // The toggles are set before the combo boxes so that the slot their changes fire reads the new
    // style states. Bold is checked only for exactly QFont::Bold; any other weight shows unchecked
    // and is then stored as Normal.
    m_pBtnItalic->setChecked(m_pFormat->fontItalic());
    m_pBtnUnderline->setChecked(m_pFormat->fontUnderline());
    m_pBtnBold->setChecked(m_pFormat->fontWeight() == QFont::Bold);

    m_pTextEdit->setFont(m_pFormat->font());
    m_pTextEdit->setFocus();

    m_pFontCombo->setCurrentFont(m_pFormat->font());
    // An index of -1 leaves no entry selected, which the slot reads as size 0.
    m_pSizeCombo->setCurrentIndex(sizeIndex);
    // Neither box may have changed; the format must still be what they show.
    sl_setCurrentFormat();
}

void CDlgSetText::sl_setCurrentFormat()
{
    m_pFormat->setFont(m_pFontCombo->currentFont());
    // No entry (a size outside the list) reads as 0.
    m_pFormat->setFontPointSize(m_pSizeCombo->currentText().toInt());
    m_pFormat->setFontWeight(m_pBtnBold->isChecked() ? QFont::Bold : QFont::Normal);
    m_pFormat->setFontItalic(m_pBtnItalic->isChecked());
    m_pFormat->setFontUnderline(m_pBtnUnderline->isChecked());

    // Selecting all first makes the merge reach every character of the preview.
    m_pTextEdit->selectAll();
    m_pTextEdit->mergeCurrentCharFormat(*m_pFormat);
    m_pTextEdit->setFont(m_pFormat->font());
    m_pTextEdit->setFocus();
}

void CDlgSetText::sl_DefaultTextFont()
{
    // Passing the working format back through setFormatAndText refreshes every control: the reset
    // font is 12 points, normal weight and not italic, and 12 is index 3 in the size list.
    m_pFormat->setFont(QFont(tr("song typeface"), 12, QFont::Normal, false));
    setFormatAndText(*m_pFormat, m_pTextEdit->toPlainText());
}

void CDlgSetText::sl_OK()
{
    // The text is taken before done() so getText holds it once exec returns.
    m_strText = m_pTextEdit->toPlainText();
    done(QDialog::Accepted);
}

void CDlgSetText::sl_Cancel()
{
    done(QDialog::Rejected);
}

void CDlgSetText::closeEvent(QCloseEvent *event)
{
    event->accept();
    CFramelessDialog::closeEvent(event);
}
