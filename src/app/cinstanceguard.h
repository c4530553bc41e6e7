#pragma once
// Lets one instance of the program run at a time, in two stages:
//  1. the sequence block (256 bytes, default key "getSeq"): the first start
//     creates it with byte 0 = 1; every later start that opens it extends
//     the run of non-zero bytes at its start by one and is refused;
//  2. the instance lock (1 byte, default key "Quorvane%1" with the instance
//     sequence number): a start that cannot take it is refused.
// Both blocks are held until the guard is released or destroyed, so a
// refused start also holds the sequence block while it tells the operator.
//
// The blocks are named shared memory (CNamedSharedMemory) in the guard's
// folder, one per user and machine whatever the session
// (SharedMemoryFolders), so a start from any session of the user meets the
// running instance. Who holds a block is told by a byte-range lock on it:
// every holder keeps a shared lock on the block's first byte (the instance
// lock takes it alone), and the system lets go of it when the holder ends,
// however it ends. A block that nobody holds
// is stale (left by a killed instance): the next start takes it as a first
// start. Opening and letting go of the sequence block are serialised by a
// second byte's lock, held only for those few steps; the last holder to let
// go removes the block's name. No step waits without a limit.

#include "app/cnamedsharedmemory.h"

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
    // Stage 2; false when another instance holds the lock of this sequence
    // number. Where no lock object can be had at all (no folder of the
    // user's own in the home, every name taken by objects of others), the
    // start goes on with a warning: no running instance is known then.
    bool takeInstanceLock();

    // 0 for every instance that passes.
    int instanceSeq() const { return m_nInstanceSeq; }

    // Lets both blocks go at once (the instance lock first), so that a start
    // made while this process is still ending is a first start. Idempotent.
    void release();

private:
    // Opens the block under its name with the serialising lock taken; false
    // when that cannot be done in time.
    bool openSerialised(CNamedSharedMemory &block);

    CNamedSharedMemory m_sequenceBlock;
    CNamedSharedMemory m_instanceLock;
    QString m_strLockKeyTemplate;
    int m_nInstanceSeq = 0;
};
