// What the program log says of refused relay connections stays bounded: the
// first refusal of each owner is written whole, later ones of that owner
// are counted, and the count goes out at most once a period, when the
// period since that owner's last line has passed; a stop lets out every
// count still held.
//
// A row is a script of events, each "<what><owner>@<ms>": r refuses a
// connection of the owner (a user id, or ? where nobody could be named), d
// asks for the counts due, f flushes every count. Each line written is
// noted after the event that wrote it, in the order of the events, as
// "<event>: first <owner>" or "<event>: <count> of <owner>"; the lines of
// one event stand in the order of their notes (a call may write its owners'
// lines in any order).

#include "link/refusallog.h"

#include <QtTest>

#include <optional>

class TestRefusalLog : public QObject
{
    Q_OBJECT

private slots:
    void linesStayBounded_data();
    void linesStayBounded();
    void nextDueIsTheEarliestHeldCount();
};

namespace {

constexpr qint64 kPeriod = 60000;

std::optional<uint> ownerOf(const QString &text)
{
    return text == QLatin1String("?") ? std::nullopt : std::optional<uint>(text.toUInt());
}

// "first 1000" for a whole line, "3 of 1000" for a count.
QString noted(const QString &line)
{
    const QRegularExpression count(QStringLiteral("refused (\\d+) more connections (?:owned by user (\\d+)|whose "
                                                  "owner could not be identified) since the last line"));
    const QRegularExpressionMatch match = count.match(line);
    if (match.hasMatch())
        return QStringLiteral("%1 of %2").arg(match.captured(1), match.captured(2).isEmpty() ? "?" : match.captured(2));
    return QStringLiteral("first ") + line.section(QLatin1Char('|'), 1);
}

} // namespace

void TestRefusalLog::linesStayBounded_data()
{
    QTest::addColumn<QString>("events");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("the first refusal of a user, whole") << "r1000@0" << QStringList{"r1000@0: first 1000"};
    QTest::newRow("later ones within the period, counted only")
        << "r1000@0 r1000@10 r1000@20 d@59999" << QStringList{"r1000@0: first 1000"};
    QTest::newRow("the count once the period has passed")
        << "r1000@0 r1000@10 r1000@20 d@60000 d@60001"
        << QStringList{"r1000@0: first 1000", "d@60000: 2 of 1000"};
    QTest::newRow("a refusal after the period writes the count with it")
        << "r1000@0 r1000@10 r1000@70000" << QStringList{"r1000@0: first 1000", "r1000@70000: 2 of 1000"};
    QTest::newRow("at most one count line a period")
        << "r1000@0 r1000@1 d@60000 r1000@60001 r1000@61000 d@119999 d@120000 d@200000"
        << QStringList{"r1000@0: first 1000", "d@60000: 1 of 1000", "d@120000: 2 of 1000"};
    QTest::newRow("each user's first, whole")
        << "r1000@0 r1001@5 r1000@6 r1001@7 d@60006"
        << QStringList{"r1000@0: first 1000", "r1001@5: first 1001", "d@60006: 1 of 1000", "d@60006: 1 of 1001"};
    QTest::newRow("connections nobody could be named for, apart from the users")
        << "r?@0 r1000@1 r?@2 r?@3 d@60000" << QStringList{"r?@0: first ?", "r1000@1: first 1000", "d@60000: 2 of ?"};
    QTest::newRow("nothing counted, nothing due")
        << "r1000@0 d@60000 d@500000" << QStringList{"r1000@0: first 1000"};
    QTest::newRow("a flush lets out every count whatever the period")
        << "r1000@0 r1000@1 r?@2 r?@3 f@4 f@5"
        << QStringList{"r1000@0: first 1000", "r?@2: first ?", "f@4: 1 of 1000", "f@4: 1 of ?"};
    QTest::newRow("after a flush the next count waits a period again")
        << "r1000@0 r1000@1 f@2 r1000@3 d@60001 d@60002"
        << QStringList{"r1000@0: first 1000", "f@2: 1 of 1000", "d@60002: 1 of 1000"};
}

void TestRefusalLog::linesStayBounded()
{
    QFETCH(QString, events);
    QFETCH(QStringList, lines);

    RefusalLog log(kPeriod);
    QStringList written;
    for (const QString &event : events.split(QLatin1Char(' '))) {
        const QChar what = event.at(0);
        const QString owner = event.mid(1).section(QLatin1Char('@'), 0, 0);
        const qint64 at = event.section(QLatin1Char('@'), 1).toLongLong();
        QStringList out;
        if (what == QLatin1Char('r')) {
            if (const std::optional<QString> line = log.refused(ownerOf(owner), QStringLiteral("refused|%1").arg(owner), at))
                out << *line;
        } else if (what == QLatin1Char('d')) {
            out = log.due(at);
        } else {
            out = log.flush(at);
        }
        QStringList notes;
        for (const QString &line : out)
            notes << event + QStringLiteral(": ") + noted(line);
        // Lines of one call may come in any order of their owners.
        notes.sort();
        written += notes;
    }
    QCOMPARE(written, lines);
}

void TestRefusalLog::nextDueIsTheEarliestHeldCount()
{
    RefusalLog log(kPeriod);
    QCOMPARE(log.nextDueMs(), std::optional<qint64>());
    log.refused(1000u, QStringLiteral("a"), 0);
    log.refused(1001u, QStringLiteral("b"), 100);
    // Nothing counted yet: no count falls due.
    QCOMPARE(log.nextDueMs(), std::optional<qint64>());
    log.refused(1001u, QStringLiteral("b"), 200);
    QCOMPARE(log.nextDueMs(), std::optional<qint64>(100 + kPeriod));
    log.refused(1000u, QStringLiteral("a"), 300);
    QCOMPARE(log.nextDueMs(), std::optional<qint64>(kPeriod));
    QCOMPARE(log.due(kPeriod).size(), 1);
    QCOMPARE(log.nextDueMs(), std::optional<qint64>(100 + kPeriod));
    log.flush(kPeriod);
    QCOMPARE(log.nextDueMs(), std::optional<qint64>());
}

QTEST_APPLESS_MAIN(TestRefusalLog)
#include "tst_refusallog.moc"
