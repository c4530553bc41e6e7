#include "link/linkhandover.h"

#include "link/cdevicestatusexport.h"
#include "link/clinknotifier.h"

#include <QIODevice>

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

void deliverRead(QIODevice *device, const std::function<void()> &exportDone,
                 const std::function<void(unsigned char *, uint)> &deliver)
{
    CDeviceStatusExport *exporter = CDeviceStatusExport::instance();
    if (exporter->isExporting()) {
        // In this mode the bytes reach neither the monitor nor the analysis thread.
        // Told from the event loop: while a modal box runs inside this read's
        // notification, the device would signal no further reads.
        if (exporter->append(device->readAll()) == CDeviceStatusExport::Outcome::Finished)
            QMetaObject::invokeMethod(device, exportDone, Qt::QueuedConnection);
        return;
    }

    const QByteArray bytes = device->readAll();
    emit CLinkNotifier::instance()->si_showReceivedData(bytes);
    handOverInPieces(bytes, deliver);
}

} // namespace LinkHandOver
