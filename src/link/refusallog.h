#pragma once
// What the program log says of connections the EDID relay refuses, bounded
// whoever connects and however often: the first refusal of each owner (a
// user id, or "could not be identified") is written whole; later refusals
// of that owner are counted, and their count is written at most once a
// period, in one line, once the period since that owner's last line has
// passed.
//
// Plain logic on a monotonic time in milliseconds that the caller passes in,
// so it runs on whichever thread refuses, and its period can be shortened.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

class RefusalLog
{
public:
    static constexpr qint64 kPeriodMs = 60000;

    explicit RefusalLog(qint64 periodMs = kPeriodMs);

    // One refused connection of `owner` (none: its owner could not be
    // identified) at time `nowMs`; `line` says what was refused. The line to
    // write now, if any: `line` itself for the owner's first, else the count
    // when the owner's period has passed.
    std::optional<QString> refused(std::optional<uint> owner, const QString &line, qint64 nowMs);
    // The count lines whose period has passed by `nowMs`.
    QStringList due(qint64 nowMs);
    // Every count not written yet, whatever the period (the relay stops).
    QStringList flush(qint64 nowMs);
    // When the next count line falls due; none while nothing is counted.
    std::optional<qint64> nextDueMs() const;

private:
    struct Owner
    {
        qint64 lastLineMs = 0;
        int counted = 0;
    };

    QStringList countLines(qint64 nowMs, bool whateverThePeriod);
    QString countLine(qint64 key, int counted) const;

    qint64 m_periodMs;
    // Keyed by the user id, -1 for connections whose owner is unknown.
    QHash<qint64, Owner> m_owners;
};
