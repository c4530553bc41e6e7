#pragma once
// Start-up steps that need nothing above the application frame: the
// language, the program folder with the current project file and the folders
// an installation provides, and ending the decoder processes.

#include <QCoreApplication>
#include <QString>
#include <QStringList>

class QTranslator;

// Reads lang/current from Config.ini (default 1), loads ":/chinese" into the
// translator for 0 and ":/english" for any other value, installs it and
// returns the value. A catalogue that fails to load leaves the source texts.
int installLanguage(QTranslator &translator);

// Sets g_strAppDir to appDir ("/" separators, trailing "/") and
// g_strProjectFile to ProjectPath/Path of Config.ini when that names
// something that exists, otherwise to Project/qxw<instanceSeq>.QXW in the
// program folder, creating the Project folder when it is missing.
// Config.ini is not written; the project file is not created here.
void initProjectPath(int instanceSeq,
                     const QString &appDir = QCoreApplication::applicationDirPath());

// The folders an installation provides beside the program, by name: the
// camera lists, the center-control projects with their registry and
// simulator, the EDID tool and the extension programs. The build lays them
// out beside the executable.
const QStringList &installationFolders();

// Makes every installation folder that is missing in programFolder ("/" at
// the end; one level each). A folder that cannot be made, or a file standing
// in its place, is left to the part that uses it, which reports what it
// cannot open.
void createInstallationFolders(const QString &programFolder);

// Ends every decoder process this program started (see CDecoderProcesses).
void killDecoderProcess();
