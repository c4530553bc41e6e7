#include "app/cinstanceguard.h"

#include <QDebug>
#include <QFileInfo>

#include <cstring>

namespace {
namespace cinstanceguard {

// Every holder keeps a shared lock here; the instance lock an exclusive one.
constexpr qint64 kHolderByte = 0;
// Taken exclusively while a start opens, or a holder lets go of, the sequence block.
constexpr qint64 kSerialiseByte = 1;
// The serialising lock is held for a few system calls; a start waits this
// long for it at most, then goes on as if the block could not be opened.
constexpr int kSerialiseWaitMs = 3000;
// A block removed or replaced between opening and locking it is opened again.
constexpr int kOpenAttempts = 20;

// The folder a guard's folder stands in: its file system is the one that
// holds the blocks, or fails them.
QString parentOf(const QString &folder)
{
    return QFileInfo(folder).path();
}

} // namespace cinstanceguard
} // namespace

CInstanceGuard::CInstanceGuard(const QString &sequenceKey, const QString &lockKeyTemplate)
    : m_sequenceBlock(sequenceKey, SharedMemoryPlace::Guard),
      m_instanceLock(QString(), SharedMemoryPlace::Guard),
      m_instanceLockInMemory(QString(), SharedMemoryPlace::Guard),
      m_strLockKeyTemplate(lockKeyTemplate)
{
}

CInstanceGuard::~CInstanceGuard()
{
    release();
}

QStringList CInstanceGuard::foldersToTry() const
{
    QStringList folders = SharedMemoryFolders::guardFolders();
    if (!m_folder.isEmpty() && folders.removeAll(m_folder) > 0)
        folders.prepend(m_folder);
    return folders;
}

bool CInstanceGuard::isToTry(const QString &folder) const
{
    return !m_unusable.contains(cinstanceguard::parentOf(folder));
}

bool CInstanceGuard::makeFolder(const QString &folder)
{
    QString why;
    if (SharedMemoryFolders::makeGuardFolder(folder, &why))
        return true;
    passOver(folder, why);
    // Not made where nothing stood: none can be made beside it either.
    if (!QFileInfo(folder).exists() && !QFileInfo(folder).isSymLink())
        m_unusable << cinstanceguard::parentOf(folder);
    return false;
}

void CInstanceGuard::passOver(const QString &folder, const QString &why)
{
    const QString note = QStringLiteral("%1 (%2)").arg(folder, why);
    if (!m_passedOver.contains(note))
        m_passedOver << note;
}

void CInstanceGuard::settleIn(const QString &folder)
{
    if (folder == m_folder)
        return;
    m_folder = folder;
    if (!m_passedOver.isEmpty())
        qInfo().noquote() << QStringLiteral("single-instance guard: in %1, passing over %2")
                                 .arg(folder, m_passedOver.join(QStringLiteral(", ")));
}

CInstanceGuard::Outcome CInstanceGuard::openSerialised(CNamedSharedMemory &block)
{
    for (int attempt = 0; attempt < cinstanceguard::kOpenAttempts; ++attempt) {
        if (!block.openOrCreate())
            return Outcome::Unusable;
        if (!block.lockByte(cinstanceguard::kSerialiseByte, true, cinstanceguard::kSerialiseWaitMs)) {
            const Outcome outcome = block.error() == CNamedSharedMemory::Held ? Outcome::Held : Outcome::Unusable;
            block.close();
            return outcome;
        }
        // The last holder of the block may have removed it while we opened it.
        if (block.isNameCurrent())
            return Outcome::Taken;
        block.close();
    }
    return Outcome::Held;
}

bool CInstanceGuard::runSequenceGuard()
{
    m_nInstanceSeq = 0;
    const QStringList folders = foldersToTry();
    for (const QString &folder : folders) {
        if (!isToTry(folder) || !makeFolder(folder))
            continue;
        m_sequenceBlock.setFolder(folder);
        const Outcome opened = openSerialised(m_sequenceBlock);
        if (opened == Outcome::Unusable) {
            // Its file system fails the block: so it would the folders beside it.
            m_unusable << cinstanceguard::parentOf(folder);
            passOver(folder, m_sequenceBlock.errorString());
            continue;
        }
        settleIn(folder);
        if (opened == Outcome::Held) {
            qWarning().noquote() << "sequence block:" << m_sequenceBlock.errorString();
            return true;   // the instance lock decides
        }
        return runSequenceGuardHere();
    }
    qWarning().noquote() << "sequence block: no folder can hold it:" << m_passedOver.join(QStringLiteral(", "));
    return true;   // the instance lock decides
}

bool CInstanceGuard::runSequenceGuardHere()
{
    if (m_sequenceBlock.tryLockByte(cinstanceguard::kHolderByte, true)) {
        // Nobody holds the block: a first start, or the block of an instance
        // that was killed. Either way it starts afresh.
        if (!m_sequenceBlock.resizeAndMap(SequenceBlockSize)) {
            qWarning().noquote() << "sequence block:" << m_sequenceBlock.errorString();
            m_sequenceBlock.removeName();
            m_sequenceBlock.close();
            return true;
        }
        std::memset(m_sequenceBlock.data(), 0, SequenceBlockSize);
        m_sequenceBlock.data()[0] = 1;
        m_sequenceBlock.tryLockByte(cinstanceguard::kHolderByte, false);   // stays held, shared
        m_sequenceBlock.unlockByte(cinstanceguard::kSerialiseByte);
        return true;
    }

    // Held by a running instance (or a refused start still telling the operator).
    if (!m_sequenceBlock.tryLockByte(cinstanceguard::kHolderByte, false) || !m_sequenceBlock.resizeAndMap(SequenceBlockSize)) {
        qWarning().noquote() << "sequence block:" << m_sequenceBlock.errorString();
        m_sequenceBlock.close();
        return true;   // the instance lock decides
    }
    unsigned char *bytes = m_sequenceBlock.data();
    int run = 0;
    while (run < SequenceBlockSize && bytes[run] != 0)
        ++run;
    if (run < SequenceBlockSize)
        bytes[run] = static_cast<unsigned char>(run);
    m_sequenceBlock.unlockByte(cinstanceguard::kSerialiseByte);
    return run == 0;
}

CInstanceGuard::Outcome CInstanceGuard::lockHere(CNamedSharedMemory &lock)
{
    for (int attempt = 0; attempt < cinstanceguard::kOpenAttempts; ++attempt) {
        if (!lock.openOrCreate())
            return Outcome::Unusable;
        if (!lock.tryLockByte(cinstanceguard::kHolderByte, true)) {
            // Only a lock that another has is a running instance; a file
            // system without locks tells nothing.
            const Outcome outcome = lock.error() == CNamedSharedMemory::Held ? Outcome::Held : Outcome::Unusable;
            lock.close();
            return outcome;
        }
        // Removed by an instance that ended while we opened it: take the new one.
        if (lock.isNameCurrent()) {
            // The lock is what guards; the byte only gives the block its size.
            if (!lock.resizeAndMap(1))
                qWarning().noquote() << "instance lock:" << lock.errorString();
            return Outcome::Taken;
        }
        lock.close();
    }
    return Outcome::Held;
}

bool CInstanceGuard::heldElsewhere(const QString &key, const QString &folder)
{
    const QStringList folders = SharedMemoryFolders::guardFolders();
    for (const QString &other : folders) {
        if (other == folder || !SharedMemoryFolders::isPrivateFolder(other, false))
            continue;
        CNamedSharedMemory lock(key, SharedMemoryPlace::Guard);
        lock.setFolder(other);
        if (lock.isHeldUnderAnyName(cinstanceguard::kHolderByte))
            return true;
    }
    return false;
}

CInstanceGuard::Outcome CInstanceGuard::holdInMemory(const QString &key, const QString &folder)
{
    const QStringList inMemory = SharedMemoryFolders::inMemoryGuardFolders();
    if (inMemory.contains(folder))
        return Outcome::Taken;
    m_instanceLockInMemory.setKey(key);
    for (const QString &memory : inMemory) {
        if (!isToTry(memory) || !makeFolder(memory))
            continue;
        m_instanceLockInMemory.setFolder(memory);
        const Outcome taken = lockHere(m_instanceLockInMemory);
        if (taken != Outcome::Unusable)
            return taken;
        m_unusable << cinstanceguard::parentOf(memory);
        passOver(memory, m_instanceLockInMemory.errorString());
    }
    qInfo().noquote() << QStringLiteral("single-instance guard: the instance lock stands in %1 only, none of %2 can hold it")
                             .arg(folder, inMemory.join(QStringLiteral(", ")));
    return Outcome::Unusable;
}

void CInstanceGuard::letGoOfInstanceLocks()
{
    // Held alone: nobody else can be using the names.
    for (CNamedSharedMemory *lock : {&m_instanceLock, &m_instanceLockInMemory}) {
        if (lock->isOpen()) {
            lock->removeName();
            lock->close();
        }
    }
}

bool CInstanceGuard::takeInstanceLock()
{
    const QString key = m_strLockKeyTemplate.arg(m_nInstanceSeq);
    m_instanceLock.setKey(key);
    const QStringList folders = foldersToTry();
    for (const QString &folder : folders) {
        if (!isToTry(folder) || !makeFolder(folder))
            continue;
        m_instanceLock.setFolder(folder);
        const Outcome taken = lockHere(m_instanceLock);
        if (taken == Outcome::Held)
            return false;   // a running instance holds it
        if (taken == Outcome::Unusable) {
            m_unusable << cinstanceguard::parentOf(folder);
            passOver(folder, m_instanceLock.errorString());
            continue;
        }
        // An instance that settled in another folder of the user's, as this
        // one could not be had when it started, runs all the same; so does
        // one that holds the lock in /dev/shm too, which a start that sees
        // the home otherwise (read-only, hidden, missing) meets there.
        if (heldElsewhere(key, folder) || holdInMemory(key, folder) == Outcome::Held) {
            letGoOfInstanceLocks();
            return false;
        }
        settleIn(folder);
        return true;
    }
    // Where no folder can hold it, a running instance is still seen: a look
    // needs no writing.
    if (heldElsewhere(key, QString()))
        return false;
    // No running instance is known to hold it: refusing would tell the
    // operator something untrue, and nobody could start.
    qWarning().noquote() << "instance lock: no folder can hold it:" << m_passedOver.join(QStringLiteral(", "))
                         << "(starting without it)";
    return true;
}

void CInstanceGuard::release()
{
    letGoOfInstanceLocks();
    if (m_sequenceBlock.isOpen()) {
        // The last holder removes the name; the serialising lock keeps a start
        // from opening the block between that test and the removal.
        if (m_sequenceBlock.lockByte(cinstanceguard::kSerialiseByte, true, cinstanceguard::kSerialiseWaitMs)
            && m_sequenceBlock.tryLockByte(cinstanceguard::kHolderByte, true))
            m_sequenceBlock.removeName();
        m_sequenceBlock.close();
    }
}
