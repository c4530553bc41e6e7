#pragma once
// Drives a widget's context menu from a test: sends the context-menu event
// and, while the menu runs, records its entries and chooses one by text.

#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

class QWidget;

struct ContextMenuRun
{
    bool menuSeen = false;      // a menu popped up
    QStringList entries;        // its entries' texts, in order
    QStringList shortcuts;      // their shortcuts, in order
    QList<bool> enabled;        // whether each entry could be chosen, in order
    QList<bool> checked;        // whether each entry was ticked, in order
    bool chosen = false;        // the entry was found and chosen
};

// Opens w's context menu at local point at and chooses the entry whose text
// is entry (closes the menu without a choice when entry is empty, missing or
// disabled).
ContextMenuRun chooseFromContextMenu(QWidget *w, const QString &entry, QPoint at = QPoint(5, 5));
