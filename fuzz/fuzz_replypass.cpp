// libFuzzer target over the reply path: each input is what a device sends.
// It is handed to sl_copyIn in chunks (cut the same way for the same input)
// and the passes run directly, as in the robustness test
// (tests/link/tst_replyrobustness.cpp). The run stops with a report when the
// ring breaks a promise (tests/link/helper_ringwatch.h), when the pass warns
// (a reply undecided past the bound, a match that consumed nothing, bytes
// refused), when the heartbeats are not matched exactly once each (every
// "<HeartBeat>" in the input, one right behind it, whatever broken reply
// stands in front of it, and one more behind enough neutral bytes), when a
// switch echo that stands right behind a line break is not matched (no reply
// holds a line break, so whatever broken reply stands in front of it ends
// there), or when bytes are left unread behind the neutral bytes.
//
// Every input gets a fresh ring. Seeds longer than the ring (fuzz/corpus/
// stream_*_long) make libFuzzer's default input size large enough for an
// input to run over the ring's end and to leave bytes waiting in the
// backlog; the target counts the inputs that did both and prints the counts
// now and then ("reply path: ...").
//
// The port-scan registries are left out: their records are kept for the
// views and never freed, which would grow without end over millions of
// inputs; the parsers and the pass run all the same.

#include "helper_ringwatch.h"

#include "app/cappstatus.h"
#include "app/globals.h"
#include "link/cthreadanalysisdata.h"
#include "protocol/ccodecnotifier.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QPair>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

QtMessageHandler g_previousHandler = nullptr;

[[noreturn]] void stop(const QString &what)
{
    std::fprintf(stderr, "reply path fault: %s\n", qPrintable(what));
    std::abort();
}

void stopOnPassWarnings(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtWarningMsg && text.startsWith(QLatin1String("-- reply analysis")))
        stop(text);
    if (g_previousHandler)
        g_previousHandler(type, context, text);
}

// The working folder takes the program log, which the append writes; it is
// emptied now and then.
QTemporaryDir *g_workDir = nullptr;

// libFuzzer reads its corpus folders and input files, and writes what it
// finds, after LLVMFuzzerInitialize has returned, relative to the working
// folder, which the target changes to g_workDir. Paths on the command line
// are therefore made absolute against the folder the run was started in
// first, and findings go to that folder unless -artifact_prefix or
// -exact_artifact_path says where.
void anchorPathsToStartFolder(int *argc, char ***argv)
{
    static std::vector<QByteArray> args;
    static std::vector<char *> pointers;
    const QDir start = QDir::current();
    const auto absolute = [&start](const QByteArray &path) {
        QByteArray anchored = QFile::encodeName(start.absoluteFilePath(QFile::decodeName(path)));
        if (path.endsWith('/') && !anchored.endsWith('/'))
            anchored += '/';
        return anchored;
    };
    bool findingsPlaced = false;
    for (int i = 0; i < *argc; ++i) {
        QByteArray arg((*argv)[i]);
        if (i > 0 && !arg.startsWith('-')) {
            arg = absolute(arg);   // a corpus folder or an input to replay
        } else if (i > 0) {
            for (const char *flag : {"-artifact_prefix=", "-exact_artifact_path=", "-dict="}) {
                if (arg.startsWith(flag)) {
                    const QByteArray name(flag);
                    findingsPlaced = findingsPlaced || name != "-dict=";
                    arg = name + absolute(arg.mid(name.size()));
                }
            }
        }
        args.push_back(arg);
    }
    if (!findingsPlaced)
        args.push_back("-artifact_prefix=" + QFile::encodeName(start.absolutePath()) + '/');
    for (QByteArray &arg : args)
        pointers.push_back(arg.data());
    *argc = int(args.size());
    pointers.push_back(nullptr);
    *argv = pointers.data();
}

// How many inputs reached the ring's end and the backlog, printed at
// growing intervals.
struct Reach
{
    quint64 inputs = 0;
    quint64 wrapped = 0;
    quint64 backlogged = 0;

    void count(const RingWatch &watch)
    {
        ++inputs;
        wrapped += watch.wraps() > 0 ? 1 : 0;
        backlogged += watch.backlogAppends() > 0 ? 1 : 0;
        if ((inputs & (inputs - 1)) == 0 && inputs >= 64) {
            std::fprintf(stderr,
                         "reply path: %llu inputs, %llu ran over the ring's end, %llu left bytes "
                         "waiting in the backlog\n",
                         static_cast<unsigned long long>(inputs),
                         static_cast<unsigned long long>(wrapped),
                         static_cast<unsigned long long>(backlogged));
        }
    }
};
Reach g_reach;

// The "V:" echoes with plain numbers that stand right behind a line break,
// counted by their two numbers.
using Echo = QPair<int, int>;

QMap<Echo, int> echoesBehindLineBreaks(const QByteArray &stream)
{
    // Digits from `at` up to `stop`: their number, 0 when they are not that.
    constexpr int kMostDigits = 9;
    const auto digitsAt = [&stream](int at, char stop, int &value) {
        int v = 0;
        for (int n = 0; at + n < stream.size(); ++n) {
            const char c = stream.at(at + n);
            if (c == stop) {
                value = v;
                return n;
            }
            if (c < '0' || c > '9' || n == kMostDigits)
                return 0;
            v = v * 10 + (c - '0');
        }
        return 0;
    };
    QMap<Echo, int> echoes;
    for (int at = stream.indexOf("V:", 1); at >= 0; at = stream.indexOf("V:", at + 1)) {
        if (stream.at(at - 1) != '\r' && stream.at(at - 1) != '\n')
            continue;
        int a = 0;
        int b = 0;
        const int first = digitsAt(at + 2, '-', a);
        if (first == 0 || stream.mid(at + 2 + first, 2) != "->")
            continue;
        if (digitsAt(at + 4 + first, ';', b) != 0)
            ++echoes[Echo(a, b)];
    }
    return echoes;
}

void emptyWorkDir()
{
    QDir dir(g_workDir->path());
    for (const QString &name : dir.entryList(QDir::Files))
        dir.remove(name);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    anchorPathsToStartFolder(argc, argv);
    // The fuzzer's own arguments are not the application's.
    static int appArgc = 1;
    static char appName[] = "fuzz_replypass";
    static char *appArgv[] = {appName, nullptr};
    static QCoreApplication app(appArgc, appArgv);
    g_workDir = new QTemporaryDir;
    if (!g_workDir->isValid() || !QDir::setCurrent(g_workDir->path()))
        stop(QStringLiteral("no working folder"));
    g_pAppStatus = new CAppStatus;
    g_previousHandler = qInstallMessageHandler(stopOnPassWarnings);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static quint64 runs = 0;
    if (++runs % 1024 == 0)
        emptyWorkDir();

    auto thread = std::make_unique<CThreadAnalysisData>();
    int heartbeats = 0;
    QObject::connect(thread.get(), &CThreadAnalysisData::si_receiveHeartBeat, thread.get(),
                     [&heartbeats] { ++heartbeats; });
    QMap<Echo, int> echoesMatched;
    const QMetaObject::Connection echoes = QObject::connect(
        CCodecNotifier::instance(), &CCodecNotifier::si_updateOutInterface, thread.get(),
        [&echoesMatched](int in, int out) { ++echoesMatched[Echo(in, out)]; });
    RingWatch watch(*thread);
    QRandomGenerator random(uint(qHashBits(data, size)));
    const char *bytes = reinterpret_cast<const char *>(data);

    int chunksSincePass = 0;
    const auto handOver = [&](const char *at, int n) {
        while (n > 0) {
            int chunk = random.bounded(8) == 0
                            ? random.bounded(1, int(CThreadAnalysisData::kRingSize) + 1)
                            : random.bounded(1, 257);
            chunk = std::min(chunk, n);
            if (!watch.copyIn(at, chunk, random.bounded(8) == 0))
                stop(watch.failure());
            at += chunk;
            n -= chunk;
            if (random.bounded(2) == 0 || ++chunksSincePass >= 8) {
                chunksSincePass = 0;
                if (!watch.pass())
                    stop(watch.failure());
            }
        }
        if (!watch.drain())
            stop(watch.failure());
    };

    // The input and a heartbeat right behind it: no reply waits for bytes
    // that a '<' has cut off, and none takes a '<' with it, so every
    // heartbeat in there is matched once.
    const QByteArray heartbeat("<HeartBeat>\r\n");
    const QByteArray stream =
        QByteArray(bytes, int(std::min<size_t>(size, 1 << 20))) + heartbeat;
    handOver(stream.constData(), stream.size());
    g_reach.count(watch);
    const int sent = stream.count("<HeartBeat>");
    if (heartbeats != sent)
        stop(QStringLiteral("%1 heartbeats sent, %2 matched").arg(sent).arg(heartbeats));
    const QMap<Echo, int> behindLineBreaks = echoesBehindLineBreaks(stream);
    for (auto echo = behindLineBreaks.cbegin(); echo != behindLineBreaks.cend(); ++echo) {
        if (echoesMatched.value(echo.key()) < echo.value())
            stop(QStringLiteral("%1 echoes V:%2->%3; behind a line break, %4 matched")
                     .arg(echo.value())
                     .arg(echo.key().first)
                     .arg(echo.key().second)
                     .arg(echoesMatched.value(echo.key())));
    }
    QObject::disconnect(echoes);
    const QByteArray settle(int(RingWatch::kStatedBound), ' ');
    handOver(settle.constData(), settle.size());
    if (thread->unreadCount() != 0)
        stop(QStringLiteral("%1 bytes unread behind %2 neutral bytes")
                 .arg(thread->unreadCount())
                 .arg(settle.size()));
    heartbeats = 0;
    handOver(heartbeat.constData(), heartbeat.size());
    if (heartbeats != 1 || thread->unreadCount() != 0)
        stop(QStringLiteral("a heartbeat behind the input matched %1 times").arg(heartbeats));
    return 0;
}
