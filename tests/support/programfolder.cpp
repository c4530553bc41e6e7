/*
 * Backs a test program folder with a QTemporaryDir, creating Project/ and the installation folders
 * on construction. Every config call opens a fresh QSettings on Config.ini with the GB2312 codec,
 * so each read sees what earlier writes synced to disk.
 */
#include "programfolder.h"

#include "app/programstart.h"

#include <QDir>
#include <QSettings>

ProgramFolder::ProgramFolder()
{
    // Where the temporary folder could not be made, nothing is created and isValid() is false.
    if (!m_dir.isValid())
        return;
    QDir(m_dir.path()).mkpath(QStringLiteral("Project"));
    createInstallationFolders(path());
}

bool ProgramFolder::isValid() const { return m_dir.isValid(); }

QString ProgramFolder::path() const
{
    // "/tmp/abc" becomes "/tmp/abc/", so configPath() is "/tmp/abc/Config.ini".
    return QDir::fromNativeSeparators(m_dir.path()) + QLatin1Char('/');
}

QString ProgramFolder::configPath() const { return path() + QStringLiteral("Config.ini"); }
QString ProgramFolder::projectFolder() const { return path() + QStringLiteral("Project/"); }
QString ProgramFolder::filePath(const QString &name) const { return path() + name; }

void ProgramFolder::writeConfig(const QString &key, const QVariant &value)
{
    QSettings ini(configPath(), QSettings::IniFormat);
    ini.setIniCodec("GB2312");
    ini.setValue(key, value);
    // Syncs before returning so a program started next reads the value from the file.
    ini.sync();
}

QVariant ProgramFolder::readConfig(const QString &key, const QVariant &fallback) const
{
    QSettings ini(configPath(), QSettings::IniFormat);
    ini.setIniCodec("GB2312");
    return ini.value(key, fallback);
}

bool ProgramFolder::hasConfig(const QString &key) const
{
    QSettings ini(configPath(), QSettings::IniFormat);
    ini.setIniCodec("GB2312");
    return ini.contains(key);
}
