#pragma once
// The file through which any process sees the named shared-memory object of
// a key (/dev/shm): tests read, plant and look for objects there, without
// the program's own code.

#include "app/cnamedsharedmemory.h"

#include <QString>

inline QString sharedObjectFile(const QString &key)
{
    return QStringLiteral("/dev/shm") + QString::fromUtf8(CNamedSharedMemory::nativeNameFor(key));
}
