// Kestrun: the preview's stream decoder. Started by the preview with two
// arguments, the stream address and the instance number of the program that
// started it; decodes the stream's video and writes every picture as RGB888
// into the shared-memory segment keyed by the stream address (layout in
// framelayout.h), in the folder the preview names in CORVEXA_FRAMES_FOLDER
// (chosen by the decoder itself when it is started without one). A stream
// that fails or ends is opened again after a second. The decoder ends with
// the program that started it, and on SIGTERM or SIGINT; ending normally
// drops the segment (it goes away once the last reader has let go of it
// too).

#include "preview/kestrun/framewriter.h"
#include "preview/kestrun/streamdecoder.h"

#include <QByteArray>
#include <QDebug>
#include <QString>

#include <atomic>
#include <csignal>
#include <cstdio>

#include <sys/prctl.h>
#include <unistd.h>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/log.h>
#include <libavutil/time.h>
}

namespace {

std::atomic<bool> g_stop{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the signal handler needs a lock-free flag");

void onStopSignal(int)
{
    g_stop.store(true);
}

void installStopHandlers()
{
    struct sigaction action = {};
    action.sa_handler = &onStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
    // A reader that went away must not end the decoder through a broken socket.
    signal(SIGPIPE, SIG_IGN);
}

// Waits up to ms milliseconds, returning early when asked to stop.
void pause(int ms)
{
    for (int waited = 0; waited < ms && !g_stop.load(); waited += 20)
        av_usleep(20000);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <stream address> <instance number>\n", argv[0]);
        return 2;
    }
    installStopHandlers();
    // End with the program that started us, even when it is killed. The
    // preview names itself in KESTRUN_PARENT_PID: when that is no longer our
    // parent, it went before the death signal was armed.
    if (prctl(PR_SET_PDEATHSIG, SIGTERM) != 0)
        return 1;
    bool named = false;
    const qint64 starter = qEnvironmentVariable("KESTRUN_PARENT_PID").toLongLong(&named);
    if (named && starter != qint64(getppid()))
        return 1;

    const QByteArray url = QByteArray(argv[1]);
    const QByteArray instance = QByteArray(argv[2]);
    qSetMessagePattern(QStringLiteral("Kestrun[%1] %{message}").arg(QString::fromLatin1(instance)));

    av_log_set_level(AV_LOG_ERROR);
    avformat_network_init();

    {
        FrameWriter writer(QString::fromUtf8(url));
        StreamDecoder decoder(url, g_stop);
        while (!g_stop.load()) {
            if (decoder.open()) {
                decoder.run([&writer](const AVFrame *frame) { writer.write(frame); });
                decoder.close();
            }
            pause(1000);
        }
        decoder.close();
        writer.release();
    }
    avformat_network_deinit();
    return 0;
}
