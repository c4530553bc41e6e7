#pragma once
// A shared-memory object between processes, named after a key text: a POSIX
// shared-memory object (shm_open) whose name is a hash of the user, the
// temporary folder and the key, so a key gives one name per user and
// temporary folder, and different keys never share an object.
//
// The object holds no lock of its own. Its users build theirs on top of it:
// a process-shared robust mutex inside the object (the preview's frame
// segment), or byte-range locks on the object's descriptor (the
// single-instance guard). Both end with the process that holds them, however
// it ends, so an object left by a killed process never blocks anyone.
//
// Closing or destroying an object lets go of this process's view of it; the
// name stays until someone removes it (removeName).

#include <QByteArray>
#include <QString>

class CNamedSharedMemory
{
public:
    explicit CNamedSharedMemory(const QString &key = QString());
    ~CNamedSharedMemory();

    CNamedSharedMemory(const CNamedSharedMemory &) = delete;
    CNamedSharedMemory &operator=(const CNamedSharedMemory &) = delete;

    // The key applies from the next create or open; an open object is closed.
    void setKey(const QString &key);
    QString key() const { return m_key; }

    // The system's name of the object for key ("/corvexa-<user>-<hash>").
    static QByteArray nativeNameFor(const QString &key);
    QByteArray nativeName() const { return nativeNameFor(m_key); }

    enum Error { NoError, NotFound, AlreadyExists, SystemError };

    // A new object of size bytes (zeroed), mapped; fails with AlreadyExists
    // when an object stands under the name.
    bool create(qint64 size);
    // The object under the name, or a new empty one when there is none; not mapped.
    bool openOrCreate();
    // The object under the name, mapped whole; fails with NotFound when there is none.
    bool open();
    // Sets the object's size and maps it whole (an open object only).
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
    // tryLock never waits; lock waits at most timeoutMs.
    bool tryLockByte(qint64 offset, bool exclusive);
    bool lockByte(qint64 offset, bool exclusive, int timeoutMs);
    void unlockByte(qint64 offset);

    Error error() const { return m_error; }
    QString errorString() const { return m_errorString; }

private:
    bool map();
    void unmap();
    bool fail(Error error, const char *what);

    QString m_key;
    int m_fd = -1;
    uchar *m_data = nullptr;
    qint64 m_size = 0;
    Error m_error = NoError;
    QString m_errorString;
};
