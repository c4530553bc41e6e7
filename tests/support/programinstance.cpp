/*
 * Starts the program under test as a HelperProcess on the offscreen platform with added variables,
 * optionally in a mount namespace of its own, then waits on what it does: making the project
 * folder, printing the refusal, or printing any text. Standard error is the read channel, and
 * told() gathers it in m_told, so every wait sees all output so far. setOwnMounts must come before
 * start(), since setupChildProcess runs in the child before the program is executed.
 */
#include "programinstance.h"

#include <QDir>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTest>

#include <cerrno>
#include <cstring>

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

// Ends the started process before its program runs, naming the step that
// failed and the error number (no formatting that could take memory here).
[[noreturn]] void endBeforeTheProgram(const char *step)
{
    // errno is read first, before the writes below can change it.
    const int code = errno;
    char number[16];
    // Digits are filled backwards from the end: errno 13 leaves "13\n" in the last three bytes,
    // with at on the '1'.
    int at = int(sizeof number);
    number[--at] = '\n';
    unsigned value = unsigned(code);
    do {
        number[--at] = char('0' + value % 10);
        value /= 10;
    } while (value != 0 && at > 0);
    const char before[] = "a mount namespace of its own: ";
    const char middle[] = " failed, errno ";
    (void)!::write(STDERR_FILENO, before, sizeof before - 1);
    (void)!::write(STDERR_FILENO, step, std::strlen(step));
    (void)!::write(STDERR_FILENO, middle, sizeof middle - 1);
    (void)!::write(STDERR_FILENO, number + at, sizeof number - size_t(at));
    ::_exit(126);
}

} // namespace

// The text waitRefused looks for on the program's standard error.
QByteArray ProgramInstance::refusal()
{
    return QStringLiteral("Corvexa software is running, please try again！").toUtf8();
}

QString ProgramInstance::passMark(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("Exe"));
}

bool ProgramInstance::takeAwayPassMark(const QString &folder, int timeoutMs)
{
    const QString mark = passMark(folder);
    // rmdir removes only an empty folder, so this is false where Exe never appears within
    // timeoutMs or holds anything.
    return QTest::qWaitFor([&] { return QFileInfo(mark).isDir(); }, timeoutMs) && QDir().rmdir(mark);
}

void ProgramInstance::addEnvironment(const QProcessEnvironment &variables)
{
    m_added.insert(variables);
}

void ProgramInstance::setOwnMounts(const std::function<const char *()> &mounts)
{
    m_mounts = mounts;
}

void ProgramInstance::setupChildProcess()
{
    HelperProcess::setupChildProcess();
    if (!m_mounts)
        return;
    // These steps run in the child before the program; any failure ends it with code 126 rather
    // than running the program without its mounts.
    if (::unshare(CLONE_NEWNS) != 0)
        endBeforeTheProgram("unshare(CLONE_NEWNS)");
    // Nothing mounted here reaches the namespace it was copied from.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        endBeforeTheProgram("making / private");
    // m_mounts returns null on success, else the name of the step that failed.
    if (const char *failed = m_mounts())
        endBeforeTheProgram(failed);
}

bool ProgramInstance::start(const QString &program, const QString &folder, const QString &runtime)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(m_added);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // XDG_RUNTIME_DIR is dropped unless runtime is given, so the program never inherits the
    // tester's own.
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    if (!runtime.isEmpty())
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    setProcessEnvironment(environment);
    setWorkingDirectory(folder);
    setReadChannel(QProcess::StandardError);
    QProcess::start(program, QStringList());
    return waitForStarted(10000);
}

bool ProgramInstance::waitPastTheGuard(const QString &projectFolder, int timeoutMs)
{
    // True only where projectFolder appears while the process still runs; an exit first gives
    // false.
    return QTest::qWaitFor([&] { return QFileInfo(projectFolder).isDir() || state() != QProcess::Running; }, timeoutMs)
           && state() == QProcess::Running;
}

bool ProgramInstance::waitRefused(int timeoutMs)
{
    // True only where the refusal was printed and the process is still running afterwards.
    return QTest::qWaitFor([&] { return told().contains(refusal()) || state() != QProcess::Running; }, timeoutMs)
           && told().contains(refusal()) && state() == QProcess::Running;
}

bool ProgramInstance::waitTold(const QByteArray &text, int timeoutMs)
{
    // Unlike waitRefused, the process may have ended; the text seen at any time counts.
    return QTest::qWaitFor([&] { return told().contains(text) || state() != QProcess::Running; }, timeoutMs)
           && told().contains(text);
}

QByteArray ProgramInstance::told()
{
    // readAllStandardError yields only unread bytes, so they are appended to keep the whole
    // output.
    m_told += readAllStandardError();
    return m_told;
}
