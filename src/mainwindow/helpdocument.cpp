#include "mainwindow/helpdocument.h"

#include "maintenance/cencrypt.h"

#include <QFileInfo>

namespace HelpDocument {

Restore restore(const QString &folder)
{
    const QString restored = folder + kRestoredName;
    if (QFileInfo::exists(restored))
        return Restore::Ready;
    const QString stored = folder + kStoredName;
    if (!QFileInfo::exists(stored))
        return Restore::NoDocument;
    // Written to a temporary file and renamed into place when complete.
    return rotateRightFileCopy(stored, restored) ? Restore::Ready : Restore::Failed;
}

} // namespace HelpDocument
