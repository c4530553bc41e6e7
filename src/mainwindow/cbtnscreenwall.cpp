#include "mainwindow/cbtnscreenwall.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

CBtnScreenWall::CBtnScreenWall(QWidget *parent)
    : CToolBarButton(parent), m_pLineEdit(new QLineEdit(this))
{
    m_pLineEdit->setText(text());
    m_pLineEdit->hide();
    connect(m_pLineEdit, &QLineEdit::editingFinished, this, &CBtnScreenWall::sl_editingFinished);
}

void CBtnScreenWall::sl_rename()
{
    const int h = height();
    const int w = width();
    // Covers the text under the icon.
    m_pLineEdit->move(0, 2 * h / 3);
    m_pLineEdit->resize(w, h / 3);
    m_pLineEdit->setText(text());
    m_pLineEdit->show();
    m_pLineEdit->setFocus(Qt::OtherFocusReason);
}

void CBtnScreenWall::sl_editingFinished()
{
    m_pLineEdit->hide();
    setText(m_pLineEdit->text());
}

void CBtnScreenWall::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A double click acts as one click: its second press is not a press again.
    Q_UNUSED(event)
}

void CBtnScreenWall::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F2)
        sl_rename();
    // Every key travels on to the parent, as for a plain widget.
    QWidget::keyPressEvent(event);
}

void CBtnScreenWall::focusOutEvent(QFocusEvent *event)
{
    // Opening the editor moves the focus from the button to the editor; that
    // must leave the editor open. Focus going anywhere else ends the edit.
    if (m_pLineEdit->isVisible() && QApplication::focusWidget() != m_pLineEdit)
        sl_editingFinished();
    CToolBarButton::focusOutEvent(event);
}

void CBtnScreenWall::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    QAction *rename = menu.addAction(tr("Rename(&F2)"));
    rename->setShortcut(QKeySequence());
    if (menu.exec(event->globalPos()) == rename)
        sl_rename();
}
