#include "preview/kestrun/framesegment.h"

#include "preview/kestrun/framelayout.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <new>

#include <pthread.h>
#include <unistd.h>

// Every field starts at 0 (the mutex is initialised after), whatever the
// memory held before.
struct FrameSegment::Control {
    std::atomic<quint32> ready{0};
    quint32 reserved = 0;
    std::atomic<qint64> frameBytes{0};
    std::atomic<qint64> writerPid{0};
    std::atomic<quint32> retired{0};
    pthread_mutex_t mutex{};
};

namespace {
namespace framesegment {

// "CVXF" with the block's version in the last byte.
constexpr quint32 kReadyMark = 0x43565801;
// A writer makes no more attempts to take over a name that keeps being taken.
constexpr int kCreateAttempts = 5;

static_assert(std::atomic<quint32>::is_always_lock_free && std::atomic<qint64>::is_always_lock_free,
              "atomics shared between processes must be lock-free");

timespec monotonicDeadline(int timeoutMs)
{
    timespec at = {};
    clock_gettime(CLOCK_MONOTONIC, &at);
    at.tv_sec += timeoutMs / 1000;
    at.tv_nsec += long(timeoutMs % 1000) * 1000000L;
    if (at.tv_nsec >= 1000000000L) {
        at.tv_sec += 1;
        at.tv_nsec -= 1000000000L;
    }
    return at;
}

} // namespace framesegment
} // namespace

FrameSegment::FrameSegment(const QString &key) : m_memory(key)
{
}

FrameSegment::~FrameSegment()
{
    detach();
}

void FrameSegment::setKey(const QString &key)
{
    m_memory.setKey(key);
}

FrameSegment::Control *FrameSegment::control() const
{
    static_assert(sizeof(Control) <= kControlBytes, "the control block outgrew its room");
    return reinterpret_cast<Control *>(m_memory.data());
}

FrameSegment::Control *FrameSegment::controlOf(const CNamedSharedMemory &object)
{
    return object.size() >= kControlBytes ? reinterpret_cast<Control *>(object.data()) : nullptr;
}

void FrameSegment::retireStanding()
{
    // Under every name: a segment left under a later name, while an object
    // of another's stood under an earlier one, would be met by readers first.
    CNamedSharedMemory standing(m_memory.key());
    standing.open([](CNamedSharedMemory &object) {
        Control *old = controlOf(object);
        if (old && old->ready.load(std::memory_order_acquire) == framesegment::kReadyMark)
            old->retired.store(1, std::memory_order_release);
        object.removeName();
        return false;   // on to the next name
    });
}

bool FrameSegment::create(qint64 frameBytes)
{
    detach();
    if (frameBytes <= 0)
        return false;
    for (int attempt = 0; attempt < framesegment::kCreateAttempts; ++attempt) {
        retireStanding();
        if (!m_memory.create(kControlBytes + frameBytes)) {
            if (m_memory.error() != CNamedSharedMemory::AlreadyExists)
                return false;
            continue;   // another writer took the name meanwhile
        }
        // The new object is zeroed, so the frame header says "no frame yet".
        auto *block = new (m_memory.data()) Control();
        pthread_mutexattr_t attributes;
        pthread_mutexattr_init(&attributes);
        pthread_mutexattr_setpshared(&attributes, PTHREAD_PROCESS_SHARED);
        pthread_mutexattr_setrobust(&attributes, PTHREAD_MUTEX_ROBUST);
        const int made = pthread_mutex_init(&block->mutex, &attributes);
        pthread_mutexattr_destroy(&attributes);
        if (made != 0) {
            m_memory.removeName();
            m_memory.close();
            return false;
        }
        block->frameBytes.store(frameBytes, std::memory_order_relaxed);
        block->writerPid.store(qint64(getpid()), std::memory_order_relaxed);
        block->ready.store(framesegment::kReadyMark, std::memory_order_release);
        m_frameBytes = frameBytes;
        return true;
    }
    return false;
}

void FrameSegment::remove()
{
    if (!isAttached())
        return;
    control()->retired.store(1, std::memory_order_release);
    m_memory.removeName();
    detach();
}

bool FrameSegment::attach()
{
    if (isAttached())
        return true;
    qint64 bytes = 0;
    const bool found = m_memory.open([&bytes](CNamedSharedMemory &object) {
        const Control *block = controlOf(object);
        if (!block || block->ready.load(std::memory_order_acquire) != framesegment::kReadyMark
            || block->retired.load(std::memory_order_acquire) != 0)
            return false;
        // Read once: the size checked against the mapping is the size used.
        bytes = block->frameBytes.load(std::memory_order_relaxed);
        return bytes > 0 && bytes <= object.size() - kControlBytes;
    });
    if (found)
        m_frameBytes = bytes;
    return found;
}

void FrameSegment::detach()
{
    m_memory.close();
}

bool FrameSegment::isRetired() const
{
    return isAttached() && control()->retired.load(std::memory_order_acquire) != 0;
}

qint64 FrameSegment::writerPid() const
{
    return isAttached() ? control()->writerPid.load(std::memory_order_relaxed) : 0;
}

bool FrameSegment::settleLock(int result)
{
    if (result == 0)
        return true;
    if (result != EOWNERDEAD)
        return false;   // busy, timed out, or no longer usable
    // Its last holder ended inside: a frame may be half written.
    uchar *area = frame();
    std::memset(area + FrameLayout::kWidthOffset, 0, 4);
    std::memset(area + FrameLayout::kHeightOffset, 0, 4);
    pthread_mutex_consistent(&control()->mutex);
    return true;
}

bool FrameSegment::tryLock()
{
    return isAttached() && settleLock(pthread_mutex_trylock(&control()->mutex));
}

bool FrameSegment::lock(int timeoutMs)
{
    if (!isAttached())
        return false;
    const timespec deadline = framesegment::monotonicDeadline(timeoutMs);
    return settleLock(pthread_mutex_clocklock(&control()->mutex, CLOCK_MONOTONIC, &deadline));
}

void FrameSegment::unlock()
{
    if (isAttached())
        pthread_mutex_unlock(&control()->mutex);
}

uchar *FrameSegment::frame() const
{
    return isAttached() ? m_memory.data() + kControlBytes : nullptr;
}

qint64 FrameSegment::frameSize() const
{
    return isAttached() ? m_frameBytes : 0;
}

bool FrameSegment::removeLeftBy(const QString &key, qint64 pid)
{
    if (key.isEmpty() || pid <= 0)
        return false;
    FrameSegment left(key);
    const bool found = left.m_memory.open([pid](CNamedSharedMemory &object) {
        const Control *block = controlOf(object);
        return block && block->ready.load(std::memory_order_acquire) == framesegment::kReadyMark
               && block->writerPid.load(std::memory_order_relaxed) == pid;
    });
    if (!found)
        return false;
    left.control()->retired.store(1, std::memory_order_release);
    return left.m_memory.removeName();
}
