#pragma once
// Puts the shared-memory objects of this process, and of the processes it
// starts meanwhile, on a mounted small disk: the disk's folder is made the
// user's own (mode 0700) and named as the user's runtime folder for the life
// of the object.

#include "scopedvariable.h"
#include "smalldisk.h"

#include <QDir>
#include <QFile>

class SharedMemoryOnDisk
{
public:
    explicit SharedMemoryOnDisk(const SmallDisk &disk)
        : m_folder(QDir::cleanPath(disk.path())),
          m_private(QFile::setPermissions(m_folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner)),
          m_runtime("XDG_RUNTIME_DIR", QFile::encodeName(m_folder))
    {
    }

    // False when the folder could not be made the user's own.
    bool isValid() const { return m_private; }
    QString folder() const { return m_folder; }

private:
    QString m_folder;
    bool m_private;
    ScopedVariable m_runtime;
};
