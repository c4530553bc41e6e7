#include "privatenamespace.h"

#include <QStringList>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <linux/capability.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Why the program, not run as root, is in no user namespace of its own;
// empty where it is in one or runs as root. Set before main().
char g_userNamespaceRefusal[256] = {};

void noteRefusal(const char *step, int error)
{
    std::snprintf(g_userNamespaceRefusal, sizeof(g_userNamespaceRefusal), "%s: %s%s", step,
                  std::strerror(error),
                  error == EINVAL ? " (the program was already running more than one thread)" : "");
}

// Inside the new namespace a step that fails leaves the program neither the
// user nor outside: it must not run on.
[[noreturn]] void cannotBeTheUser(const char *step)
{
    std::fprintf(stderr, "entered a user namespace of its own but %s failed: %s; the program would run as "
                 "\"nobody\", so it ends here\n",
                 step, std::strerror(errno));
    ::_exit(1);
}

bool writeProcFile(const char *path, const char *text)
{
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const size_t size = std::strlen(text);
    const bool written = ::write(fd, text, size) == ssize_t(size);
    const int error = errno;
    ::close(fd);
    errno = error;
    return written;
}

constexpr __u32 bit(int capability)
{
    return __u32(1) << capability;
}

bool unsharedUserNamespace()
{
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (uid == 0)
        return false;
    if (::unshare(CLONE_NEWUSER) != 0) {
        noteRefusal("unshare(CLONE_NEWUSER)", errno);
        return false;
    }
    char map[64];
    std::snprintf(map, sizeof(map), "%u %u 1\n", unsigned(uid), unsigned(uid));
    if (!writeProcFile("/proc/self/uid_map", map))
        cannotBeTheUser("mapping the user id");
    // A user may map its own group only where it gives up setgroups().
    if (!writeProcFile("/proc/self/setgroups", "deny"))
        cannotBeTheUser("denying setgroups");
    std::snprintf(map, sizeof(map), "%u %u 1\n", unsigned(gid), unsigned(gid));
    if (!writeProcFile("/proc/self/gid_map", map))
        cannotBeTheUser("mapping the group id");

    // The namespace gave every right over itself, overriding file modes
    // among them; keep the two the tests need. The network right may pass to
    // programs started later (ChildNetworkAdmin), so it is inheritable.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct rights[_LINUX_CAPABILITY_U32S_3] = {};
    rights[0].permitted = rights[0].effective = bit(CAP_SYS_ADMIN) | bit(CAP_NET_ADMIN);
    rights[0].inheritable = bit(CAP_NET_ADMIN);
    if (::syscall(SYS_capset, &header, rights) != 0)
        cannotBeTheUser("keeping only the rights to mount and to set up a network");
    return true;
}

// Before main(), while the program runs one thread.
const bool g_inUserNamespace = unsharedUserNamespace();

QString kindNames(int kinds)
{
    QStringList names;
    if (kinds & CLONE_NEWNS)
        names << QStringLiteral("CLONE_NEWNS");
    if (kinds & CLONE_NEWNET)
        names << QStringLiteral("CLONE_NEWNET");
    return names.join(QLatin1String(" | "));
}

} // namespace

namespace PrivateNamespace {

bool unshareThread(int kinds, QString *reason)
{
    if (::unshare(kinds) == 0)
        return true;
    QString told = QStringLiteral("unshare(%1): %2").arg(kindNames(kinds), QString::fromLocal8Bit(std::strerror(errno)));
    if (!g_inUserNamespace && g_userNamespaceRefusal[0] != '\0')
        told += QStringLiteral("; uid %1 is not root, and a user namespace of its own, where it could, was "
                               "refused: %2")
                    .arg(::geteuid())
                    .arg(QString::fromLocal8Bit(g_userNamespaceRefusal));
    *reason = told;
    return false;
}

ChildNetworkAdmin::ChildNetworkAdmin()
    : m_raised(g_inUserNamespace && ::prctl(PR_CAP_AMBIENT, PR_CAP_AMBIENT_RAISE, CAP_NET_ADMIN, 0, 0) == 0)
{
}

ChildNetworkAdmin::~ChildNetworkAdmin()
{
    if (m_raised)
        ::prctl(PR_CAP_AMBIENT, PR_CAP_AMBIENT_LOWER, CAP_NET_ADMIN, 0, 0);
}

} // namespace PrivateNamespace
