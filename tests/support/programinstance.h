#pragma once
// The program itself, started by a test from a copy in a program folder of
// the test's own, offscreen, with its standard error to read. A start is
// past the single-instance guard once it has laid out its project folder,
// and refused once it has said so (it then waits on its message).
//
// A start may run in a mount namespace of its own (setOwnMounts), a copy of
// the starting thread's in which mounts of its own have been made, so two
// starts of one test can see the file system differently.

#include "helperprocess.h"

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>

#include <functional>

class ProgramInstance : public HelperProcess
{
public:
    // What a refused start says.
    static QByteArray refusal();
    // A folder that a start in folder makes once it is past the guard,
    // after its project folder, and that a running program never writes
    // into: where it was taken away, a start that makes it again has passed
    // the guard. The project folder is no such mark: a running program
    // writes its project there.
    static QString passMark(const QString &folder);
    // Takes away the mark that a running start in folder made (waiting for
    // it where the start is still making its folders); false where it made
    // none.
    static bool takeAwayPassMark(const QString &folder, int timeoutMs = 60000);

    // Variables the next start adds to the program's environment (a library
    // to preload, PreloadedLibrary).
    void addEnvironment(const QProcessEnvironment &variables);
    // The next start runs in a mount namespace of its own, where mounts has
    // run before the program. It runs in the started process, so it makes
    // system calls only; it returns the step that failed (the program then
    // ends at once, saying so on its standard error), null where all went
    // well. An empty one: the starting thread's namespace, as without.
    void setOwnMounts(const std::function<const char *()> &mounts);
    // Starts program in folder with XDG_RUNTIME_DIR naming runtime (unset
    // when runtime is empty); false when it does not start.
    bool start(const QString &program, const QString &folder, const QString &runtime = QString());
    // True once the program has made projectFolder and still runs.
    bool waitPastTheGuard(const QString &projectFolder, int timeoutMs = 60000);
    // True once the program has said it is refused and still runs.
    bool waitRefused(int timeoutMs = 60000);
    // True once the program has written text to its standard error; false
    // when it ended or timeoutMs passed first.
    bool waitTold(const QByteArray &text, int timeoutMs = 60000);
    // What it wrote to its standard error so far.
    QByteArray told();

protected:
    void setupChildProcess() override;

private:
    QByteArray m_told;
    QProcessEnvironment m_added;
    std::function<const char *()> m_mounts;
};
