#include "app/cinstanceguard.h"

#include <QDebug>

#include <cstring>

CInstanceGuard::CInstanceGuard(const QString &sequenceKey, const QString &lockKeyTemplate)
    : m_sequenceBlock(sequenceKey), m_strLockKeyTemplate(lockKeyTemplate)
{
}

// Members detach in reverse order: the instance lock first, then the sequence block.
CInstanceGuard::~CInstanceGuard() = default;

void CInstanceGuard::removeStaleSegment(const QString &key)
{
    QSharedMemory probe(key);
    if (probe.attach())
        probe.detach();   // removes the segment when this was its only attachment
}

bool CInstanceGuard::createReplacingStale(QSharedMemory &block, int size)
{
    if (block.create(size, QSharedMemory::ReadWrite))
        return true;
    if (block.error() != QSharedMemory::AlreadyExists)
        return false;
    removeStaleSegment(block.key());
    return block.create(size, QSharedMemory::ReadWrite);
}

bool CInstanceGuard::runSequenceGuard()
{
    if (createReplacingStale(m_sequenceBlock, SequenceBlockSize)) {
        m_sequenceBlock.lock();
        auto *bytes = static_cast<unsigned char *>(m_sequenceBlock.data());
        std::memset(bytes, 0, SequenceBlockSize);
        bytes[0] = 1;
        m_sequenceBlock.unlock();
        m_nInstanceSeq = 0;
        return true;
    }

    if (!m_sequenceBlock.attach(QSharedMemory::ReadWrite)) {
        qWarning() << "sequence block:" << m_sequenceBlock.errorString();
        m_nInstanceSeq = 0;
        return true;   // the instance lock decides
    }

    m_sequenceBlock.lock();
    auto *bytes = static_cast<unsigned char *>(m_sequenceBlock.data());
    const int size = qMin(m_sequenceBlock.size(), SequenceBlockSize);
    int run = 0;
    while (run < size && bytes[run] != 0)
        ++run;
    if (run < size)
        bytes[run] = static_cast<unsigned char>(run);
    m_sequenceBlock.unlock();
    return run == 0;
}

void CInstanceGuard::release()
{
    if (m_instanceLock.isAttached())
        m_instanceLock.detach();
    if (m_sequenceBlock.isAttached())
        m_sequenceBlock.detach();
}

bool CInstanceGuard::takeInstanceLock()
{
    m_instanceLock.setKey(m_strLockKeyTemplate.arg(m_nInstanceSeq));
    return createReplacingStale(m_instanceLock, 1);
}
