#pragma once
// Carries out an effect of a matched reply on the GUI thread. Called on the
// reply-analysis thread, it queues the call; queued calls and queued signals
// go to the same event queue of the GUI thread, so effects run there in the
// order in which the replies matched. Called on the GUI thread, it runs the
// call at once.
//
// The call must not refer to anything that lives only for the pass (the
// pass's codec, its result variables): capture values.

#include <functional>

void runOnGuiThread(std::function<void()> call);
