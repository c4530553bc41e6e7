#include "helperprocess.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

// The relay: two pipes whose write ends the helpers get as their standard
// output and error, and a thread of this program that copies what arrives
// to this program's own standard output and error.
struct OutputRelay {
    int outputWrite = -1;
    int errorWrite = -1;
    int outputRead = -1;
    int errorRead = -1;
    std::atomic<bool> copying{false};
};

OutputRelay g_relay;

bool writeAll(int fd, const char *data, ssize_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= n;
    }
    return true;
}

void copyRelay()
{
    pollfd fds[2] = {{g_relay.outputRead, POLLIN, 0}, {g_relay.errorRead, POLLIN, 0}};
    const int targets[2] = {STDOUT_FILENO, STDERR_FILENO};
    char buffer[16384];
    for (;;) {
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        for (int i = 0; i < 2; ++i) {
            if (!(fds[i].revents & (POLLIN | POLLHUP)))
                continue;
            g_relay.copying = true;
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof(buffer));
            if (n > 0)
                writeAll(targets[i], buffer, n);
            g_relay.copying = false;
        }
    }
}

int pendingBytes(int fd)
{
    int n = 0;
    return ::ioctl(fd, FIONREAD, &n) == 0 ? n : 0;
}

// At a normal end, what the helpers wrote last still reaches the output.
void drainRelay()
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1000);
    while ((pendingBytes(g_relay.outputRead) > 0 || pendingBytes(g_relay.errorRead) > 0 || g_relay.copying)
           && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

// Sets the relay up once; without it (no pipes to be had) helpers keep this
// program's descriptors, as plain processes do.
void startRelay()
{
    static const bool started = [] {
        int output[2];
        int error[2];
        if (::pipe2(output, O_CLOEXEC) != 0)
            return false;
        if (::pipe2(error, O_CLOEXEC) != 0) {
            ::close(output[0]);
            ::close(output[1]);
            return false;
        }
        g_relay.outputRead = output[0];
        g_relay.outputWrite = output[1];
        g_relay.errorRead = error[0];
        g_relay.errorWrite = error[1];
        std::thread(copyRelay).detach();
        std::atexit(drainRelay);
        return true;
    }();
    Q_UNUSED(started)
}

} // namespace

HelperProcess::HelperProcess(QObject *parent)
    : QProcess(parent)
    , m_starterPid(::getpid())
{
    startRelay();
    m_outputRelay = g_relay.outputWrite;
    m_errorRelay = g_relay.errorWrite;
}

// Runs in the new process between fork and exec: only calls that are safe
// there.
void HelperProcess::setupChildProcess()
{
    const ProcessChannelMode mode = processChannelMode();
    if (m_outputRelay >= 0 && (mode == ForwardedChannels || mode == ForwardedOutputChannel))
        ::dup2(m_outputRelay, STDOUT_FILENO);
    if (m_errorRelay >= 0 && (mode == ForwardedChannels || mode == ForwardedErrorChannel))
        ::dup2(m_errorRelay, STDERR_FILENO);
    if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != pid_t(m_starterPid))
        ::_exit(127);
}

int HelperProcess::execute(const QString &program, const QStringList &arguments)
{
    HelperProcess process;
    process.setProcessChannelMode(ForwardedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(-1) || process.error() == FailedToStart)
        return -2;
    return process.exitStatus() == NormalExit ? process.exitCode() : -1;
}
