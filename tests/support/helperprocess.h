#pragma once
// Every process a test starts (the RTSP server, ffmpeg, socat, device
// scripts, tools, a copy of the test program itself) is a HelperProcess.
//
// A helper ends with the test program however the test ends: a normal end,
// an abort (Qt Test's watchdog, a failed assertion), a crash or kill -9. The
// helper asks the kernel for SIGKILL when its starter goes
// (PR_SET_PDEATHSIG), and checks that the starter is still its parent once
// that is armed, so a starter that died during the start is not missed.
// The kernel sends that signal when the *thread* that started the helper
// ends: start helpers from a thread that lives as long as the test (the
// main thread does).
//
// A helper that starts processes of its own gives them the same death signal
// (tests/support/parentdeath.py for Python scripts; the preview's decoder
// arms its own), so every level ends with the level above it.
//
// Standard output and error that a test forwards to the helper
// (ForwardedChannels, ForwardedOutputChannel, ForwardedErrorChannel) reach
// the test's own output through a relay pipe of the test program, never as
// the test's descriptors themselves: a process that outlived its test would
// otherwise keep ctest's output pipe open, and ctest would wait for it.

#include <QProcess>
#include <QStringList>

class HelperProcess : public QProcess
{
public:
    explicit HelperProcess(QObject *parent = nullptr);

    // QProcess::execute for a helper: runs the program with its output
    // forwarded and waits for it; its exit code, -1 when it crashed, -2 when
    // it could not be started.
    static int execute(const QString &program, const QStringList &arguments);

protected:
    void setupChildProcess() override;

private:
    qint64 m_starterPid;
    int m_outputRelay;
    int m_errorRelay;
};
