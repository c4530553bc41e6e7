#pragma once
// Cases that not every machine can run (a disk, a network or a user of
// their own): where one cannot run, it skips, saying why, and ./test.sh
// names it in its summary; where .ci/run requires it (its CORVEXA_REQUIRE_*
// variable set to anything but 0), it fails instead, so that such a run
// never passes with the case unrun.

#include <QByteArray>
#include <QString>
#include <QTest>

// True where the variable requires the cases it names.
inline bool caseRequired(const char *variable)
{
    const QByteArray value = qgetenv(variable);
    return !value.isEmpty() && value != "0";
}

// Ends the running test where it cannot run: a skip that says why, or a
// failure that names the variable that requires it.
#define SKIP_UNLESS_REQUIRED(variable, why)                                                                           \
    do {                                                                                                              \
        const QString why_ = (why);                                                                                   \
        if (caseRequired(variable))                                                                                   \
            QFAIL(qPrintable(QStringLiteral("%1 is set, so this case must run, but %2")                               \
                                 .arg(QLatin1String(variable), why_)));                                               \
        QSKIP(qPrintable(why_));                                                                                      \
    } while (false)
