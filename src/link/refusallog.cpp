/*
 * Rate-limits refusal log lines per owner key. refused() returns an owner's very first refusal
 * whole and after that only counts, handing back a count line once a period has passed since that
 * owner's last line. due() and flush() collect pending counts for the caller's timer or for
 * shutdown, and nextDueMs() tells that timer when to look.
 */
#include "link/refusallog.h"

#include <algorithm>

namespace {
namespace refusallog {

constexpr qint64 kUnknownOwner = -1;

} // namespace refusallog
} // namespace

RefusalLog::RefusalLog(qint64 periodMs)
    : m_periodMs(periodMs)
{
}

std::optional<QString> RefusalLog::refused(std::optional<uint> owner, const QString &line, qint64 nowMs)
{
    const qint64 key = owner ? qint64(*owner) : refusallog::kUnknownOwner;
    auto found = m_owners.find(key);
    if (found == m_owners.end()) {
        m_owners.insert(key, Owner{nowMs, 0});
        return line;
    }
    ++found->counted;
    // The refusal that crosses the period is counted too: with a 60 s period, refusals at 0, 10,
    // 20 and 70 s give the line, nothing, nothing, then "refused 3 more". Owners are never
    // removed, so later refusals are only counted, never written whole again.
    if (nowMs - found->lastLineMs < m_periodMs)
        return std::nullopt;
    const QString count = countLine(key, found->counted);
    *found = Owner{nowMs, 0};
    return count;
}

QStringList RefusalLog::due(qint64 nowMs)
{
    return countLines(nowMs, false);
}

QStringList RefusalLog::flush(qint64 nowMs)
{
    return countLines(nowMs, true);
}

QStringList RefusalLog::countLines(qint64 nowMs, bool whateverThePeriod)
{
    QStringList lines;
    for (auto owner = m_owners.begin(); owner != m_owners.end(); ++owner) {
        if (owner->counted == 0 || (!whateverThePeriod && nowMs - owner->lastLineMs < m_periodMs))
            continue;
        lines.append(countLine(owner.key(), owner->counted));
        *owner = Owner{nowMs, 0};
    }
    return lines;
}

std::optional<qint64> RefusalLog::nextDueMs() const
{
    std::optional<qint64> next;
    for (const Owner &owner : m_owners) {
        if (owner.counted > 0)
            next = std::min(next.value_or(owner.lastLineMs + m_periodMs), owner.lastLineMs + m_periodMs);
    }
    return next;
}

QString RefusalLog::countLine(qint64 key, int counted) const
{
    const QString whose = key == refusallog::kUnknownOwner
                              ? QStringLiteral("whose owner could not be identified")
                              : QStringLiteral("owned by user %1").arg(key);
    return QStringLiteral("EDID relay: refused %1 more connections %2 since the last line about them")
        .arg(counted)
        .arg(whose);
}
