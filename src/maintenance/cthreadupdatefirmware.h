#pragma once
// The timed firmware upgrade: wakes the device with five spaces, sends
// "update" and CR, waits for the device to get ready (5 s for an MCU, 100 s
// for the FPGA types) and then writes one upgrade block every 500 ms without
// reading any reply, ending with EOT and the dialog's normal exit sequence.
//
// The thread works on the dialog's port, file, block buffer and counters and
// reports through the dialog's own signals, which reach the GUI thread queued.
// While it runs the port object lives in this thread and the dialog keeps
// away from it; run() hands it back to the dialog's thread before it returns.
//
// The dialog's sending flag is the stop signal: the dialog clears it, calls
// wake() and waits for the thread. Every wait of the thread ends at once then;
// the preparation writes nothing further, a block already being built is still
// written, and no EOT follows.

#include <QThread>

#include <chrono>
#include <condition_variable>
#include <mutex>

class CDlgFirmwareUpgrade;

class CThreadUpdateFirmware : public QThread
{
    Q_OBJECT
public:
    static constexpr int kPreparationMs = 5000;
    static constexpr int kSpaceCount = 5;
    static constexpr int kSpaceGapMs = 200;
    static constexpr int kAfterUpdateMs = 200;
    static constexpr int kMcuReadyMs = 5000;
    static constexpr int kOtherReadyMs = 100000;
    static constexpr int kBlockGapMs = 500;

    explicit CThreadUpdateFirmware(QObject *parent = nullptr);

    // Stores the dialog to work for; a null pointer is ignored.
    void setDialog(CDlgFirmwareUpgrade *dialog);
    // Ends a wait of the thread early once the dialog's sending flag is clear.
    void wake();
    // Time left of the wait under way, -1 while the thread is not waiting.
    qint64 remainingWaitMs() const;

protected:
    void run() override;

private:
    bool stopped() const;
    // Waits ms on the monotonic clock; false when the sending flag was cleared.
    bool waitUnlessStopped(int ms);
    // Writes bytes of the preparation unless the sending flag is clear.
    bool writeUnlessStopped(const QByteArray &bytes);
    bool prepareDevice();
    void sendBlocks();

    using Clock = std::chrono::steady_clock;   // monotonic

    CDlgFirmwareUpgrade *m_pDialog = nullptr;
    // Standard primitives rather than Qt's, so that thread checkers see them.
    mutable std::mutex m_waitMutex;
    std::condition_variable m_wakeUp;
    Clock::time_point m_waitDeadline;
    bool m_bWaiting = false;
};
