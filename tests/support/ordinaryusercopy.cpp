/*
 * Runs the test program as an ordinary user. The constructor prepares a copy owned by nobody in
 * use when the tests run as root. command() builds the argument list (program first) and
 * environment() the matching environment, which callers hand to a HelperProcess together. The free
 * functions use this to run the program where namespaces are refused, with the rows of a data
 * table, or to rerun the current case in the copy and judge it by Qt Test's result lines. Check
 * errorString() before using a copy.
 */
#include "ordinaryusercopy.h"
#include "helperprocess.h"
#include "plantedobject.h"
#include "requiredcase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

#include <unistd.h>

namespace {

// Within a user namespace where the user may make no further one, without
// any right left there.
const char kRefusingScript[] = "echo 0 > /proc/sys/user/max_user_namespaces"
                               " && exec setpriv --inh-caps=-all --ambient-caps=-all -- \"$@\"";

} // namespace

// As an ordinary user the copy is the running executable under the current user and m_home stays
// empty. As root, prepareAsRoot replaces the uid, program and home only when every step works;
// otherwise m_error is set and the uid stays 0.
OrdinaryUserCopy::OrdinaryUserCopy()
    : m_uid(::geteuid())
    , m_program(QCoreApplication::applicationFilePath())
{
    if (m_uid == 0)
        prepareAsRoot();
}

bool OrdinaryUserCopy::prepareAsRoot()
{
    // 0 is the value meaning no id was found, since root can never be the unused user.
    const uid_t uid = PlantedObject::unusedUid();
    if (uid == 0) {
        m_error = QStringLiteral("no unused user id");
        return false;
    }
    // Not under TMPDIR, which may stand in the build folder.
    m_scratch = std::make_unique<QTemporaryDir>(QStringLiteral("/tmp/corvexa-user-XXXXXX"));
    if (!m_scratch->isValid()) {
        m_error = QStringLiteral("no scratch folder under /tmp: %1").arg(m_scratch->errorString());
        return false;
    }
    // Mode 0755: the unused user can enter the folder and read and run the copy but cannot write
    // either.
    const QFileDevice::Permissions everybodyEnters = QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                     | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                                                     | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                                     | QFileDevice::ExeOther;
    const QString program = m_scratch->filePath(QFileInfo(m_program).fileName());
    const QString home = m_scratch->filePath(QStringLiteral("home"));
    // The steps stop at the first failure. The home's group is the same id, which unusedUid also
    // checked no group uses.
    if (!QFile::setPermissions(m_scratch->path(), everybodyEnters) || !QFile::copy(m_program, program)
        || !QFile::setPermissions(program, everybodyEnters) || !QDir().mkdir(home)
        || ::chown(QFile::encodeName(home).constData(), uid, gid_t(uid)) != 0) {
        m_error = QStringLiteral("could not lay out %1 for user id %2").arg(m_scratch->path()).arg(uid);
        return false;
    }
    m_uid = uid;
    m_program = program;
    m_home = home;
    return true;
}

QStringList OrdinaryUserCopy::asTheUser(const QStringList &command) const
{
    // This tests the effective uid at call time, not m_uid. As root with uid 50000 the result is
    // "setpriv --reuid=50000 --regid=50000 --clear-groups -- " followed by the command.
    if (::geteuid() != 0)
        return command;
    return QStringList{QStringLiteral("setpriv"), QStringLiteral("--reuid=%1").arg(m_uid),
                       QStringLiteral("--regid=%1").arg(m_uid), QStringLiteral("--clear-groups"),
                       QStringLiteral("--")}
           + command;
}

QString OrdinaryUserCopy::userNamespaceRefusal() const
{
    HelperProcess probe;
    probe.setProcessEnvironment(environment());
    // Output is merged so that readAll returns what unshare printed to standard error.
    probe.setProcessChannelMode(QProcess::MergedChannels);
    QStringList command = asTheUser({QStringLiteral("unshare"), QStringLiteral("--user"), QStringLiteral("true")});
    probe.start(command.takeFirst(), command);
    // A probe that does not end in 30 s counts as a refusal, with a non-empty reason.
    if (!probe.waitForFinished(30000))
        return QStringLiteral("unshare --user did not end: %1").arg(probe.errorString());
    if (probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0)
        return QString();
    return QString::fromLocal8Bit(probe.readAll()).trimmed();
}

QStringList OrdinaryUserCopy::command(const QStringList &arguments, UserNamespaces userNamespaces) const
{
    // With the Refused wrapping, setpriv switches the user first, and unshare then makes a user
    // namespace mapping that user. sh runs the script with "sh" as $0, so "$@" is the program and
    // its arguments. The script sets the namespace limit to 0 there and then drops inherited and
    // ambient capabilities before starting the program.
    QStringList command = QStringList{m_program} + arguments;
    // Where the user may make no user namespace already (a machine, or a
    // namespace the tests run in, that refuses them), the copy stands where
    // it is to stand as it is: wrapped, it would not even start.
    if (userNamespaces == Refused && userNamespaceRefusal().isEmpty())
        command = QStringList{QStringLiteral("unshare"), QStringLiteral("--user"),
                              QStringLiteral("--map-current-user"), QStringLiteral("--keep-caps"),
                              QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"),
                              QLatin1String(kRefusingScript), QStringLiteral("sh")}
                  + command;
    return asTheUser(command);
}

QProcessEnvironment OrdinaryUserCopy::environment() const
{
    // The copy's home and temporary folder are replaced only where a scratch home exists, and the
    // runtime folder of the test's own user is not passed on.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!m_home.isEmpty()) {
        environment.insert(QStringLiteral("HOME"), m_home);
        environment.insert(QStringLiteral("TMPDIR"), m_home);
        environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    }
    return environment;
}

void addRefusedNamespaceRows()
{
    // Three rows as an ordinary user; as root three more for root, named like "root, required".
    QTest::addColumn<bool>("asRoot");        // else as an ordinary user
    QTest::addColumn<QString>("required");   // the variable's value, null: not set
    QTest::addColumn<bool>("fails");
    // Root without the right to make namespaces can only be had as root.
    const QList<bool> users = ::geteuid() == 0 ? QList<bool>{true, false} : QList<bool>{false};
    for (const bool asRoot : users) {
        const char *who = asRoot ? "root" : "ordinary user";
        QTest::addRow("%s, not required", who) << asRoot << QString() << false;
        QTest::addRow("%s, required off", who) << asRoot << QStringLiteral("0") << false;
        QTest::addRow("%s, required", who) << asRoot << QStringLiteral("1") << true;
    }
}

bool runWhereNamespacesAreRefused(bool asRoot, const char *variable, const QString &required,
                                  const QStringList &arguments, int *exitCode, QString *output)
{
    // A copy that cannot be prepared stops the root rows too.
    OrdinaryUserCopy user;
    if (!user.errorString().isEmpty()) {
        *output = user.errorString();
        return false;
    }
    QProcessEnvironment environment = asRoot ? QProcessEnvironment::systemEnvironment() : user.environment();
    // The variable is removed first, so a null value leaves it truly unset even where the test's
    // environment has it.
    environment.remove(QLatin1String(variable));
    if (!required.isNull())
        environment.insert(QLatin1String(variable), required);
    HelperProcess copy;
    copy.setProcessEnvironment(environment);
    copy.setProcessChannelMode(QProcess::MergedChannels);
    // Root rows run this program itself, with CAP_SYS_ADMIN removed from the bounding set;
    // ordinary-user rows take the Refused command.
    QStringList command = asRoot ? QStringList{QStringLiteral("setpriv"), QStringLiteral("--bounding-set"),
                                               QStringLiteral("-sys_admin"), QStringLiteral("--"),
                                               QCoreApplication::applicationFilePath()}
                                           + arguments
                                 : user.command(arguments, OrdinaryUserCopy::Refused);
    copy.start(command.takeFirst(), command);
    // A timeout or crash still returns the output, with a prefix, and false.
    const bool ended = copy.waitForFinished(60000);
    *output = QString::fromLocal8Bit(copy.readAll());
    *exitCode = copy.exitCode();
    if (!ended || copy.exitStatus() != QProcess::NormalExit) {
        output->prepend(QStringLiteral("the copy did not end normally:\n"));
        return false;
    }
    return true;
}

void runCaseAsOrdinaryUser()
{
    OrdinaryUserCopy user;
    if (!user.errorString().isEmpty())
        SKIP_UNLESS_REQUIRED(kRequireOtherUser,
                             QStringLiteral("no ordinary user's copy can run: %1").arg(user.errorString()));
    const QString function = QString::fromLatin1(QTest::currentTestFunction());
    const QString row = QString::fromLocal8Bit(QTest::currentDataTag());
    HelperProcess copy;
    copy.setProcessEnvironment(user.environment());
    copy.setProcessChannelMode(QProcess::MergedChannels);
    // Qt Test takes "function:row" as a selection of one data row; a case without rows passes the
    // function name alone.
    QStringList command = user.command({row.isEmpty() ? function : function + QLatin1Char(':') + row});
    copy.start(command.takeFirst(), command);
    // A case that hangs there is ended by the copy's own watchdog, as it
    // would be here.
    const bool ended = copy.waitForFinished(-1);
    const QString output = QString::fromLocal8Bit(copy.readAll());
    QVERIFY2(ended && copy.exitStatus() == QProcess::NormalExit,
             qPrintable(QStringLiteral("the ordinary user's copy did not end normally (%1):\n%2")
                            .arg(copy.errorString(), output)));
    QVERIFY2(copy.exitCode() == 0, qPrintable(QStringLiteral("as an ordinary user:\n") + output));
    // Qt Test names the case "Class::function(row)" in the line of its result.
    const QString name = QRegularExpression::escape(QStringLiteral("::%1(%2)").arg(function, row));
    const QRegularExpressionMatch skipped =
        QRegularExpression(QStringLiteral("^SKIP +: \\S+%1 *(.*)$").arg(name), QRegularExpression::MultilineOption)
            .match(output);
    // A case the copy skipped did not run: where the cases of another user
    // are required, that fails it, with the copy's reason.
    if (skipped.hasMatch())
        SKIP_UNLESS_REQUIRED(kRequireOtherUser, QStringLiteral("as an ordinary user: ") + skipped.captured(1));
    // Exit code 0 is not enough: the copy must print a PASS line ending right after this case's
    // name.
    QVERIFY2(output.contains(QRegularExpression(QStringLiteral("^PASS +: \\S+%1$").arg(name),
                                                QRegularExpression::MultilineOption)),
             qPrintable(QStringLiteral("as an ordinary user:\n") + output));
}
