#include "app/cframelessdialog.h"

#include "app/captiontitle.h"

#include <QAbstractButton>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>

namespace {
namespace cframelessdialog {

QString idSelector(const QWidget *w, const char *type)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(type)
                                     : QLatin1Char('#') + w->objectName();
}

} // namespace cframelessdialog
} // namespace

CFramelessDialog::CFramelessDialog(QWidget *parent) : QDialog(parent) {}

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
