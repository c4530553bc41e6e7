#include "protocol/runonguithread.h"

#include "protocol/ccodecnotifier.h"

#include <QMetaObject>

void runOnGuiThread(std::function<void()> call)
{
    if (!call)
        return;
    // The notifier lives in the GUI thread.
    QMetaObject::invokeMethod(CCodecNotifier::instance(), std::move(call), Qt::AutoConnection);
}
