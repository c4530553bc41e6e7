// Firmware upgrade throughput: the time from the device's ACK to the next
// 1029-byte block fully written, over a 1 MiB upgrade (1024 blocks), against
// a device on a pseudo-terminal pair that acknowledges every block at once.
// On a real line a block takes 89.3 ms at 115200 baud (8N1), so the line is
// busy 89.3 / (89.3 + gap) of the time apart from the fixed pauses of the
// hand-shake and the exit words; line_fill_pct shows that share for the
// median and the 99th-percentile gap.

#include "benchmain.h"

#include "maintenance/cdlgfirmwareupgrade.h"
#include "ptypair.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kFileSize = 1024 * 1024;
constexpr double kBlockLineMs = 1029.0 * 10.0 / 115200.0 * 1000.0;   // 89.3 ms

double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    const size_t at = std::min(values.size() - 1, size_t(p * double(values.size() - 1) + 0.5));
    return values[at];
}

// The device: wakes on a space, answers "update" with "CCC", then
// acknowledges every block at once and records how long each took to come.
struct AckingDevice {
    int fd = -1;
    std::atomic<bool> finished{false};
    std::atomic<bool> stop{false};   // set when the bench gives up: a blocked read would never end
    std::vector<double> gapsMs;

    ssize_t readSome(void *buf, size_t n)
    {
        pollfd p{fd, POLLIN, 0};
        while (!stop) {
            const int r = ::poll(&p, 1, 100);
            if (r > 0)
                return ::read(fd, buf, n);
            if (r < 0)
                return -1;
        }
        return -1;
    }

    bool readUntil(const char *tail)
    {
        std::string seen;
        char c;
        while (readSome(&c, 1) == 1) {
            seen.push_back(c);
            if (seen.size() >= strlen(tail) && seen.compare(seen.size() - strlen(tail), std::string::npos, tail) == 0)
                return true;
        }
        return false;
    }
    bool readExactly(unsigned char *buf, int n)
    {
        int got = 0;
        while (got < n) {
            const ssize_t r = readSome(buf + got, size_t(n - got));
            if (r <= 0)
                return false;
            got += int(r);
        }
        return true;
    }
    void run()
    {
        const unsigned char ack = 0x06;
        if (readUntil(" ") && ::write(fd, "Enter Update!>>>>", 17) == 17 && readUntil("update\r")
            && ::write(fd, "CCC", 3) == 3) {
            unsigned char block[1029];
            Clock::time_point acked;
            bool first = true;
            for (;;) {
                if (!readExactly(block, 1))
                    break;
                if (block[0] == 0x04) {
                    if (::write(fd, &ack, 1) != 1)
                        break;
                    readUntil("End.");
                    break;
                }
                if (!readExactly(block + 1, 1028))
                    break;
                const Clock::time_point arrived = Clock::now();
                if (!first)
                    gapsMs.push_back(
                        std::chrono::duration<double, std::milli>(arrived - acked).count());
                first = false;
                acked = Clock::now();
                if (::write(fd, &ack, 1) != 1)
                    break;
            }
        }
        finished = true;
    }
};

void AckToNextBlock(benchmark::State &state)
{
    for (auto _ : state) {
        PtyPair pty;
        QTemporaryDir dir;
        if (!pty.start() || !dir.isValid()) {
            state.SkipWithError("no pseudo-terminal pair (socat)");
            return;
        }
        const QString path = dir.filePath(QStringLiteral("fw.bin"));
        {
            QFile file(path);
            // Unsigned arithmetic: i * 7919 overflows an int past 271 KiB.
            QByteArray bytes(kFileSize, Qt::Uninitialized);
            char *data = bytes.data();
            for (unsigned i = 0; i < unsigned(kFileSize); ++i)
                data[i] = char((i * 7919u) >> 3);
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != kFileSize) {
                state.SkipWithError("cannot write the firmware file");
                return;
            }
        }
        AckingDevice device;
        device.fd = ::open(pty.deviceSide().toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
        if (device.fd < 0) {
            state.SkipWithError("cannot open the device side");
            return;
        }
        std::thread peer(&AckingDevice::run, &device);

        CDlgFirmwareUpgrade dlg;
        dlg.setPortName(pty.programSide());
        dlg.show();
        dlg.findChild<QComboBox *>(QStringLiteral("m_pCbxFirmwareType"))->setCurrentIndex(1);
        dlg.setFirmwarePath(path);
        QTest::mouseClick(dlg.findChild<QPushButton *>(QStringLiteral("m_pBtnSend")),
                          Qt::LeftButton);
        QDeadlineTimer deadline(90000);   // the upgrade takes about 8 s here
        while (!device.finished && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        device.stop = true;
        peer.join();
        ::close(device.fd);
        if (device.gapsMs.size() != size_t(kFileSize / 1024 - 1)) {
            state.SkipWithError("the upgrade did not run to its end");
            return;
        }
        const double median = percentile(device.gapsMs, 0.5);
        const double p99 = percentile(device.gapsMs, 0.99);
        state.counters["gap_median_ms"] = median;
        state.counters["gap_p99_ms"] = p99;
        state.counters["gap_max_ms"] = *std::max_element(device.gapsMs.begin(), device.gapsMs.end());
        state.counters["line_fill_pct"] = 100.0 * kBlockLineMs / (kBlockLineMs + median);
        state.counters["line_fill_p99_pct"] = 100.0 * kBlockLineMs / (kBlockLineMs + p99);
    }
}

BENCHMARK(AckToNextBlock)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

CORVEXA_BENCHMARK_MAIN()
