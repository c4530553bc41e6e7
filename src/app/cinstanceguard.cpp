#include "app/cinstanceguard.h"

#include <QDebug>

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

} // namespace cinstanceguard
} // namespace

CInstanceGuard::CInstanceGuard(const QString &sequenceKey, const QString &lockKeyTemplate)
    : m_sequenceBlock(sequenceKey, SharedMemoryPlace::Guard),
      m_instanceLock(QString(), SharedMemoryPlace::Guard),
      m_strLockKeyTemplate(lockKeyTemplate)
{
}

CInstanceGuard::~CInstanceGuard()
{
    release();
}

bool CInstanceGuard::openSerialised(CNamedSharedMemory &block)
{
    for (int attempt = 0; attempt < cinstanceguard::kOpenAttempts; ++attempt) {
        if (!block.openOrCreate())
            return false;
        if (!block.lockByte(cinstanceguard::kSerialiseByte, true, cinstanceguard::kSerialiseWaitMs)) {
            block.close();
            return false;
        }
        // The last holder of the block may have removed it while we opened it.
        if (block.isNameCurrent())
            return true;
        block.close();
    }
    return false;
}

bool CInstanceGuard::runSequenceGuard()
{
    m_nInstanceSeq = 0;
    if (!openSerialised(m_sequenceBlock)) {
        qWarning().noquote() << "sequence block:" << m_sequenceBlock.errorString();
        return true;   // the instance lock decides
    }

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

bool CInstanceGuard::takeInstanceLock()
{
    m_instanceLock.setKey(m_strLockKeyTemplate.arg(m_nInstanceSeq));
    for (int attempt = 0; attempt < cinstanceguard::kOpenAttempts; ++attempt) {
        if (!m_instanceLock.openOrCreate()) {
            // No running instance is known to hold it: refusing would tell
            // the operator something untrue, and nobody could start.
            qWarning().noquote() << "instance lock:" << m_instanceLock.errorString() << "(starting without it)";
            return true;
        }
        if (!m_instanceLock.tryLockByte(cinstanceguard::kHolderByte, true)) {
            m_instanceLock.close();
            return false;   // a running instance holds it
        }
        // Removed by an instance that ended while we opened it: take the new one.
        if (m_instanceLock.isNameCurrent()) {
            // The lock is what guards; the byte only gives the block its size.
            if (!m_instanceLock.resizeAndMap(1))
                qWarning().noquote() << "instance lock:" << m_instanceLock.errorString();
            return true;
        }
        m_instanceLock.close();
    }
    return false;
}

void CInstanceGuard::release()
{
    // Held alone: nobody else can be using the name.
    if (m_instanceLock.isOpen()) {
        m_instanceLock.removeName();
        m_instanceLock.close();
    }
    if (m_sequenceBlock.isOpen()) {
        // The last holder removes the name; the serialising lock keeps a start
        // from opening the block between that test and the removal.
        if (m_sequenceBlock.lockByte(cinstanceguard::kSerialiseByte, true, cinstanceguard::kSerialiseWaitMs)
            && m_sequenceBlock.tryLockByte(cinstanceguard::kHolderByte, true))
            m_sequenceBlock.removeName();
        m_sequenceBlock.close();
    }
}
