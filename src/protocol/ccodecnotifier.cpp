#include "protocol/ccodecnotifier.h"

CCodecNotifier::CCodecNotifier() = default;

CCodecNotifier *CCodecNotifier::instance()
{
    // Made on first use; the send facade uses it during static initialisation.
    static CCodecNotifier *notifier = new CCodecNotifier;
    return notifier;
}
