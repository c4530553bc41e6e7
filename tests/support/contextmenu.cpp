/*
 * Pops up a widget's context menu by sending it a context-menu event, and watches for the popup
 * with a timer that polls every 10 ms. When the popup appears, the timer records each entry's
 * text, shortcut, enabled and checked state, then chooses the wanted entry with Return or closes
 * the menu.
 */
#include "contextmenu.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWidget>

ContextMenuRun chooseFromContextMenu(QWidget *w, const QString &entry, QPoint at)
{
    ContextMenuRun run;
    QTimer poll;
    poll.setInterval(10);
    int remaining = 300;
    // The timer can only fire while the widget's handler runs an event loop, such as the menu's
    // exec(). A menu that does not block is never seen, because polling stops as soon as sendEvent
    // returns.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu) {
            // After 300 empty polls of 10 ms, about 3 seconds, the search gives up.
            if (--remaining <= 0)
                poll.stop();
            return;
        }
        poll.stop();
        run.menuSeen = true;
        QAction *wanted = nullptr;
        const auto actions = menu->actions();
        for (QAction *a : actions) {
            run.entries << a->text();
            run.shortcuts << a->shortcut().toString();
            run.enabled << a->isEnabled();
            run.checked << a->isChecked();
            if (!entry.isEmpty() && a->text() == entry)
                wanted = a;
        }
        // A disabled entry cannot be chosen: the menu closes without a choice.
        if (!wanted || !wanted->isEnabled()) {
            menu->close();
            return;
        }
        run.chosen = true;
        // Making the entry active and pressing Return triggers it as a key press would, and this
        // also ends the menu's loop.
        menu->setActiveAction(wanted);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    poll.start();
    // A scroll area takes the pointer's context menu on its viewport.
    QWidget *target = w;
    if (auto *area = qobject_cast<QAbstractScrollArea *>(w))
        target = area->viewport();
    // The event carries the point in local coordinates and in global ones, mapped from the target.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
    QApplication::sendEvent(target, &event);
    poll.stop();
    return run;
}
