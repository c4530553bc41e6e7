#pragma once
// A small disk for tests of full-disk behaviour: an 8 MiB tmpfs mounted for
// this test process alone. The process first moves into a mount namespace of
// its own (the mount is private to it and ends with it, however the process
// ends: no mount is ever left behind), then mounts the tmpfs on a temporary
// folder. Needs the right to mount (root); mount() tells why it cannot.
//
// fill() takes every byte still free with a filler file, release() gives the
// space back.

#include <QString>
#include <QTemporaryDir>

class SmallDisk
{
public:
    static constexpr qint64 kSize = 8 * 1024 * 1024;

    SmallDisk();
    ~SmallDisk();
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    // False, with the reason in why, where mounting is not permitted.
    bool mount(QString *why);
    // The mounted folder, "/" at the end.
    QString path() const;

    // Writes the filler file until not even one more byte fits, then gives
    // back leaveFree bytes of it (rounded to the file system's pages). False
    // when the disk did not become full.
    bool fill(qint64 leaveFree = 0);
    // Removes the filler file.
    void release();
    // Bytes still free (as the file system reports them).
    qint64 freeBytes() const;

private:
    QTemporaryDir m_mountPoint;
    bool m_mounted = false;
};
