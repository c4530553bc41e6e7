#pragma once
// The device link's generations. Every connect, disconnect and lost
// connection starts a new one. The bytes the device sends belong to the
// generation during which they were received, and so do the replies read from
// them: what a reply tells about the device that is linked (its card type,
// that it has a splice card, that it still answers) is taken only while its
// generation is still the current one, so that the replies of a device that
// is gone change nothing of what the program knows about the device it is
// linked to now. Used on the GUI thread.

#include <QtGlobal>

namespace LinkGeneration {

quint32 current();
// A new link starts (or the old one ends): replies received until now are
// of the link before.
void advance();

} // namespace LinkGeneration
