#pragma once
// A shared-memory object between processes of one user, named after a key
// text: a file in a folder that only the user can write, mapped by every
// process that opens it. The file's name is a hash of the temporary folder
// and the key, so a key gives one name per temporary folder, and different
// keys never share an object. The folder depends on what the object is for
// (SharedMemoryFolders: the guard's objects in one folder per user and
// machine, the frame segments in the folder the program chose at its start),
// unless its user names one (setFolder).
//
// Only objects this user's processes made are used: a regular file of the
// user's with no access for group or others. Anything else under a name (a
// directory, a link, a FIFO, a file of another user or with wider access)
// is never opened for use, followed, written or removed; the object then
// takes the next of its names (kSlots in the folder, then kSlots in each of
// a few folders of the user's own inside it), so stray objects under its
// names stop nothing.
//
// The object holds no lock of its own. Its users build theirs on top of it:
// a process-shared robust mutex inside the object (the preview's frame
// segment), or byte-range locks on the object's descriptor (the
// single-instance guard). Both end with the process that holds them, however
// it ends, so an object left by a killed process never blocks anyone.
//
// Space for an object is reserved when it is sized, and only when the file
// system reports that much free: where it is full, sizing fails instead of
// the first write into a page that cannot be had killing the process, and
// without taking the last free pages from other programs for a moment. A
// file system that reports no blocks at all has no limit (a tmpfs mounted
// with size=0): there the space is reserved without asking.
//
// Closing or destroying an object lets go of this process's view of it; the
// name stays until someone removes it (removeName).

#include "app/sharedmemoryfolders.h"

#include <QString>

#include <functional>

class CNamedSharedMemory
{
public:
    // The names an object can take in one folder: its own, and the ones it
    // moves on to while objects of others stand under the earlier ones.
    static constexpr int kSlots = 4;
    // The folders those names are taken in: the place's folder, then where
    // all of a key's names there are taken, folders of the user's own in it.
    static constexpr int kLevels = 4;
    static constexpr int kNames = kSlots * kLevels;

    explicit CNamedSharedMemory(const QString &key = QString(), SharedMemoryPlace place = SharedMemoryPlace::Frames);
    ~CNamedSharedMemory();

    CNamedSharedMemory(const CNamedSharedMemory &) = delete;
    CNamedSharedMemory &operator=(const CNamedSharedMemory &) = delete;

    // The key applies from the next create or open; an open object is closed.
    void setKey(const QString &key);
    QString key() const { return m_key; }
    SharedMemoryPlace place() const { return m_place; }
    // The folder applies from the next create or open, in place of the
    // place's (empty: the place's again); an open object is closed. The
    // caller has made sure it is a private folder of the user's own.
    void setFolder(const QString &folder);

    // The file of key's object under its name number name (0: its own name;
    // kSlots and later in the folders inside); empty when there is no folder.
    static QString filePathFor(const QString &key, int name = 0, SharedMemoryPlace place = SharedMemoryPlace::Frames);
    // The file of the open object; empty when closed.
    QString filePath() const { return m_path; }

    // Held: a byte-range lock that another holder has (any other failure of
    // the lock call is a SystemError).
    enum Error { NoError, NotFound, AlreadyExists, SystemError, Held };
    // What stands under one of the key's names.
    enum Standing { Absent, Own, Foreign };

    // A new object of size bytes (zeroed, its space reserved), mapped, under
    // the first name not taken by an object of another; fails with
    // AlreadyExists when one of this user's objects stands there.
    bool create(qint64 size);
    // The first of this user's objects under the key's names, or a new empty
    // one when there is none; not mapped.
    bool openOrCreate();
    // The first of this user's objects under the key's names, mapped whole;
    // fails with NotFound when there is none.
    bool open();
    // This user's objects under the key's names, one after another, each
    // mapped whole and handed to take; the first that take keeps (returns
    // true for) stays open. Fails with NotFound when take keeps none.
    bool open(const std::function<bool(CNamedSharedMemory &)> &take);
    // Sets the object's size, reserving its space, and maps it whole (an
    // open object only).
    bool resizeAndMap(qint64 size);
    void close();

    bool isOpen() const { return m_fd >= 0; }
    uchar *data() const { return m_data; }
    qint64 size() const { return m_size; }
    // The object's descriptor, for byte-range locks; -1 when closed.
    int handle() const { return m_fd; }

    // True when the name still refers to this open object (not removed, and
    // not replaced by a newer object of the same name).
    bool isNameCurrent() const;
    // Removes the name when it still refers to this open object; processes
    // that have it open keep their view until they close it.
    bool removeName();

    // Byte-range locks of the open object, held by this object's descriptor
    // (not the process) and let go when it closes or the process ends.
    // tryLock never waits; lock waits at most timeoutMs. A lock not taken
    // sets the error: Held where another holder has it, SystemError where
    // the lock call failed otherwise (a file system without locks).
    bool tryLockByte(qint64 offset, bool exclusive);
    bool lockByte(qint64 offset, bool exclusive, int timeoutMs);
    void unlockByte(qint64 offset);
    // True when another holder (another process, or another object in this
    // one) has a lock on the byte; takes nothing. False too where that
    // cannot be told.
    bool isByteLockedByOther(qint64 offset) const;
    // True when a holder has a lock on the byte of one of this user's
    // objects under the key's names. Each is opened for reading only, not
    // mapped, and closed again: a look needs no writing, so it sees the
    // objects on a read-only file system too. Takes nothing; the object is
    // left closed.
    bool isHeldUnderAnyName(qint64 offset);

    Error error() const { return m_error; }
    QString errorString() const { return m_errorString; }

private:
    // The folder of names level (0: the place's folder); empty when there is
    // none of the user's own there (made when make is true and it is missing).
    static QString levelFolder(const QString &folder, int level, bool make);
    // The file of the key's name number name in folder; empty where the
    // folder of its level is not one of the user's own.
    QString namePath(const QString &folder, int name, bool make) const;
    // Opens this user's object at path, for reading and writing or for reading only.
    Standing openAt(const QString &path, bool readOnly = false);
    bool createAt(const QString &path);
    bool map();
    void unmap();
    bool fail(Error error, const char *what, int code);
    bool takenByOthers();
    // The folder of the objects; empty, with the error set, when there is none.
    QString folderOrFail();

    QString m_key;
    SharedMemoryPlace m_place;
    QString m_folder;   // in place of the place's, when not empty
    QString m_path;
    int m_fd = -1;
    uchar *m_data = nullptr;
    qint64 m_size = 0;
    Error m_error = NoError;
    QString m_errorString;
};
