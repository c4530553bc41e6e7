#pragma once
// A small disk for tests of full-disk behaviour: an 8 MiB tmpfs, mounted on
// a temporary folder in a mount namespace of the test program's own, so the
// mount is seen by nobody outside the program and ends with it, however the
// program ends: no mount is ever left behind. Needs the right to mount:
// root has it, anybody else has it in the user namespace of its own that
// the program enters before main() (tests/support/privatenamespace.h);
// mount() tells why it cannot.
//
// A mount namespace belongs to a thread, not to the process. mount() moves
// the calling thread into a namespace of its own (its working folder is then
// its own too), unless a disk moved it, or the thread that started it, there
// already. The tmpfs is seen by the thread that mounted it and by the threads
// and processes it starts afterwards (and those they start); any other
// thread, such as one that was running already (a thread pool's worker,
// HelperProcess's output relay, a thread of the code under test), sees the
// plain folder under it. Mount before starting what must write to the disk,
// and mount, use and destroy a disk on one thread.
//
// Where a full-disk test must run (CI sets CORVEXA_REQUIRE_SMALL_DISK=1), a
// refused mount fails the running test as well as returning false, so such
// a run never passes with those tests unrun; elsewhere the caller skips, and
// ./test.sh names the skipped cases in its summary.
//
// fill() takes every byte still free with a filler file, release() gives the
// space back.
//
// A disk may also be mounted over a folder that stands already (such as
// /dev/shm, or the folder where a program keeps its objects), with a size
// and a mode of its own: what stood there is hidden from the mounting thread
// and what it starts, and seen by everybody else as before.

#include <QString>
#include <QTemporaryDir>

class SmallDisk
{
public:
    static constexpr qint64 kSize = 8 * 1024 * 1024;

    // A disk of kSize bytes, mode 0755, on a temporary folder of its own.
    SmallDisk();
    // A disk of size bytes with the given tmpfs options ("mode=1777", the
    // root's mode; "nr_inodes=3", room for that many files and folders),
    // mounted over the folder mountPoint, which must stand.
    SmallDisk(const QString &mountPoint, qint64 size, const QByteArray &options);
    ~SmallDisk();
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    // False, with the reason in why, where mounting is not permitted (and
    // then a failure of the running test where the disk is required).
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
    QTemporaryDir m_temporary;
    QString m_mountPoint;
    qint64 m_size = kSize;
    QByteArray m_options = "mode=0755";
    bool m_mounted = false;
};

// Mounts object (a SmallDisk, or a fixture with the same mount(QString *)),
// and skips the running test, saying why, where it cannot be mounted; a test
// that the mount failed (a small disk required, see above) just ends.
#define MOUNT_OR_SKIP(object)                                                                                         \
    do {                                                                                                              \
        QString why_;                                                                                                 \
        if (!(object).mount(&why_)) {                                                                                 \
            if (QTest::currentTestFailed())                                                                           \
                return;                                                                                               \
            QSKIP(qPrintable(why_));                                                                                  \
        }                                                                                                             \
    } while (false)

// A read-only bind over folder, and over what is mounted inside it, in the
// calling thread's mount namespace: what that thread and what it starts
// afterwards see there is read-only, what stood open for writing stays so.
// System calls only, so a started process may run it before its program.
// Null where done; else the step that failed, with errno telling why, and
// nothing is left bound. umount2(folder, MNT_DETACH) ends it.
const char *bindReadOnly(const char *folder);
