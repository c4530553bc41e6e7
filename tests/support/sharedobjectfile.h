#pragma once
// The file through which any process sees the named shared-memory object of
// a key: tests read, plant and look for objects there, without the
// program's own code. formerSharedObjectFile is where the object of a key
// used to stand (/dev/shm, a folder every user can write), for tests that
// plant objects there.

#include "app/cnamedsharedmemory.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QString>

#include <unistd.h>

inline QString sharedObjectFile(const QString &key, int slot = 0)
{
    return CNamedSharedMemory::filePathFor(key, slot);
}

inline QString formerSharedObjectFile(const QString &key)
{
    const QByteArray scope = QDir::tempPath().toUtf8() + '\n' + key.toUtf8();
    const QByteArray hash = QCryptographicHash::hash(scope, QCryptographicHash::Sha256).toHex();
    return QStringLiteral("/dev/shm/corvexa-%1-%2").arg(geteuid()).arg(QString::fromLatin1(hash.left(40)));
}

// Writes bytes into path as a process of this user's would leave its object:
// a regular file that only the user may read and write.
inline bool plantOwnObject(const QString &path, const QByteArray &bytes)
{
    QFile object(path);
    return object.open(QIODevice::WriteOnly)
           && object.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
           && object.write(bytes) == bytes.size();
}
