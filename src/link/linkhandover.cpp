#include "link/linkhandover.h"

#include <algorithm>
#include <cstring>

namespace LinkHandOver {

void handOverInPieces(const QByteArray &bytes,
                      const std::function<void(unsigned char *, uint)> &deliver)
{
    unsigned char buffer[kHandOverSize];
    for (int offset = 0; offset < bytes.size(); offset += kHandOverSize) {
        const int n = std::min(kHandOverSize, bytes.size() - offset);
        // The bytes handed on are followed by zeros: the receiver also reads
        // the chunk as zero-terminated text when it logs it.
        std::memset(buffer, 0, sizeof buffer);
        std::memcpy(buffer, bytes.constData() + offset, size_t(n));
        deliver(buffer, uint(n));
    }
}

} // namespace LinkHandOver
