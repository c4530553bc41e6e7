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
// running instance. The guard settles in the first of its folders where the
// blocks can be made and locked; one where they cannot (a read-only home, a
// file system without locks) is passed over with the folders beside it. Only
// a lock that another holder has means a running instance. Having taken the
// instance lock, a start looks at the other folders of the user's own too:
// where a running instance holds the lock there (it settled there when the
// first folder could not be had), the start is refused all the same. A look
// at a lock needs no writing, so a start that sees the home read-only finds
// a running instance there too. An instance whose lock stands in the home
// holds it in the user's folder in /dev/shm as well, where it can, so a
// start that does not see the home (hidden, or another home in the password
// database) meets it there; the guard's other objects stay where it settled.
// Who holds a block is told by a byte-range lock on it:
// every holder keeps a shared lock on the block's first byte (the instance
// lock takes it alone), and the system lets go of it when the holder ends,
// however it ends. A block that nobody holds
// is stale (left by a killed instance): the next start takes it as a first
// start. Opening and letting go of the sequence block are serialised by a
// second byte's lock, held only for those few steps; the last holder to let
// go removes the block's name. No step waits without a limit.

#include "app/cnamedsharedmemory.h"

#include <QString>
#include <QStringList>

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
    // number, in the folder the guard settled in or in another of the
    // guard's folders. Where no lock can be had at all (no folder of the
    // user's own in the home or in /dev/shm, none whose locks work) and no
    // running instance is seen, the start goes on with a warning.
    bool takeInstanceLock();

    // 0 for every instance that passes.
    int instanceSeq() const { return m_nInstanceSeq; }

    // Lets both blocks go at once (the instance lock first), so that a start
    // made while this process is still ending is a first start. Idempotent.
    void release();

private:
    // What came of a block in one folder.
    enum class Outcome {
        Taken,     // opened (and locked as asked)
        Held,      // another holder has its lock
        Unusable   // no block or lock can be had in this folder
    };

    // The guard's folders to try, the one the guard settled in first.
    QStringList foldersToTry() const;
    // False once a folder beside it was found unusable (its file system
    // fails the blocks, or takes no folder).
    bool isToTry(const QString &folder) const;
    // Makes folder a private folder of the user's; notes why not otherwise.
    bool makeFolder(const QString &folder);
    // Notes that folder could not be used, and why.
    void passOver(const QString &folder, const QString &why);
    // The guard's blocks stand in folder; says so where others were passed over.
    void settleIn(const QString &folder);
    // Opens the block under its name with the serialising lock taken (Held:
    // not in time).
    Outcome openSerialised(CNamedSharedMemory &block);
    // Stage 1 in the folder the block was opened in.
    bool runSequenceGuardHere();
    // Takes an instance lock in its folder, alone.
    static Outcome lockHere(CNamedSharedMemory &lock);
    // True when a running instance holds key's lock in another of the
    // guard's folders than folder (looked at without writing).
    static bool heldElsewhere(const QString &key, const QString &folder);
    // Takes key's lock in the first folder of the user's own in /dev/shm
    // too, where the guard settled in the home's folder (Taken where it
    // settled in /dev/shm); Unusable where none can hold it.
    Outcome holdInMemory(const QString &key, const QString &folder);
    // Removes and lets go of the instance lock and its copy in /dev/shm.
    void letGoOfInstanceLocks();

    CNamedSharedMemory m_sequenceBlock;
    CNamedSharedMemory m_instanceLock;
    CNamedSharedMemory m_instanceLockInMemory;   // where m_instanceLock stands in the home's folder
    QString m_strLockKeyTemplate;
    int m_nInstanceSeq = 0;
    QString m_folder;           // where the guard settled
    QStringList m_unusable;     // where the guard's folders stand, when that failed them
    QStringList m_passedOver;   // why a folder was not used
};
