#include "app/cdatedlogfile.h"

#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

#include <cstring>
#include <map>
#include <memory>

CDatedLogFile::CDatedLogFile(const QString &suffix, const QString &extension)
    : m_suffix(suffix)
    , m_extension(extension)
    , m_clock([] { return QDateTime::currentDateTime(); })
{
}

CDatedLogFile &CDatedLogFile::family(const QString &suffix, const QString &extension)
{
    static QMutex mutex;
    static std::map<QString, std::unique_ptr<CDatedLogFile>> families;
    QMutexLocker locker(&mutex);
    std::unique_ptr<CDatedLogFile> &instance = families[suffix];
    if (!instance)
        instance = std::make_unique<CDatedLogFile>(suffix, extension);
    return *instance;
}

void CDatedLogFile::setClock(Clock clock)
{
    m_clock = clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTime(); });
}

QString CDatedLogFile::fileName(const QDate &date, int counter) const
{
    return date.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("_%1").arg(counter) + m_suffix
         + m_extension;
}

void CDatedLogFile::write(const char *text)
{
    // One reading of the clock names the file and stamps the entry, so an
    // entry written at midnight never lands in the other day's file.
    const QDateTime now = m_clock();
    int counter = m_counter.load();
    QString name = fileName(now.date(), counter);
    // A missing file has size 0.
    while (QFileInfo(name).size() > kRolloverBytes)
        name = fileName(now.date(), ++counter);
    // Raise the shared counter, never lower it (a writer on another thread
    // may have moved it further meanwhile).
    int seen = m_counter.load();
    while (counter > seen && !m_counter.compare_exchange_weak(seen, counter)) {
    }

    QFile file(name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    // The line break is written as CR LF on every system.
    QByteArray entry = "\r\n" + now.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss :")).toLatin1();
    if (text)
        entry.append(text, int(std::strlen(text)));
    file.write(entry);
    file.close();
}
