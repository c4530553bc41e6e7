#pragma once
// Puts one place's shared-memory objects (the frame segments, or the
// single-instance guard's blocks) of this process, and of the processes it
// starts meanwhile, on a small disk of their own (SmallDisk) for the life of
// the object: the frames' folder is named to be the disk (made a folder of
// the user's own, mode 0700); the guard's folder, which nothing names, gets
// the disk mounted over it.
//
//     SHARED_MEMORY_ON_SMALL_DISK(objects, SharedMemoryPlace::Frames);
//     QVERIFY(objects.disk().fill());
//
// skips the running test, saying why, where no small disk can be mounted,
// and fails it where the small disk is required (SmallDisk) or the objects
// do not go to the disk.

#include "scopedvariable.h"
#include "smalldisk.h"

#include "app/sharedmemoryfolders.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QtTest>

#include <memory>

class SharedMemoryOnDisk
{
public:
    explicit SharedMemoryOnDisk(SharedMemoryPlace place) : m_place(place) {}

    // False, with the reason in why, where the disk cannot be mounted; false
    // after failing the running test where the objects do not go there.
    bool mount(QString *why)
    {
        if (m_place == SharedMemoryPlace::Guard) {
            m_disk = std::make_unique<SmallDisk>(SharedMemoryFolders::guardFolder(), SmallDisk::kSize, "mode=0700");
            if (!m_disk->mount(why))
                return false;
        } else {
            m_disk = std::make_unique<SmallDisk>();
            if (!m_disk->mount(why))
                return false;
            const QString folder = QDir::cleanPath(m_disk->path());
            if (!QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
                return failed(QStringLiteral("cannot make %1 the user's own").arg(folder));
            m_variable = std::make_unique<ScopedVariable>(SharedMemoryFolders::kFramesVariable, QFile::encodeName(folder));
        }
        const QString folder = SharedMemoryFolders::folder(m_place);
        if (folder != QDir::cleanPath(m_disk->path()))
            return failed(QStringLiteral("the objects go to %1, not to the small disk %2").arg(folder, m_disk->path()));
        return true;
    }

    SmallDisk &disk() { return *m_disk; }
    QString folder() const { return QDir::cleanPath(m_disk->path()); }

private:
    static bool failed(const QString &why)
    {
        QTest::qFail(qPrintable(why), __FILE__, __LINE__);
        return false;
    }

    SharedMemoryPlace m_place;
    std::unique_ptr<SmallDisk> m_disk;
    std::unique_ptr<ScopedVariable> m_variable;
};

#define SHARED_MEMORY_ON_SMALL_DISK(objects, place) \
    SharedMemoryOnDisk objects(place); \
    MOUNT_OR_SKIP(objects)
