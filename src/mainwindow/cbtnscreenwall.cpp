#include "mainwindow/cbtnscreenwall.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

CBtnScreenWall::CBtnScreenWall(QWidget *parent) : CToolBarButton(parent), m_pEdit(new QLineEdit(this))
{
    m_pEdit->hide();
    connect(m_pEdit, &QLineEdit::editingFinished, this, &CBtnScreenWall::sl_editingFinished);
}

void CBtnScreenWall::sl_rename()
{
    const int h = height();
    m_pEdit->move(0, 2 * h / 3);
    m_pEdit->resize(width(), h / 3);
    m_pEdit->setText(text());
    m_pEdit->show();
    m_pEdit->setFocus(Qt::OtherFocusReason);
}

void CBtnScreenWall::sl_editingFinished()
{
    if (m_pEdit->isHidden())
        return;
    m_pEdit->hide();
    setText(m_pEdit->text());
}

void CBtnScreenWall::mouseDoubleClickEvent(QMouseEvent *) {}

void CBtnScreenWall::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F2)
        sl_rename();
    QWidget::keyPressEvent(event);
}

// Giving the editor the focus takes it from the button; only a focus loss
// to somewhere else ends the edit.
void CBtnScreenWall::focusOutEvent(QFocusEvent *event)
{
    if (!m_pEdit->isHidden() && !m_pEdit->hasFocus())
        sl_editingFinished();
    CToolBarButton::focusOutEvent(event);
}

void CBtnScreenWall::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    QAction *rename = menu.addAction(tr("Rename(&F2)"));
    if (menu.exec(event->globalPos()) == rename)
        sl_rename();
}
