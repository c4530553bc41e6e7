// Loaded into a program before its own libraries (LD_PRELOAD): every record
// lock on a file under the folder CORVEXA_NO_LOCKS_UNDER (taking, testing or
// letting go of one, fcntl) fails with ENOLCK, as on a file system without a
// lock service (an NFS home whose lock daemon does not answer). Every other
// call goes to the system's fcntl unchanged.

#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#ifdef __USE_FILE_OFFSET64
#error "fcntl would be a name for fcntl64 here; build this library without _FILE_OFFSET_BITS=64"
#endif

namespace {

using Fcntl = int (*)(int, int, ...);

bool isRecordLock(int command)
{
    switch (command) {
    case F_GETLK:
    case F_SETLK:
    case F_SETLKW:
    case F_OFD_GETLK:
    case F_OFD_SETLK:
    case F_OFD_SETLKW:
        return true;
    default:
        return false;
    }
}

bool isUnderTheFolder(int fd)
{
    const char *folder = std::getenv("CORVEXA_NO_LOCKS_UNDER");
    if (!folder || !*folder)
        return false;
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char path[PATH_MAX];
    const ssize_t length = ::readlink(link, path, sizeof path - 1);
    if (length <= 0)
        return false;
    path[length] = '\0';
    const size_t prefix = std::strlen(folder);
    return std::strncmp(path, folder, prefix) == 0 && (path[prefix] == '/' || path[prefix] == '\0');
}

int call(const char *name, int fd, int command, void *argument)
{
    if (isRecordLock(command) && isUnderTheFolder(fd)) {
        errno = ENOLCK;
        return -1;
    }
    const auto next = reinterpret_cast<Fcntl>(::dlsym(RTLD_NEXT, name));
    if (!next) {
        errno = ENOSYS;
        return -1;
    }
    return next(fd, command, argument);
}

} // namespace

// The third argument is an int or a pointer; either is passed on as it came.
extern "C" int fcntl(int fd, int command, ...)
{
    va_list arguments;
    va_start(arguments, command);
    void *argument = va_arg(arguments, void *);
    va_end(arguments);
    return call("fcntl", fd, command, argument);
}

extern "C" int fcntl64(int fd, int command, ...)
{
    va_list arguments;
    va_start(arguments, command);
    void *argument = va_arg(arguments, void *);
    va_end(arguments);
    return call("fcntl64", fd, command, argument);
}
