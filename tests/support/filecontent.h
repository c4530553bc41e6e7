#pragma once
// Files as bytes, for tests that check what a write left on the disk.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace FileContent {

// The whole file, or "<missing>" when it cannot be read.
QByteArray bytesOf(const QString &path);
// Writes bytes as the whole file; false when not all were written.
bool put(const QString &path, const QByteArray &bytes);
// size bytes of a pattern that seed makes differ from file to file.
QByteArray pattern(int size, char seed);
// The names in folder, hidden ones included, sorted.
QStringList namesIn(const QString &folder);

} // namespace FileContent
