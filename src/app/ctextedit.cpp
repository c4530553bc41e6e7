/*
 * Text box whose right-click menu is built afresh on each event and run modally at the cursor,
 * offering copy, clear and select-all.
 */
#include "app/ctextedit.h"

#include <QContextMenuEvent>
#include <QMenu>

CTextEdit::CTextEdit(QWidget *parent) : QTextEdit(parent) {}

void CTextEdit::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    menu.addAction(tr("Copy"), this, &QTextEdit::copy);
    menu.addAction(tr("Clear"), this, &CTextEdit::sl_Clear);
    menu.addAction(tr("Select All"), this, &QTextEdit::selectAll);
    menu.exec(event->globalPos());
}

void CTextEdit::sl_Clear()
{
    clear();
}
