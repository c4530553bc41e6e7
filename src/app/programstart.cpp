/*
 * Start-up helpers that main calls in order: installLanguage, then initProjectPath, then
 * createInstallationFolders with the g_strAppDir that initProjectPath set.
 */
#include "app/programstart.h"

#include "app/cdecoderprocesses.h"
#include "app/configkeys.h"
#include "app/globals.h"

#include <QDir>
#include <QFileInfo>
#include <QTranslator>

int installLanguage(QTranslator &translator)
{
    const int lang = openConfig()->value(ConfigKey::LangCurrent, 1).toInt();
    const QString catalogue = lang == 0 ? QStringLiteral(":/chinese") : QStringLiteral(":/english");
    if (!translator.load(catalogue))
        qWarning("language catalogue %s not loaded", qPrintable(catalogue));
    QCoreApplication::installTranslator(&translator);
    return lang;
}

void initProjectPath(int instanceSeq, const QString &appDir)
{
    QString dir = QDir::fromNativeSeparators(appDir);
    // The trailing slash lets g_strAppDir + "Project/" and other joins form paths without further
    // checks.
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    g_strAppDir = dir;

    const QString path = openConfig()->value(ConfigKey::ProjectPath, QString()).toString();
    // A saved path is used only if it exists; a stale one falls back to the per-instance default,
    // e.g. instanceSeq 2 gives <program folder>Project/qxw2.QXW.
    if (!path.isEmpty() && QFileInfo::exists(path)) {
        g_strProjectFile = path;
        return;
    }

    const QString folder = g_strAppDir + QStringLiteral("Project/");
    if (!QFileInfo::exists(folder) && !QDir().mkdir(folder))
        qWarning("cannot create the project folder %s", qPrintable(folder));
    g_strProjectFile = folder + QStringLiteral("qxw%1.QXW").arg(instanceSeq);
}

const QStringList &installationFolders()
{
    // Built once on the first call; the returned reference stays valid for the program's life.
    static const QStringList folders{QStringLiteral("camera"), QStringLiteral("CenterControl"),
                                     QStringLiteral("EDID"), QStringLiteral("Exe")};
    return folders;
}

void createInstallationFolders(const QString &programFolder)
{
    const QDir dir(programFolder);
    for (const QString &name : installationFolders()) {
        // The join is a plain concatenation, which is why programFolder must end in "/".
        const QString path = programFolder + name;
        if (!QFileInfo::exists(path) && !dir.mkdir(name))
            qWarning("cannot create the folder %s", qPrintable(path));
    }
}

void killDecoderProcess()
{
    CDecoderProcesses::killAll();
}
