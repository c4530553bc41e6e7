/*
 * Builds the frameless dialog look and its drag-to-move behaviour from Qt style sheets and mouse
 * events. A subclass calls applyFramelessWindow, then applyDialogLook and applyButtonLook on its
 * form's parts. The two mouse handlers share m_bDragging and m_ptLast. Every styled button is
 * wired to stopDrag, so a press on it clears an armed drag.
 */
#include "maintenance/cframelesstooldialog.h"

#include <QAbstractButton>
#include <QFrame>
#include <QMouseEvent>

CFramelessToolDialog::CFramelessToolDialog(QWidget *parent) : QDialog(parent) {}

void CFramelessToolDialog::applyFramelessWindow(Qt::WindowFlags flags)
{
    setWindowOpacity(1.0);
    // The caller's window flags are kept; only the frameless hint is added to them.
    setWindowFlags(flags | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
}

void CFramelessToolDialog::applyDialogLook(QWidget *background, QFrame *titleFrame,
                                           QAbstractButton *closeButton)
{
    // Selected by object name, so the images stay off the children.
    if (background)
        background->setStyleSheet(
            QLatin1Char('#') + background->objectName()
            + QStringLiteral("{border-image: url(:/images/communication_Background1.png);}"));
    if (titleFrame)
        titleFrame->setStyleSheet(
            QLatin1Char('#') + titleFrame->objectName()
            + QStringLiteral("{border-image: url(:/images/communication_Title.png);}"));
    if (closeButton) {
        closeButton->setStyleSheet(QStringLiteral(
            "QPushButton{border-image: url(:/images/communication_close.png);}"
            "QPushButton:hover{border-image: url(:/images/communication_closeHover.png);}"));
        closeButton->setFocusPolicy(Qt::NoFocus);
        // Nothing in this class clears m_bDragging on release, so a press on a button is what
        // disarms it.
        keepFromDragging({closeButton});
        connect(closeButton, &QAbstractButton::clicked, this, &QWidget::close);
    }
}

void CFramelessToolDialog::applyButtonLook(const QList<QAbstractButton *> &buttons)
{
    // The selectors name QPushButton, so a button of another QAbstractButton class gets no image.
    for (QAbstractButton *button : buttons)
        button->setStyleSheet(QStringLiteral(
            "QPushButton{border-image: url(:/images/communication_button.png);}"
            "QPushButton:pressed,QPushButton:hover{"
            "border-image: url(:/images/communication_buttonPress.png);}"));
    keepFromDragging(buttons);
}

void CFramelessToolDialog::keepFromDragging(const QList<QAbstractButton *> &buttons)
{
    for (QAbstractButton *button : buttons)
        connect(button, &QAbstractButton::pressed, this, &CFramelessToolDialog::stopDrag);
}

void CFramelessToolDialog::stopDrag()
{
    m_bDragging = false;
}

void CFramelessToolDialog::mousePressEvent(QMouseEvent *event)
{
    // Only the left button arms a drag; other presses keep the base dialog's handling.
    if (event->button() != Qt::LeftButton) {
        QDialog::mousePressEvent(event);
        return;
    }
    m_bDragging = true;
    // Screen coordinates are used, so the window's own move does not change the next delta.
    m_ptLast = event->globalPos();
    event->accept();
}

void CFramelessToolDialog::mouseMoveEvent(QMouseEvent *event)
{
    if ((event->buttons() & Qt::LeftButton) && m_bDragging) {
        const QPoint now = event->globalPos();
        // The window moves by the pointer's travel since the last step: last (100, 100) and now
        // (110, 95) move it by (10, -5).
        move(pos() + (now - m_ptLast));
        m_ptLast = now;
    }
    event->accept();
}
