/*
 * Picks the start folder for file dialogs: the desktop folder when the system names one that
 * exists, otherwise the home folder.
 */
#include "app/startfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace StartFolder {

QString desktopOrHome()
{
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (!desktop.isEmpty() && QFileInfo(desktop).isDir())
        return QDir::cleanPath(desktop);
    return QDir::cleanPath(QDir::homePath());
}

} // namespace StartFolder
