#pragma once
// A serial line on this machine for tests: socat joins two pseudo-terminals,
// one for the program (programSide) and one for the test's device (deviceSide).

#include "helperprocess.h"

#include <QString>
#include <QTemporaryDir>

class PtyPair
{
public:
    PtyPair();
    ~PtyPair();

    // Starts socat and waits until both ends exist; false when socat is missing or fails.
    bool start(int timeoutMs = 5000);
    QString programSide() const;   // device path the program opens (a symlink to /dev/pts/N)
    QString deviceSide() const;    // device path the test's device opens
    // The /dev/pts path behind programSide, as an operator would type it.
    QString programSideTarget() const;
    // Kills socat at once, as a vanished device: both ends hang up.
    void killFarEnd();

private:
    QTemporaryDir m_dir;
    HelperProcess m_socat;
};
