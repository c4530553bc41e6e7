#pragma once
// The file through which any process sees the named shared-memory object of
// a key (a frame segment's, or one of the single-instance guard's blocks)
// under one of its names: tests read, plant and look for objects there,
// without the program's own code. formerSharedObjectFile is where the object
// of a key used to stand (/dev/shm, a folder every user can write), for
// tests that plant objects there.

#include "app/cnamedsharedmemory.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QString>

#include <unistd.h>

inline QString sharedObjectFile(const QString &key, int name = 0)
{
    return CNamedSharedMemory::filePathFor(key, name, SharedMemoryPlace::Frames);
}

inline QString guardObjectFile(const QString &key, int name = 0)
{
    return CNamedSharedMemory::filePathFor(key, name, SharedMemoryPlace::Guard);
}

inline QString keyHash(const QString &key)
{
    const QByteArray scope = QDir::tempPath().toUtf8() + '\n' + key.toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(scope, QCryptographicHash::Sha256).toHex().left(40));
}

inline QString formerSharedObjectFile(const QString &key)
{
    return QStringLiteral("/dev/shm/corvexa-%1-%2").arg(geteuid()).arg(keyHash(key));
}

// The file of key's object under its first kSlots names in folder, where a
// test plants objects before the program chooses its folders.
inline QString sharedObjectFileIn(const QString &folder, const QString &key, int name)
{
    QString file = folder + QStringLiteral("/corvexa-") + keyHash(key);
    if (name > 0)
        file += QStringLiteral("-%1").arg(name);
    return file;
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
