#pragma once
// Hands one read of a client to the reply-analysis thread. The hand-over
// buffer and the analysis ring each hold kHandOverSize bytes, so a larger
// read is handed over in pieces of at most that size, in order; nothing is
// dropped.

#include <QByteArray>

#include <functional>

class QIODevice;

namespace LinkHandOver {

inline constexpr int kHandOverSize = 20480;

// For each piece: a buffer of kHandOverSize bytes is zeroed, the piece copied
// to its start and deliver(buffer, piece length) called. The buffer is valid
// only during the call.
void handOverInPieces(const QByteArray &bytes,
                      const std::function<void(unsigned char *, uint)> &deliver);

// One read of a client, the same on both links: everything the device has is
// read. While the device-status export runs, the bytes go only to its file,
// and when they end it, exportDone() runs from the event loop after this read
// has been handled (not at all when device is gone by then). Otherwise they go
// to the command monitor and then, in pieces, to deliver (the client's
// hand-over signal).
void deliverRead(QIODevice *device, const std::function<void()> &exportDone,
                 const std::function<void(unsigned char *, uint)> &deliver);

} // namespace LinkHandOver
