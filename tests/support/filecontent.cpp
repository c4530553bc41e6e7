/*
 * Small helpers for tests: reading a whole file, writing a whole file, making patterned bytes and
 * listing a folder's names.
 */
#include "filecontent.h"

#include <QDir>
#include <QFile>

namespace FileContent {

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    // The "<missing>" text makes a comparison against expected bytes fail with readable output.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

bool put(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray pattern(int size, char seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char(seed + i * 31 + i / 509);
    return bytes;
}

QStringList namesIn(const QString &folder)
{
    // The dot entries are left out, and the names are sorted by name.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

} // namespace FileContent
