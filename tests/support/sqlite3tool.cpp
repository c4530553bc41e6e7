/*
 * Runs the sqlite3 program in batch mode on a file, writing the SQL to its standard input and
 * collecting what it prints. sqlite3Text builds on sqlite3: it adds a missing ';', trims trailing
 * line breaks, and turns a failure into marked text that a comparison will show.
 */
#include "sqlite3tool.h"

#include "helperprocess.h"

Sqlite3Result sqlite3(const QString &file, const QString &sql)
{
    HelperProcess process;
    process.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), file});
    Sqlite3Result result;
    // If the program has not started after ten seconds, the result keeps its defaults: ok false
    // and both texts empty.
    if (!process.waitForStarted(10000))
        return result;
    process.write(sql.toUtf8() + '\n');
    process.closeWriteChannel();
    process.waitForFinished(30000);
    result.output = QString::fromUtf8(process.readAllStandardOutput());
    result.errors = QString::fromUtf8(process.readAllStandardError());
    // Any text on standard error counts as failure, even when the exit code is 0.
    result.ok = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0
             && result.errors.isEmpty();
    return result;
}

QString sqlite3Text(const QString &file, const QString &sql)
{
    // Fed on standard input, a statement needs its ';' to be run.
    const QString statement = sql.trimmed().endsWith(QLatin1Char(';')) ? sql : sql + QLatin1Char(';');
    const Sqlite3Result result = sqlite3(file, statement);
    if (!result.ok)
        return QStringLiteral("<sqlite3 failed: %1>").arg(result.errors);
    QString out = result.output;
    while (out.endsWith(QLatin1Char('\n')))
        out.chop(1);
    return out;
}
