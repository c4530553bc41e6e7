#pragma once
// A copy of the running test program that an ordinary user runs, for tests
// of what differs for one (tests/support/privatenamespace.h), so they run
// under CI too, which runs as root.
//
// Where the test runs as an ordinary user, that is the program itself, run
// as the user. Where it runs as root, it is a copy of the executable in a
// scratch folder every user can enter (the build may stand in a home only
// root enters), run through setpriv as a user id that no account, group or
// running process uses (PlantedObject::unusedUid()), without supplementary
// groups and without any right, with its home and temporary folder in the
// scratch folder, owned by it. Changing the user clears the signal that ends
// a helper with its test: a copy run so ends on its own.
//
// The copy may also run on a machine that refuses user namespaces to
// ordinary users: it starts inside a user namespace that may make no
// further one (its limit of user namespaces set to 0), and without any right
// there; where the user may make none already, it starts as it is.

#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

#include <sys/types.h>
#include <unistd.h>

class OrdinaryUserCopy
{
public:
    enum UserNamespaces { Permitted, Refused };

    OrdinaryUserCopy();
    OrdinaryUserCopy(const OrdinaryUserCopy &) = delete;
    OrdinaryUserCopy &operator=(const OrdinaryUserCopy &) = delete;

    // Empty where the copy can be run, else why not.
    QString errorString() const { return m_error; }
    uid_t uid() const { return m_uid; }

    // The command, program first, that runs the copy with these arguments.
    QStringList command(const QStringList &arguments, UserNamespaces userNamespaces = Permitted) const;
    // The test's environment, with the home and temporary folder the copy's.
    QProcessEnvironment environment() const;
    // Empty where the copy's user may make a user namespace, else what
    // refused the attempt.
    QString userNamespaceRefusal() const;

private:
    bool prepareAsRoot();
    // The command, run as the copy's user.
    QStringList asTheUser(const QStringList &command) const;

    uid_t m_uid;
    QString m_program;
    QString m_home;
    std::unique_ptr<QTemporaryDir> m_scratch;
    QString m_error;
};

// For the tests of what a test program does where it cannot make the
// namespace it needs. The rows of a table: who runs the copy ("asRoot":
// root without the right to make namespaces, only where the tests run as
// root; else an ordinary user whose user namespaces are refused), what the
// variable that requires the namespace says ("required": its value, null
// where unset), and whether the copy then fails ("fails").
void addRefusedNamespaceRows();

// Runs this test program with arguments where it cannot make a namespace,
// as asRoot says, with variable set to required (unset where null). True,
// with its exit code and its output (standard error too), where the copy
// ran and ended normally; else false, with the reason in output.
bool runWhereNamespacesAreRefused(bool asRoot, const char *variable, const QString &required,
                                  const QStringList &arguments, int *exitCode, QString *output);

// The variable by which .ci/run, which runs as root, requires the cases of
// a user other than root (tests/support/requiredcase.h).
constexpr char kRequireOtherUser[] = "CORVEXA_REQUIRE_OTHER_USER";

// For a case that file modes must stop, which they never do for root (root
// reads and writes any file): where the tests run as root, the running case
// (its function, with its row) runs in the ordinary user's copy in place of
// here, and ends here with the copy's result: passed, skipped saying why, or
// failed with the copy's output. Where no copy can run, or the copy skipped
// the case, it skips, or fails where CORVEXA_REQUIRE_OTHER_USER requires it.
// As an ordinary user, the case runs on here.
#define RUN_AS_ORDINARY_USER()                                                                                        \
    do {                                                                                                              \
        if (::geteuid() == 0) {                                                                                       \
            runCaseAsOrdinaryUser();                                                                                  \
            return;                                                                                                   \
        }                                                                                                             \
    } while (false)

// Runs the running case in the ordinary user's copy and reports its result
// as the running case's (RUN_AS_ORDINARY_USER).
void runCaseAsOrdinaryUser();
