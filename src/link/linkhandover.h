#pragma once
// Hands one read of a client to the reply-analysis thread. The hand-over
// buffer and the analysis ring each hold kHandOverSize bytes, so a larger
// read is handed over in pieces of at most that size, in order; nothing is
// dropped.

#include <QByteArray>

#include <functional>

namespace LinkHandOver {

inline constexpr int kHandOverSize = 20480;

// For each piece: a buffer of kHandOverSize bytes is zeroed, the piece copied
// to its start and deliver(buffer, piece length) called. The buffer is valid
// only during the call.
void handOverInPieces(const QByteArray &bytes,
                      const std::function<void(unsigned char *, uint)> &deliver);

} // namespace LinkHandOver
