#pragma once
// The frame segment between the decoder (its writer) and the preview (its
// reader): named shared memory keyed by the stream address
// (CNamedSharedMemory: only objects of the user's own are used, and a
// segment takes the next of its names while something else stands under
// one). A control block of kControlBytes stands in front of
// the frame area, whose layout framelayout.h gives:
//
//   the ready mark, set last by the writer once the block is initialised;
//   the size of the frame area; the writer's process id;
//   the retired flag, set when the writer lets go of the segment or a newer
//   writer replaces it, so a reader attaches again;
//   a process-shared robust mutex, held while a frame is written or read.
//
// Only a writer creates and initialises a segment; a reader attaches only to
// a ready one. A process that ends while it holds the lock cannot leave it
// taken: the next one to lock is told, and as the frame may be half written
// it clears the frame header, so nothing is drawn until the next whole frame.
// A reader never waits for the lock (tryLock); a writer waits a bounded time.

#include "app/cnamedsharedmemory.h"

#include <QString>

class FrameSegment
{
public:
    static constexpr int kControlBytes = 128;

    explicit FrameSegment(const QString &key = QString());
    ~FrameSegment();

    FrameSegment(const FrameSegment &) = delete;
    FrameSegment &operator=(const FrameSegment &) = delete;

    // The key applies from the next create or attach; the segment is let go.
    void setKey(const QString &key);
    QString key() const { return m_memory.key(); }

    // Writer: a new segment with a zeroed frame area of frameBytes bytes,
    // its space reserved (false where the file system cannot hold it). A
    // segment standing under the key (left by a writer that was killed, or
    // held by readers) is retired and its name taken over.
    bool create(qint64 frameBytes);
    // Writer: retires the segment, removes its name and lets go of it.
    void remove();

    // Reader: attaches to the segment under the key once its writer has made
    // it ready; false while there is none, or it is not ready or retired.
    bool attach();
    // Lets go of the segment (a reader's view; the name stays).
    void detach();

    bool isAttached() const { return m_memory.data() != nullptr; }
    // True once the writer let go of the attached segment or another replaced it.
    bool isRetired() const;
    qint64 writerPid() const;

    // The frame lock. tryLock never waits; lock waits at most timeoutMs.
    // Both are false when the lock was not taken.
    bool tryLock();
    bool lock(int timeoutMs);
    void unlock();

    // The frame area (framelayout.h) and its size; only while attached.
    uchar *frame() const;
    qint64 frameSize() const;

    QString errorString() const { return m_memory.errorString(); }

    // Removes the segment under key when the process pid wrote it: a writer
    // that was killed leaves its segment behind. False when there is none
    // or another process wrote it.
    static bool removeLeftBy(const QString &key, qint64 pid);

private:
    struct Control;
    Control *control() const;
    // The control block of a mapped object; null where the object is too
    // small to hold one.
    static Control *controlOf(const CNamedSharedMemory &object);
    bool settleLock(int result);
    // Retires the segment standing under the key and removes its name.
    void retireStanding();

    CNamedSharedMemory m_memory;
    qint64 m_frameBytes = 0;
};
