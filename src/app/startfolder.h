#pragma once
// Where the file dialogs that start "on the desktop" start: the user's
// desktop folder when it exists, otherwise the home folder. A machine
// without a desktop folder (a server, a fresh account) would otherwise open
// the dialog in the home folder with "Desktop" typed in as the file name.

#include <QString>

namespace StartFolder {

// The desktop folder when it exists, otherwise the home folder; no trailing "/".
QString desktopOrHome();

} // namespace StartFolder
