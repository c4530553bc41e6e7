#pragma once
// Lets one instance of the program run at a time, in two stages:
//  1. the sequence block (256 bytes, default key "getSeq"): the first start
//     creates it with byte 0 = 1; every later start that attaches to it
//     extends the run of non-zero bytes at its start by one and is refused;
//  2. the instance lock (1 byte, default key "Quorvane%1" with the instance
//     sequence number): a start that cannot create it is refused.
// Both blocks are held until the guard is destroyed, so a refused start also
// holds the sequence block while it tells the operator.
//
// A shared-memory segment outlives a process that was killed (kill -9, a
// crash). When a block cannot be created because a segment already stands
// under its key, the guard attaches to it and detaches again: when nobody
// else holds it, the detach removes the stale segment and the create is tried
// once more, so the start goes on as a first start. This is done after the
// failed create, not before it: the segment's key comes from the key file,
// which the create makes when it is missing (a fresh temporary folder, or a
// stale segment of another program whose key came out the same).

#include <QSharedMemory>
#include <QString>

class CInstanceGuard
{
public:
    static constexpr int SequenceBlockSize = 256;

    explicit CInstanceGuard(const QString &sequenceKey = QStringLiteral("getSeq"),
                            const QString &lockKeyTemplate = QStringLiteral("Quorvane%1"));
    ~CInstanceGuard();

    CInstanceGuard(const CInstanceGuard &) = delete;
    CInstanceGuard &operator=(const CInstanceGuard &) = delete;

    // Stage 1; false when another instance holds the sequence block.
    bool runSequenceGuard();
    // Stage 2; false when another instance holds the lock of this sequence number.
    bool takeInstanceLock();

    // 0 for every instance that passes.
    int instanceSeq() const { return m_nInstanceSeq; }

    // Lets both blocks go at once (the instance lock first), so that a start
    // made while this process is still ending is a first start. Idempotent.
    void release();

private:
    static void removeStaleSegment(const QString &key);
    // Creates the block, replacing a segment under its key that nobody holds.
    static bool createReplacingStale(QSharedMemory &block, int size);

    QSharedMemory m_sequenceBlock;
    QSharedMemory m_instanceLock;
    QString m_strLockKeyTemplate;
    int m_nInstanceSeq = 0;
};
