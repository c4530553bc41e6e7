#include "link/clinknotifier.h"

#include "app/globals.h"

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

void CLinkNotifier::clearLinkCardType()
{
    g_nLinkCardType = 0;
    emit si_updateLinkCardType(0);
}
