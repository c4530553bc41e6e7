/*
 * Runs sparserewriter.py through python3 -c, with the script's text read from CORVEXA_SOURCE_DIR,
 * a file name in folder made distinct by this process's id, and the seconds; it returns what
 * HelperProcess::execute returns.
 */
#include "sparserewriter.h"

#include "helperprocess.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <unistd.h>

int rewriteSparseFile(const QString &folder, int seconds)
{
    // Handed over as text: the other user need not be able to read the checkout.
    QFile script(qEnvironmentVariable("CORVEXA_SOURCE_DIR") + QStringLiteral("/tests/support/sparserewriter.py"));
    if (!script.open(QIODevice::ReadOnly)) {
        qWarning("cannot read the rewriter %s (is CORVEXA_SOURCE_DIR set?): %s", qPrintable(script.fileName()),
                 qPrintable(script.errorString()));
        return -2;
    }
    const QString file = QDir(folder).filePath(QStringLiteral("rewritten-%1").arg(QCoreApplication::applicationPid()));
    const QStringList python{QStringLiteral("/usr/bin/python3"), QStringLiteral("-c"), QString::fromUtf8(script.readAll()),
                             file, QString::number(seconds)};
    // Where this process runs as root, setpriv switches to nobody and nogroup and clears the
    // supplementary groups before python3 starts; otherwise python3 runs as this user.
    if (geteuid() != 0)
        return HelperProcess::execute(python.first(), python.mid(1));
    return HelperProcess::execute(QStringLiteral("setpriv"),
                                  QStringList{QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                                              QStringLiteral("--clear-groups")}
                                      + python);
}
