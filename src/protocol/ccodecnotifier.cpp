#include "protocol/ccodecnotifier.h"

#include <QCoreApplication>

CCodecNotifier::CCodecNotifier() = default;

CCodecNotifier *CCodecNotifier::instance()
{
    // Made on first use (the send facade uses it during static initialisation,
    // on the main thread). It must live in the GUI thread whoever asks first,
    // because queued calls to the GUI thread are posted through it.
    static CCodecNotifier *notifier = [] {
        auto *n = new CCodecNotifier;
        if (QCoreApplication *app = QCoreApplication::instance())
            n->moveToThread(app->thread());
        return n;
    }();
    return notifier;
}
