/*
 * Runs one external decoder process per tile and shows the RGB frames it writes to a shared memory
 * segment keyed by the URL. play() starts the process with the URL and an instance number; a
 * single-shot timer retries attaching until the segment exists, then a frame timer reads each
 * frame under the segment's lock into a label and a wall window. A supervise timer checks whether
 * the decoder has ended and, if so, tears everything down and plays the same URL again. The
 * remaining control methods forward to each PlayHost in m_listPlayHosts.
 */
#include "preview/playcontroller.h"

#include "app/cdecoderprocesses.h"
#include "app/configkeys.h"
#include "app/sharedmemoryfolders.h"
#include "mainwindow/widget.h"
#include "preview/kestrun/framelayout.h"
#include "preview/playhost.h"
#include "preview/playinit.h"
#include "wall/citemopenwindow.h"

#include <QCoreApplication>
#include <QDebug>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QProcessEnvironment>
#include <QTimer>

#include <cstring>
#include <limits>

namespace {
namespace playcontroller {

// Live controllers by player handle. Handles are never given twice, so a
// handle kept after its controller went resolves to nothing.
struct HandleRegistry {
    QHash<qint32, PlayController *> controllers;
    qint32 last = 0;
};

HandleRegistry &handles()
{
    // Built on first use and shared by every controller.
    static HandleRegistry registry;
    return registry;
}

qint32 readInt(const uchar *base, int offset)
{
    qint32 value = 0;
    // memcpy reads an int at any offset without alignment needs, in native byte order.
    std::memcpy(&value, base + offset, sizeof value);
    return value;
}

} // namespace playcontroller
} // namespace

PlayController::PlayController(QObject *parent) : QObject(parent)
{
    play_init();

    playcontroller::HandleRegistry &registry = playcontroller::handles();
    // Handles count up from 1, wrap back to 1 after the qint32 maximum and skip any still in use;
    // 0 is never given, so it means none.
    if (registry.last == std::numeric_limits<qint32>::max())
        registry.last = 0;
    do {
        ++registry.last;
    } while (registry.controllers.contains(registry.last));
    m_nHandle = registry.last;
    registry.controllers.insert(m_nHandle, this);

    m_attachTimer = new QTimer(this);
    m_attachTimer->setSingleShot(true);
    // Single-shot; sl_tryAttach starts it again for each retry.
    connect(m_attachTimer, &QTimer::timeout, this, &PlayController::sl_tryAttach);

    m_superviseTimer = new QTimer(this);
    connect(m_superviseTimer, &QTimer::timeout, this,
            static_cast<void (PlayController::*)()>(&PlayController::sl_procStatue));
    // Runs from construction on, before any play call.
    m_superviseTimer->start(kSupervisePeriodMs);
}

PlayController::~PlayController()
{
    stop();
    // Afterwards the handle resolves to null.
    playcontroller::handles().controllers.remove(m_nHandle);
    play_deinit();
}

PlayController *PlayController::fromPlayerHandle(qint32 handle)
{
    if (handle == 0)
        return nullptr;
    return playcontroller::handles().controllers.value(handle, nullptr);
}

QString PlayController::decoderProgram()
{
    return programFolder() + QStringLiteral("Kestrun");
}

void PlayController::setTargetLabels(const QList<QLabel *> &labels)
{
    // Only the first label is used; an empty list keeps the current one.
    if (!labels.isEmpty())
        m_targetLabel = labels.first();
}

int PlayController::play(const QString &url)
{
    m_strUrl = url;
    // 0 when there is no main widget.
    const int instance = g_pWidget ? g_pWidget->getInstanceSeq() : 0;
    const QStringList arguments{url, QString::number(instance)};

    m_proc = new QProcess(this);
    // The decoder's warnings join the program's debug output; its standard
    // output is not read, so it must not pile up in a buffer either.
    m_proc->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_proc->setStandardOutputFile(QProcess::nullDevice());
    m_proc->setWorkingDirectory(programFolder());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KESTRUN_PARENT_PID"), QString::number(QCoreApplication::applicationPid()));
    // The decoder makes its segment where this tile looks for it.
    env.insert(QLatin1String(SharedMemoryFolders::kFramesVariable), SharedMemoryFolders::framesFolder());
    m_proc->setProcessEnvironment(env);
    m_proc->start(decoderProgram(), arguments, QIODevice::ReadWrite);
    // processId is 0 when the process did not start, so only a started decoder is registered.
    m_nDecoderPid = m_proc->processId();
    if (m_nDecoderPid > 0)
        CDecoderProcesses::add(m_nDecoderPid);

    // The segment is keyed by the same URL given to the decoder.
    m_segment.setKey(url);
    m_attachTimer->start(kFirstAttachMs);
    // Always 1, even when the process failed to start.
    return 1;
}

void PlayController::sl_tryAttach()
{
    // Without a process, or once attached, there is nothing to do.
    if (!m_proc || m_segment.isAttached())
        return;
    if (m_segment.attach()) {
        // Made once and reused on later attaches.
        if (!m_frameTimer) {
            m_frameTimer = new QTimer(this);
            connect(m_frameTimer, &QTimer::timeout, this, &PlayController::sl_refreshImage);
        }
        m_frameTimer->start(kFramePeriodMs);
        return;
    }
    m_attachTimer->start(kAttachRetryMs);
}

void PlayController::sl_refreshImage()
{
    if (m_segment.isRetired()) {
        // The decoder let go of it, or a newer decoder replaced it.
        m_frameTimer->stop();
        m_segment.detach();
        m_attachTimer->start(kFirstAttachMs);
        return;
    }
    // Busy: the decoder is writing a frame; the next tick shows it.
    if (!m_segment.tryLock())
        return;
    const uchar *base = m_segment.frame();
    const qint32 width = playcontroller::readInt(base, FrameLayout::kWidthOffset);
    const qint32 height = playcontroller::readInt(base, FrameLayout::kHeightOffset);
    // No frame yet, or a header whose rows would run past the segment.
    if (!FrameLayout::fitsSegment(width, height, m_segment.frameSize())) {
        m_segment.unlock();
        return;
    }
    QImage scaled;
    {
        // A view on the segment: only valid while the lock is held.
        const QImage frame(base + FrameLayout::kPixelOffset, width, height,
                           int(FrameLayout::frameStride(width)), QImage::Format_RGB888);
        // Set as soon as a fitting frame is seen.
        m_gotFrame = true;
        if (m_targetLabel)
            scaled = frame.scaled(m_targetLabel->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
        if (m_displayItem)
            m_displayItem->setVideoImage(frame);
    }
    m_segment.unlock();

    if (m_targetLabel)
        m_targetLabel->setPixmap(QPixmap::fromImage(scaled));
    // Emitted for every frame shown.
    emit si_StopLoadVideo();
}

qint64 PlayController::stopDecoder()
{
    if (!m_proc)
        return 0;
    // Cleared first, so the timers see no process from here on; the pid is returned so stopReading
    // can remove a segment left by it.
    const qint64 pid = m_nDecoderPid;
    m_nDecoderPid = 0;
    QProcess *proc = m_proc;
    m_proc = nullptr;
    proc->kill();
    // Waits at most kStopWaitMs for the killed process to end.
    proc->waitForFinished(kStopWaitMs);
    if (proc->state() == QProcess::NotRunning) {
        CDecoderProcesses::remove(pid);
        delete proc;
        return pid;
    }
    // Deleting a process that still runs waits for it once more, for up to
    // 30 s: it is let go instead, stays registered so that ending every
    // decoder still reaches it, and goes once it has ended.
    proc->setParent(nullptr);
    // proc is the context, so the connection goes with the process.
    connect(proc, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), proc, [proc, pid]() {
        CDecoderProcesses::remove(pid);
        proc->deleteLater();
    });
    return pid;
}

void PlayController::stopReading(qint64 decoderPid)
{
    m_attachTimer->stop();
    if (m_frameTimer) {
        m_frameTimer->stop();
        delete m_frameTimer;
        m_frameTimer = nullptr;
    }
    m_segment.detach();
    // A decoder that was killed leaves its segment standing with no one to remove it.
    FrameSegment::removeLeftBy(m_strUrl, decoderPid);
}

void PlayController::stop()
{
    qDebug() << "stop------------------------------";
    const qint64 decoder = stopDecoder();
    // stopKeepSupervise differs only in leaving this timer running.
    m_superviseTimer->stop();
    stopReading(decoder);
}

void PlayController::stopKeepSupervise()
{
    stopReading(stopDecoder());
}

void PlayController::setDisplayItem(CItemOpenWindow *window)
{
    if (m_displayItem)
        m_displayItem->setVideoImage(QImage());
    m_displayItem = window;
}

CItemOpenWindow *PlayController::getDisplayItem() const
{
    // Null whenever no decoder is running.
    return m_proc ? m_displayItem.data() : nullptr;
}

void PlayController::sl_procStatue()
{
    // Only a decoder that has ended causes a restart; a running or absent one is left alone.
    if (!m_proc || m_proc->state() != QProcess::NotRunning)
        return;
    // Process, timers and segment are torn down before play starts again with the same URL.
    stop();
    qDebug() << "delete m_proc";
    play(m_strUrl);
}

void PlayController::sl_procStatue(QProcess::ProcessState newState)
{
    switch (newState) {
    case QProcess::Starting:
        qDebug() << "starting";
        break;
    case QProcess::Running:
        qDebug() << "running";
        break;
    case QProcess::NotRunning:
        sl_procStatue();
        break;
    }
}

void PlayController::sl_procError(QProcess::ProcessError)
{
}

void PlayController::slPlayInfo(int width, int height)
{
    // Keeps a single entry: the latest size at index 0.
    if (m_listPlayInfo.isEmpty())
        m_listPlayInfo.append(QSize(width, height));
    else
        m_listPlayInfo[0] = QSize(width, height);
}

void PlayController::lockPlayers()
{
    // Each call is forwarded to every host in list order; with no hosts nothing happens.
    for (PlayHost *host : qAsConst(m_listPlayHosts))
        host->lockConvert();
}

void PlayController::unlockPlayers()
{
    for (PlayHost *host : qAsConst(m_listPlayHosts))
        host->unlockConvert();
}

void PlayController::togglePause(int except)
{
    for (PlayHost *host : qAsConst(m_listPlayHosts))
        host->togglePause(quintptr(except));
}

void PlayController::setVolume(int volume)
{
    for (PlayHost *host : qAsConst(m_listPlayHosts))
        host->setVolume(volume);
}

void PlayController::setKeepAspect(bool keep)
{
    for (PlayHost *host : qAsConst(m_listPlayHosts))
        host->setKeepAspect(keep);
}

void PlayController::seekRelative(double seconds)
{
    for (PlayHost *host : qAsConst(m_listPlayHosts))
        host->seekRelative(seconds);
}

void PlayController::slotPlaySeek(int current, int maximum)
{
    for (PlayHost *host : qAsConst(m_listPlayHosts))
        host->seek(current, maximum);
}

void PlayController::setFilterArgs(int window, const QString &args)
{
    // Always sets the primary filter slot of each host.
    for (PlayHost *host : qAsConst(m_listPlayHosts))
        host->setFilterArgs(quintptr(window), args, true);
}
