#pragma once
// Fresh places for the program's shared-memory objects, for tests that plant
// things where the program looks, or that need the shared-memory file system
// to themselves: an empty /dev/shm (a tmpfs of the given size, mode 1777 as
// the system's) and, unless asked otherwise, an empty cache folder in the
// user's home, where the single-instance guard's folder stands. Both are mounted in the calling
// thread's mount namespace (SmallDisk): seen by that thread and the
// processes it starts, by nobody else, and gone with the object, whatever a
// test planted or changed there.
//
// For the object's life, XDG_RUNTIME_DIR is unset and the frames' folder
// this process chose before is forgotten, so the next use chooses it anew.
//
//     FRESH_SHARED_MEMORY(fresh, 10 * 1024 * 1024);
//
// skips the running test, saying why, where the folders cannot be mounted
// (and fails it where the small disk is required, see SmallDisk).

#include "scopedvariable.h"
#include "smalldisk.h"

#include "app/sharedmemoryfolders.h"

#include <QFileInfo>
#include <QString>
#include <QtTest>

#include <memory>

class FreshSharedMemory
{
public:
    static constexpr qint64 kDefaultSize = 64 * 1024 * 1024;

    enum Cache {
        FreshCache,   // the cache folder is fresh too
        UsersCache    // the user's own, on disk, for a test that tells what goes to disk
    };

    // options: further tmpfs options of the /dev/shm ("nr_inodes=1": no room
    // for a single name).
    explicit FreshSharedMemory(qint64 sharedMemorySize = kDefaultSize, const QByteArray &options = QByteArray(),
                               Cache cache = FreshCache)
        : m_size(sharedMemorySize), m_options(options), m_freshCache(cache == FreshCache)
    {
    }

    // False, with the reason in why, where the folders cannot be mounted.
    bool mount(QString *why)
    {
        const QString guard = SharedMemoryFolders::guardFolder(why);
        if (guard.isEmpty())
            return false;
        m_cachePath = QFileInfo(guard).path();
        if (m_freshCache) {
            m_cache = std::make_unique<SmallDisk>(m_cachePath, SmallDisk::kSize, "mode=0700");
            if (!m_cache->mount(why))
                return false;
        }
        m_sharedMemory = std::make_unique<SmallDisk>(QStringLiteral("/dev/shm"), m_size,
                                                     "mode=1777" + (m_options.isEmpty() ? QByteArray() : ',' + m_options));
        return m_sharedMemory->mount(why);
    }

    // The fresh /dev/shm.
    SmallDisk &sharedMemory() { return *m_sharedMemory; }
    // The cache folder, in which the guard's folder stands.
    QString cacheFolder() const { return m_cachePath; }

private:
    qint64 m_size;
    QByteArray m_options;
    bool m_freshCache;
    QString m_cachePath;
    ScopedVariable m_runtime{"XDG_RUNTIME_DIR", QByteArray()};
    ScopedVariable m_frames{SharedMemoryFolders::kFramesVariable, QByteArray()};
    std::unique_ptr<SmallDisk> m_cache;
    std::unique_ptr<SmallDisk> m_sharedMemory;
};

#define FRESH_SHARED_MEMORY(fresh, ...) \
    FreshSharedMemory fresh{__VA_ARGS__}; \
    MOUNT_OR_SKIP(fresh)
