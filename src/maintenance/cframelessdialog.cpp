/*
 * The dialog base is a frameless translucent tool window: the form's named widgets receive image
 * style sheets, and the window is dragged by hand. A left press on the free area arms dragging and
 * records the pointer's screen position. Each move with the left button held shifts the window by
 * the pointer's travel. A press on a connected button disarms dragging.
 */
#include "maintenance/cframelessdialog.h"

#include <QAbstractButton>
#include <QFrame>
#include <QMouseEvent>

namespace {

const char *const kBackgroundStyle =
    "QWidget#widget{border-image: url(:/images/communication_Background1.png);}";
const char *const kTitleStyle =
    "QFrame#frame{border-image: url(:/images/communication_Title.png);}";
const char *const kCloseStyle =
    "QPushButton{border-image: url(:/images/communication_close.png);}"
    "QPushButton:hover{border-image: url(:/images/communication_closeHover.png);}";
const char *const kImageButtonStyle =
    "QPushButton{border-image: url(:/images/communication_button.png);}"
    "QPushButton:pressed,QPushButton:hover"
    "{border-image: url(:/images/communication_buttonPress.png);}";

} // namespace

CFramelessDialog::CFramelessDialog(QWidget *parent) : QDialog(parent)
{
    setWindowOpacity(1.0);
    // Frameless and translucent, so only the images drawn by the form show as the window.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
}

void CFramelessDialog::applyFrameLooks(std::initializer_list<QAbstractButton *> imageButtons)
{
    // Each part is looked up by object name, and a form without it is skipped.
    if (auto *background = findChild<QWidget *>(QStringLiteral("widget")))
        background->setStyleSheet(QLatin1String(kBackgroundStyle));
    if (auto *title = findChild<QFrame *>(QStringLiteral("frame")))
        title->setStyleSheet(QLatin1String(kTitleStyle));
    if (auto *close = findChild<QAbstractButton *>(QStringLiteral("btnCloseDialog"))) {
        close->setStyleSheet(QLatin1String(kCloseStyle));
        // The text is cleared so only the image shows, and the close button takes no focus.
        close->setText(QString());
        close->setFocusPolicy(Qt::NoFocus);
    }
    for (QAbstractButton *button : imageButtons)
        button->setStyleSheet(QLatin1String(kImageButtonStyle));
}

void CFramelessDialog::disarmDragOnPress(std::initializer_list<QAbstractButton *> buttons)
{
    for (QAbstractButton *button : buttons)
        connect(button, &QAbstractButton::pressed, this, &CFramelessDialog::button_pressed);
}

void CFramelessDialog::button_pressed()
{
    // The flag is not cleared on release, so this disarms a drag armed by an earlier press on the
    // free area.
    m_bDragging = false;
}

void CFramelessDialog::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_bDragging = true;
        // Screen coordinates keep the measured travel independent of the window's own movement.
        m_pressPos = event->screenPos().toPoint();
        event->accept();
        return;
    }
    QDialog::mousePressEvent(event);
}

void CFramelessDialog::mouseMoveEvent(QMouseEvent *event)
{
    if ((event->buttons() & Qt::LeftButton) && m_bDragging) {
        const QPoint now = event->screenPos().toPoint();
        // Example: a press at (100,100) followed by a move to (110,95) shifts the window by
        // (10,-5). The next step then measures from (110,95).
        move(pos() + now - m_pressPos);
        m_pressPos = now;
    }
    // Every move is accepted, whether or not a drag is in progress.
    event->accept();
}
