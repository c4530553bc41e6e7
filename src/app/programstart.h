#pragma once
// Start-up steps that need nothing above the application frame: the
// language, the program folder with the current project file, and ending
// the decoder processes.

#include <QCoreApplication>
#include <QString>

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

// Ends every decoder process this program started (see CDecoderProcesses).
void killDecoderProcess();
