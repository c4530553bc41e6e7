/*
 * Sends the effects of matched replies to the right place. A collector installed on the current
 * thread takes each call first. Without one, runOnGuiThread runs the call at once on the GUI
 * thread or queues it there, and raiseInMatchOrder runs it at once. CollectEffects installs a
 * collector for one scope and then puts back the one installed before it.
 */
#include "protocol/runonguithread.h"

#include "protocol/ccodecnotifier.h"

#include <QMetaObject>
#include <QThread>

namespace {
namespace runonguithread {

thread_local EffectCollector *t_collector = nullptr;

} // namespace runonguithread
} // namespace

void runOnGuiThread(std::function<void()> call)
{
    if (!call)
        return;
    if (runonguithread::t_collector) {
        runonguithread::t_collector->collect(std::move(call));
        return;
    }
    // The notifier lives in the GUI thread.
    CCodecNotifier *notifier = CCodecNotifier::instance();
    if (QThread::currentThread() == notifier->thread())
        call();
    else
        QMetaObject::invokeMethod(notifier, std::move(call), Qt::QueuedConnection);
}

void raiseInMatchOrder(std::function<void()> call)
{
    if (!call)
        return;
    if (runonguithread::t_collector)
        runonguithread::t_collector->collect(std::move(call));
    else
        call();
}

CollectEffects::CollectEffects(EffectCollector &collector)
    : m_previous(runonguithread::t_collector)
{
    runonguithread::t_collector = &collector;
}

CollectEffects::~CollectEffects()
{
    runonguithread::t_collector = m_previous;
}
