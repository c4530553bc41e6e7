#pragma once
// A temporary program folder for tests, laid out as an installation: its own
// Config.ini, the Project/ folder and the installation folders (camera/,
// CenterControl/, EDID/, Exe/), so a test never touches the folder of the
// build or another test's files.

#include <QString>
#include <QTemporaryDir>
#include <QVariant>

class ProgramFolder
{
public:
    ProgramFolder();

    bool isValid() const;
    // The folder with "/" separators and a trailing "/", as the program keeps it.
    QString path() const;
    QString configPath() const;          // path() + "Config.ini"
    QString projectFolder() const;       // path() + "Project/"
    QString filePath(const QString &name) const;

    // Reads and writes Config.ini the way the program does (INI, GB2312).
    void writeConfig(const QString &key, const QVariant &value);
    QVariant readConfig(const QString &key, const QVariant &fallback = QVariant()) const;
    bool hasConfig(const QString &key) const;

private:
    QTemporaryDir m_dir;
};
