/*
 * Finds the program folder and opens its Config.ini. programFolder always ends in "/", so
 * openConfig can append the file name directly.
 */
#include "app/configkeys.h"

#include "app/globals.h"

#include <QCoreApplication>
#include <QDir>

QString programFolder()
{
    if (!g_strAppDir.isEmpty())
        return g_strAppDir;
    QString dir = QDir::fromNativeSeparators(QCoreApplication::applicationDirPath());
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir;
}

std::unique_ptr<QSettings> openConfig()
{
    auto ini = std::make_unique<QSettings>(programFolder() + QStringLiteral("Config.ini"),
                                           QSettings::IniFormat);
    // The file's text is read and written through the GB2312 codec.
    ini->setIniCodec("GB2312");
    return ini;
}
