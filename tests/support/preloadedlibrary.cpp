/*
 * Builds the LD_PRELOAD value that loads a test library into a started program: path() finds the
 * built library under CORVEXA_BUILD_DIR, and environment() puts this process's mapped
 * AddressSanitizer runtime, if any, ahead of it.
 */
#include "preloadedlibrary.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace {

// The AddressSanitizer runtime this program has loaded; empty without one.
QString sanitizerRuntime()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return QString();
    // A mapping's file starts at the line's first '/'; lines without one are skipped, and the
    // first libasan.so* file wins.
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const int slash = line.indexOf('/');
        if (slash < 0)
            continue;
        const QString file = QFile::decodeName(line.mid(slash));
        if (QFileInfo(file).fileName().startsWith(QLatin1String("libasan.so")))
            return file;
    }
    return QString();
}

} // namespace

namespace PreloadedLibrary {

QString path(const QString &name)
{
    // Name "x" gives "$CORVEXA_BUILD_DIR/tests/libx.so".
    const QString built = qEnvironmentVariable("CORVEXA_BUILD_DIR") + QStringLiteral("/tests/lib%1.so").arg(name);
    return QFileInfo::exists(built) ? built : QString();
}

QProcessEnvironment environment(const QString &library)
{
    QStringList preloaded;
    const QString runtime = sanitizerRuntime();
    if (!runtime.isEmpty())
        preloaded << runtime;
    preloaded << library;
    // Holds only LD_PRELOAD, to be merged into a full environment such as through
    // ProgramInstance::addEnvironment.
    QProcessEnvironment variables;
    variables.insert(QStringLiteral("LD_PRELOAD"), preloaded.join(QLatin1Char(':')));
    return variables;
}

} // namespace PreloadedLibrary
