#pragma once
// A family of dated log files in the working directory, named
// "yyyy-MM-dd_N<suffix><extension>" (2024-05-01_0.log, 2024-05-01_0_Joint.log).
// Every entry opens, appends to and closes its file, so it is on disk when
// write() returns. A file takes entries while it is at most kRolloverBytes
// long; then the counter moves on. The counter starts at 0 with the program
// and is never reset, not even when the date changes.
//
// One instance per family (family()): the counter belongs to the family, and
// two writers of one family would otherwise count apart. The instance takes
// no lock: its callers serialise their entries (the program log is written
// under the receive ring's mutex, the splice log on the GUI thread).

#include <QDateTime>
#include <QString>

#include <atomic>
#include <functional>

class CDatedLogFile
{
public:
    using Clock = std::function<QDateTime()>;

    static constexpr qint64 kRolloverBytes = 409600;

    explicit CDatedLogFile(const QString &suffix = QString(),
                           const QString &extension = QStringLiteral(".log"));

    // The process-wide instance of the family with this suffix (created on
    // first use with the extension given then).
    static CDatedLogFile &family(const QString &suffix,
                                 const QString &extension = QStringLiteral(".log"));

    // Local time by default; tests set their own clock.
    void setClock(Clock clock);

    // Appends "\r\n" + "yyyy-MM-dd hh:mm:ss :" + the text up to its first NUL
    // byte, with no line end after the text. A null text writes the stamp
    // alone. A file that cannot be opened loses the entry silently.
    void write(const char *text);

    int counter() const { return m_counter.load(); }
    // The file name for the date and counter at hand (no folder).
    QString fileName(const QDate &date, int counter) const;

private:
    QString m_suffix;
    QString m_extension;
    Clock m_clock;
    std::atomic<int> m_counter{0};
};
