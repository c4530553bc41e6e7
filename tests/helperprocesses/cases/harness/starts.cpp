// The check's cases: it reports exactly the lines that end in "flagged".

#include "helperprocess.h"

#include <QProcess>

#include <memory>
#include <spawn.h>
#include <unistd.h>

void starts(const QStringList &arguments, char **argv, char **environment, int descriptor)
{
    QProcess process; // flagged
    QProcess other(nullptr); // flagged
    QProcess::execute("true", arguments); // flagged
    QProcess::startDetached("true", arguments); // flagged
    auto *created = new QProcess(nullptr); // flagged
    auto owned = std::make_unique<QProcess>(); // flagged
    auto shared = std::make_shared< QProcess >(); // flagged
    fork(); // flagged
    vfork(); // flagged
    posix_spawn(nullptr, "true", nullptr, nullptr, argv, environment); // flagged
    popen("true", "r"); // flagged
    std::system("true"); // flagged
    system("true"); // flagged
    execl("/bin/true", "true", nullptr); // flagged
    execlp("true", "true", nullptr); // flagged
    execle("/bin/true", "true", nullptr, environment); // flagged
    execv("/bin/true", argv); // flagged
    execvp("true", argv); // flagged
    execvpe("true", argv, environment); // flagged
    execve("/bin/true", argv, environment); // flagged
    fexecve(descriptor, argv, environment); // flagged
    forkpty(&descriptor, nullptr, nullptr, nullptr); // flagged
}

#define START_TRUE system("true") // flagged

// A helper, a pointer to a process and a member of another name start nothing.
void helpers(const QStringList &arguments, QProcess *process, Device &device)
{
    HelperProcess helper;
    auto *created = new HelperProcess(nullptr);
    auto owned = std::make_unique<HelperProcess>();
    HelperProcess::execute("true", arguments);
    QProcess *started = process;
    process->execute();
    device.system();
    device->system();
    filesystem();
    execute(arguments);
}

// Words of comments and string literals start nothing.
void words()
{
    // the file system (a tmpfs) is full
    /* neither fork() nor system("true") here, no QProcess process; and
       no execvp("true", argv) either */
    const char *said = "the file system (a tmpfs) is full; fork() QProcess process;";
    const char *raw = R"(popen("true", "r") and "new QProcess(nullptr)")";
    const char quote = '"'; // system("true") after a character literal
}
