#pragma once
// Carries out an effect of a matched reply on the GUI thread. Called on the
// reply-analysis thread, it queues the call; queued calls and queued signals
// go to the same event queue of the GUI thread, so effects run there in the
// order in which the replies matched. Called on the GUI thread, it runs the
// call at once.
//
// The call must not refer to anything that lives only for the pass (the
// pass's codec, its result variables): capture values.
//
// While a pass collects the effects of its matches (an EffectCollector is
// installed on the calling thread), both runOnGuiThread and
// raiseInMatchOrder hand the call to the collector instead, so that it runs
// on the GUI thread at its place among the pass's other effects.

#include <functional>

void runOnGuiThread(std::function<void()> call);

// An effect that a parser raises while it reads a reply (the corrective
// commands): collected at its place while a pass collects on this thread,
// otherwise carried out at once on the calling thread.
void raiseInMatchOrder(std::function<void()> call);

class EffectCollector
{
public:
    virtual void collect(std::function<void()> call) = 0;

protected:
    ~EffectCollector() = default;
};

// Installs a collector on the calling thread for its own lifetime.
class CollectEffects
{
public:
    explicit CollectEffects(EffectCollector &collector);
    ~CollectEffects();
    CollectEffects(const CollectEffects &) = delete;
    CollectEffects &operator=(const CollectEffects &) = delete;

private:
    EffectCollector *m_previous;
};
