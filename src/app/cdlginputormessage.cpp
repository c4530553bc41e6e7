#include "app/cdlginputormessage.h"

#include "app/cframelessdialog.h"

#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QWindow>

#include <cmath>

namespace {
namespace cdlginputormessage {

const char *const kButtonStyle =
    "QPushButton{border-image: url(:/images/communication_button.png);}"
    "QPushButton:pressed,QPushButton:hover{border-image: url(:/images/communication_buttonPress.png);}";

const char *const kCloseStyle =
    "QPushButton{border-image: url(:/images/communication_close.png);}"
    "QPushButton:hover{border-image: url(:/images/communication_closeHover.png);}";

const int kTitleHeight = 31;

// Global cursor coordinate to whole pixels, halves rounded up.
int roundedCoordinate(qreal v)
{
    return static_cast<int>(std::floor(v + 0.5));
}

QFont boxFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(9);
    return font;
}

} // namespace cdlginputormessage
} // namespace

CDlgInputOrMessage::CDlgInputOrMessage(int kind, const QString &title, const QString &text,
                                       const QString &defaultText, QWidget *parent)
    : QDialog(parent), m_nKind(kind)
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowOpacity(1);
    setStyleSheet(QStringLiteral("color: rgb(3, 67, 115);"));
    setFont(cdlginputormessage::boxFont());
    // A box the caller gave no title is still named in window lists.
    setWindowTitle(title.trimmed().isEmpty() ? tr("Information") : title);

    m_pBackground = new QWidget(this);
    m_pBackground->setObjectName(QStringLiteral("widgetBackground"));
    m_pBackground->setStyleSheet(QStringLiteral(
        "QWidget{border-image: url(:/images/communication_Background1.png);color: rgb(3, 67, 115);}"));

    m_pTitleFrame = new QFrame(m_pBackground);
    m_pTitleFrame->setObjectName(QStringLiteral("frameTitle"));
    m_pTitleFrame->setStyleSheet(
        QStringLiteral("QFrame{border-image: url(:/images/communication_Title.png);}"));
    m_pTitleFrame->setFixedHeight(cdlginputormessage::kTitleHeight);

    m_pLabelTitle = new QLabel(QStringLiteral("   ") + title, m_pTitleFrame);
    m_pLabelTitle->setObjectName(QStringLiteral("labelTitle"));
    m_pLabelTitle->setFixedWidth(200);
    CFramelessDialog::applyCaptionLook(m_pLabelTitle);

    m_pBtnClose = new QPushButton(m_pTitleFrame);
    m_pBtnClose->setObjectName(QStringLiteral("btnClose"));
    m_pBtnClose->setStyleSheet(QLatin1String(cdlginputormessage::kCloseStyle));
    m_pBtnClose->setFixedSize(34, cdlginputormessage::kTitleHeight);
    m_pBtnClose->setAutoDefault(false);
    m_pBtnClose->setFocusPolicy(Qt::NoFocus);

    m_pLabelText = new QLabel(text);
    m_pLabelText->setObjectName(QStringLiteral("labelText"));

    m_pLabelHint = new QLabel;
    m_pLabelHint->setObjectName(QStringLiteral("labelHint"));
    m_pLabelHint->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));

    m_pLineEdit = new QLineEdit(defaultText);
    m_pLineEdit->setObjectName(QStringLiteral("lineEdit"));

    m_pBtnOK = new QPushButton(tr("Yes"));
    m_pBtnOK->setObjectName(QStringLiteral("btnOK"));
    m_pBtnCancel = new QPushButton(tr("Cancel"));
    m_pBtnCancel->setObjectName(QStringLiteral("btnCancel"));
    for (QPushButton *button : {m_pBtnOK, m_pBtnCancel}) {
        button->setFixedSize(75, 23);
        button->setStyleSheet(QLatin1String(cdlginputormessage::kButtonStyle));
    }
    m_pBtnOK->setDefault(true);

    // The rows belong to the box itself; the background lies behind them
    // (its style would otherwise draw the background image into every label).
    auto *column = new QVBoxLayout(this);

    auto *topRow = new QHBoxLayout;
    topRow->setContentsMargins(0, 10, 0, 10);
    column->addLayout(topRow);

    auto *textRow = new QHBoxLayout;
    textRow->setContentsMargins(25, 10, 25, 0);
    textRow->addWidget(m_pLabelText);
    column->addLayout(textRow);

    if (hasInputLine()) {
        auto *inputColumn = new QVBoxLayout;
        inputColumn->setContentsMargins(25, 0, 25, 5);
        inputColumn->addWidget(m_pLineEdit);
        inputColumn->addWidget(m_pLabelHint);
        // The hint appears later; keep a line free for it so the fixed-size box has room.
        m_pLabelHint->setMinimumHeight(m_pLabelHint->fontMetrics().height());
        column->addLayout(inputColumn);
        m_pLineEdit->setFocus();
    } else {
        // Not part of this kind of box: owned by it, never shown.
        m_pLineEdit->setParent(this);
        m_pLineEdit->hide();
        m_pLabelHint->setParent(this);
        m_pLabelHint->hide();
    }

    auto *buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(25, 0, 25, 10);
    buttonRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    buttonRow->addWidget(m_pBtnOK);
    if (m_nKind != Information) {
        buttonRow->addWidget(m_pBtnCancel);
    } else {
        m_pBtnCancel->setParent(this);
        m_pBtnCancel->hide();
    }
    column->addLayout(buttonRow);

    layoutFrame();

    for (QWidget *w : std::initializer_list<QWidget *>{m_pLabelText, m_pLabelHint, m_pLineEdit,
                                                       m_pBtnOK, m_pBtnCancel, m_pBtnClose})
        w->setFont(cdlginputormessage::boxFont());

    connect(m_pBtnOK, &QPushButton::clicked, this, &CDlgInputOrMessage::on_btnOK_click);
    connect(m_pBtnCancel, &QPushButton::clicked, this, &CDlgInputOrMessage::on_btnCancel_click);
    connect(m_pBtnClose, &QPushButton::clicked, this, &CDlgInputOrMessage::on_btnCancel_click);
    for (QPushButton *button : {m_pBtnOK, m_pBtnCancel, m_pBtnClose})
        connect(button, &QPushButton::pressed, this, &CDlgInputOrMessage::button_pressed);
    // The box is dragged from its own position.
    CFramelessDialog::confirmPositionAtEachShowing(this);
}

CDlgInputOrMessage::~CDlgInputOrMessage() = default;

bool CDlgInputOrMessage::hasInputLine() const
{
    return m_nKind != Question && m_nKind != Information;
}

// The box takes the size of its content plus a border for the drawn frame;
// the background covers it and the title bar lies across its top.
void CDlgInputOrMessage::layoutFrame()
{
    adjustSize();
    const int w = width() + 50;
    const int h = height() + 30;
    setFixedSize(w, h);
    m_pBackground->setGeometry(0, 0, w, h);
    m_pTitleFrame->setGeometry(0, h * 14 / 475, w, cdlginputormessage::kTitleHeight);
    m_pBtnClose->setGeometry((w - 1) - 32 - w * 14 / 711, 0, 34, cdlginputormessage::kTitleHeight);
    m_pLabelTitle->setGeometry(15, 0, m_pLabelTitle->width(), cdlginputormessage::kTitleHeight);
}

void CDlgInputOrMessage::on_btnOK_click()
{
    if (hasInputLine() && m_pLineEdit->text().isEmpty()) {
        m_pLabelHint->setText(tr("Please input content, cannot be empty."));
        m_pLabelHint->show();
        return;
    }
    okPressed = true;
    enteredText = m_pLineEdit->text();
    // Ends exec() with 0 directly: close() would come back through reject().
    done(0);
}

void CDlgInputOrMessage::on_btnCancel_click()
{
    okPressed = false;
    enteredText.clear();
    done(1);
}

void CDlgInputOrMessage::reject()
{
    // Escape and the window system's close reach the box here.
    on_btnCancel_click();
}

void CDlgInputOrMessage::button_pressed()
{
    m_bDragArmed = false;
}

void CDlgInputOrMessage::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_bDragArmed = true;
        m_nLastX = cdlginputormessage::roundedCoordinate(event->screenPos().x());
        m_nLastY = cdlginputormessage::roundedCoordinate(event->screenPos().y());
    }
    QDialog::mousePressEvent(event);
}

void CDlgInputOrMessage::mouseMoveEvent(QMouseEvent *event)
{
    if ((event->buttons() & Qt::LeftButton) && m_bDragArmed) {
        const int x = cdlginputormessage::roundedCoordinate(event->screenPos().x());
        const int y = cdlginputormessage::roundedCoordinate(event->screenPos().y());
        move(pos() + QPoint(x - m_nLastX, y - m_nLastY));
        m_nLastX = x;
        m_nLastY = y;
    }
    QDialog::mouseMoveEvent(event);
}

QWidget *CDlgInputOrMessage::windowSpokenFor() const
{
    const auto usable = [this](QWidget *w) { return w && w != this && w->isVisible(); };
    QWidget *own = parentWidget() ? parentWidget()->window() : nullptr;
    if (usable(own))
        return own;
    if (QWidget *active = QApplication::activeWindow(); usable(active))
        return active;
    if (QWidget *modal = QApplication::activeModalWidget(); usable(modal))
        return modal;
    return nullptr;
}

// The toolkit places a dialog from its parent's geometry: a hidden parent
// (a dialog already closed, or not opened yet) puts the box at the screen's
// top-left corner, no parent puts it in the middle of the screen whatever
// window the operator works in, and its allowance for a window frame moves
// a frameless box off the centre. The box is placed here instead.
void CDlgInputOrMessage::showEvent(QShowEvent *event)
{
    const bool placedByCaller = testAttribute(Qt::WA_Moved);
    QDialog::showEvent(event);
    if (event->spontaneous() || placedByCaller)
        return;

    QWidget *over = windowSpokenFor();
    // The window may be one that a window manager has just framed, whose
    // position the toolkit took from the frame's first place.
    CFramelessDialog::confirmPosition(over);
    // A frameless window is what the operator sees of it; the frame the
    // toolkit allows for it can be measured while a window manager is still
    // framing it, and be wrong from then on.
    const bool frameless = over && over->windowFlags().testFlag(Qt::FramelessWindowHint);
    const QRect area = over ? (frameless ? over->geometry() : over->frameGeometry()) : QRect();
    QScreen *screen = over ? QGuiApplication::screenAt(area.center()) : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QPoint centre = over ? area.center() : available.center();
    QPoint topLeft = centre - QPoint(width() / 2, height() / 2);
    topLeft.setX(qBound(available.left(), topLeft.x(), qMax(available.left(), available.right() + 1 - width())));
    topLeft.setY(qBound(available.top(), topLeft.y(), qMax(available.top(), available.bottom() + 1 - height())));
    move(topLeft);
    // Not a place the caller chose: the next show places the box again.
    setAttribute(Qt::WA_Moved, false);

    // A box without a shown parent stays above the window it speaks for.
    if (over && over != (parentWidget() ? parentWidget()->window() : nullptr) && windowHandle())
        windowHandle()->setTransientParent(over->windowHandle());
}
