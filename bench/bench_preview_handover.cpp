// One frame tick of the tile's player controller: the frame in the segment
// (360p, 720p, 1080p) scaled to a 400 × 225 tile label, with and without a
// wall window that takes its own copy. The segment is written once by the
// benchmark in place of a decoder; a stand-in decoder program only keeps the
// controller's supervision quiet.
//
// tick_us: the whole tick; under_lock_us: the tick less what runs after the
// segment is unlocked (the label's pixmap).

#include "app/globals.h"
#include "preview/kestrun/framelayout.h"
#include "preview/kestrun/framesegment.h"
#include "preview/playcontroller.h"
#include "wall/citemopenwindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGraphicsScene>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

QTemporaryDir *g_folder = nullptr;

bool writeFrame(FrameSegment &segment, int width, int height)
{
    const qint64 bytes = FrameLayout::segmentBytes(width, height);
    if (!segment.create(bytes))
        return false;
    uchar *base = segment.frame();
    const int stride = int(FrameLayout::frameStride(width));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width * 3; ++x)
            base[12 + y * stride + x] = uchar((x + y) & 0xff);
    const qint32 header[3] = {width, height, 1};
    std::memcpy(base, header, sizeof header);
    return true;
}

void BM_FrameTick(benchmark::State &state)
{
    const int width = int(state.range(0));
    const int height = int(state.range(1));
    const bool withWindow = state.range(2) != 0;
    const QString key = QStringLiteral("bench-handover-%1x%2").arg(width).arg(height);
    FrameSegment segment(key);
    if (!writeFrame(segment, width, height)) {
        state.SkipWithError("no segment");
        return;
    }
    QLabel label;
    label.resize(400, 225);
    QGraphicsScene scene(0, 0, 1200, 700);
    auto *window = new CItemOpenWindow;
    scene.addItem(window);

    PlayController controller;
    controller.setTargetLabels({&label});
    if (withWindow)
        controller.setDisplayItem(window);
    controller.play(key);
    if (!QTest::qWaitFor([&]() { return !label.pixmap(Qt::ReturnByValue).isNull(); }, 3000)) {
        state.SkipWithError("controller did not attach");
        return;
    }

    // What the tick does after unlocking, on a label-sized picture.
    const QImage scaled(400, 225, QImage::Format_RGB888);
    QElapsedTimer clock;
    clock.start();
    constexpr int kOutsideRuns = 200;
    for (int i = 0; i < kOutsideRuns; ++i)
        label.setPixmap(QPixmap::fromImage(scaled));
    const double outsideUs = double(clock.nsecsElapsed()) / 1000.0 / kOutsideRuns;

    qint64 ticks = 0;
    clock.restart();
    for (auto _ : state) {
        QMetaObject::invokeMethod(&controller, "sl_refreshImage", Qt::DirectConnection);
        ++ticks;
    }
    const double tickUs = double(clock.nsecsElapsed()) / 1000.0 / double(qMax<qint64>(1, ticks));
    state.counters["tick_us"] = tickUs;
    state.counters["under_lock_us"] = qMax(0.0, tickUs - outsideUs);
    controller.stop();
    segment.remove();
}

BENCHMARK(BM_FrameTick)
    ->ArgNames({"w", "h", "window"})
    ->Args({640, 360, 0})->Args({640, 360, 1})
    ->Args({1280, 720, 0})->Args({1280, 720, 1})
    ->Args({1920, 1080, 0})->Args({1920, 1080, 1})
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("SDL_VIDEODRIVER", "dummy");
    qputenv("SDL_AUDIODRIVER", "dummy");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    g_folder = &folder;
    // A decoder that runs and writes nothing: the benchmark writes the frame.
    QFile standIn(folder.filePath(QStringLiteral("Kestrun")));
    if (!standIn.open(QIODevice::WriteOnly) || standIn.write("#!/bin/sh\nexec sleep 600\n") < 0)
        return 1;
    standIn.close();
    standIn.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    g_strAppDir = folder.path() + QLatin1Char('/');
    qSetMessagePattern(QStringLiteral("%{if-warning}%{message}%{endif}"));

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
