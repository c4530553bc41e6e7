#include "app/cframelessdialog.h"

#include "app/captiontitle.h"
#include "app/screenscaling.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <QX11Info>

#include <xcb/xcb.h>

#include <cstdlib>

namespace {
namespace cframelessdialog {

QString idSelector(const QWidget *w, const char *type)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(type)
                                     : QLatin1Char('#') + w->objectName();
}

// Where the X server has the window's top-left corner, in the toolkit's
// coordinates; false without an X11 display or an answer.
bool serverPosition(QWidget *window, QPoint *position)
{
    if (!QX11Info::isPlatformX11())
        return false;
    xcb_connection_t *connection = QX11Info::connection();
    const auto id = xcb_window_t(window->winId());
    const auto root = xcb_window_t(QX11Info::appRootWindow());
    xcb_generic_error_t *error = nullptr;
    xcb_translate_coordinates_reply_t *reply = xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, id, root, 0, 0), &error);
    std::free(error);
    if (!reply)
        return false;
    // The server counts device pixels over all screens; the toolkit scales
    // each screen about its own corner. Mapped through the window's screen,
    // the place is the one the toolkit asks the server for when it moves the
    // window there, so putting the toolkit right moves nothing.
    *position = ScreenScaling::of(window->windowHandle()).fromNative(QPoint(reply->dst_x, reply->dst_y));
    std::free(reply);
    return true;
}

// Confirms a window's position once the window system shows it after each
// showing: on the widget's show, the window whose exposure is awaited.
class PositionWatch : public QObject
{
public:
    explicit PositionWatch(QWidget *window) : QObject(window), m_window(window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::Show && !event->spontaneous()) {
            QWindow *handle = m_window->windowHandle();
            if (handle && handle != m_handle) {
                if (m_handle)
                    m_handle->removeEventFilter(this);
                handle->installEventFilter(this);
                m_handle = handle;
            }
            m_bAwaited = true;
        } else if (watched == m_handle && event->type() == QEvent::Expose && m_bAwaited
                   && m_handle->isExposed()) {
            m_bAwaited = false;
            // After the exposure is handled, not from inside it.
            QTimer::singleShot(0, m_window, [window = m_window] {
                if (window && window->isVisible())
                    CFramelessDialog::confirmPosition(window);
            });
        }
        return false;
    }

private:
    QPointer<QWidget> m_window;
    QPointer<QWindow> m_handle;
    bool m_bAwaited = false;
};

} // namespace cframelessdialog
} // namespace

CFramelessDialog::CFramelessDialog(QWidget *parent) : QDialog(parent)
{
    confirmPositionAtEachShowing(this);
}

void CFramelessDialog::confirmPosition(QWidget *window)
{
    // Until the window system shows the window, a window manager may still
    // be placing it.
    if (!window || !window->isWindow() || !window->isVisible() || !window->windowHandle()
        || !window->windowHandle()->isExposed())
        return;
    QPoint actual;
    if (!cframelessdialog::serverPosition(window, &actual))
        return;
    const QPoint off = actual - window->geometry().topLeft();
    if (off.isNull())
        return;
    // Asks for the place the window has: the window manager leaves it there
    // and confirms it, and the toolkit takes it at once. Not a place the
    // program chose: a dialog still opens over its parent next time.
    const bool chosen = window->testAttribute(Qt::WA_Moved);
    window->move(window->pos() + off);
    window->setAttribute(Qt::WA_Moved, chosen);
}

void CFramelessDialog::confirmPositionAtEachShowing(QWidget *window)
{
    new cframelessdialog::PositionWatch(window);
}

void CFramelessDialog::applyFramelessWindow(Qt::WindowFlags flags)
{
    setWindowOpacity(1.0);
    setWindowFlags(flags | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
}

void CFramelessDialog::applyDialogLook(QWidget *background, QFrame *titleFrame,
                                       QAbstractButton *closeButton)
{
    // Selected by object name, so the images stay off the children.
    if (background)
        background->setStyleSheet(
            cframelessdialog::idSelector(background, "QWidget")
            + QStringLiteral("{border-image: url(:/images/communication_Background1.png);}"));
    if (titleFrame) {
        titleFrame->setStyleSheet(
            cframelessdialog::idSelector(titleFrame, "QFrame")
            + QStringLiteral("{\n\tborder-image: url(:/images/communication_Title.png);\n}"));
        // The one label in the title bar is the caption; the window title follows it.
        const QList<QLabel *> labels = titleFrame->findChildren<QLabel *>();
        if (labels.size() == 1) {
            applyCaptionLook(labels.first());
            CaptionTitle::follow(this, labels.first());
        }
    }
    if (closeButton) {
        applyCloseButtonLook(closeButton);
        connect(closeButton, &QAbstractButton::clicked, this, &QWidget::close);
    }
}

void CFramelessDialog::applyCaptionLook(QLabel *caption)
{
    // The label's own sheet wins over any sheet of the dialog.
    caption->setStyleSheet(QStringLiteral("color: rgb(255, 255, 255); font-weight: normal; font-size: 9pt;"));
}

void CFramelessDialog::applyCloseButtonLook(QAbstractButton *closeButton)
{
    closeButton->setStyleSheet(QStringLiteral(
        "QPushButton{border-image: url(:/images/communication_close.png);}"
        "QPushButton:hover{border-image: url(:/images/communication_closeHover.png);}"));
    closeButton->setFocusPolicy(Qt::NoFocus);
    keepFromDragging({closeButton});
}

void CFramelessDialog::applyButtonLook(const QList<QAbstractButton *> &buttons)
{
    for (QAbstractButton *button : buttons)
        button->setStyleSheet(QStringLiteral(
            "QPushButton{border-image: url(:/images/communication_button.png);"
            "color: rgb(3, 67, 115);}"
            "QPushButton:pressed,QPushButton:hover{"
            "border-image: url(:/images/communication_buttonPress.png);}"
            "QPushButton:disabled{color: rgb(120, 120, 120);}"));
    keepFromDragging(buttons);
}

void CFramelessDialog::keepFromDragging(const QList<QAbstractButton *> &buttons)
{
    for (QAbstractButton *button : buttons)
        connect(button, &QAbstractButton::pressed, this, &CFramelessDialog::stopDrag);
}

void CFramelessDialog::stopDrag()
{
    m_bDragging = false;
}

void CFramelessDialog::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QDialog::mousePressEvent(event);
        return;
    }
    m_bDragging = true;
    m_ptLast = event->globalPos(); // whole pixels, rounded
    event->accept();
}

void CFramelessDialog::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton) {
        if (m_bDragging) {
            const QPoint now = event->globalPos();
            move(pos() + (now - m_ptLast));
            m_ptLast = now;
        }
        event->accept();
        return;
    }
    QDialog::mouseMoveEvent(event);
}

void CFramelessDialog::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_bDragging = false;
    QDialog::mouseReleaseEvent(event);
}
