#include "link/clinknotifier.h"

#include <QCoreApplication>

CLinkNotifier::CLinkNotifier() = default;

CLinkNotifier *CLinkNotifier::instance()
{
    static CLinkNotifier *notifier = [] {
        auto *n = new CLinkNotifier;
        if (QCoreApplication *app = QCoreApplication::instance())
            n->moveToThread(app->thread());
        return n;
    }();
    return notifier;
}
