#pragma once
// Sends a programmable button's code once, by the send settings: as the
// code's Latin-1 bytes (ASCII) or as the bytes its hexadecimal pairs spell,
// through the device link, one TCP connection or one opening of a serial
// port. Waits keep the event loop running.

#include <QByteArray>
#include <QString>

struct ProgrammableSendSettings
{
    enum Port { Network = 0, Serial = 1, None = 2 };

    bool ascii = true;
    int portChoice = None;
    QString firstValue;    // network address or serial port name
    QString secondValue;   // network port or baud rate
};

namespace ProgrammableSender {

constexpr int kConnectTimeoutMs = 3000;
constexpr int kWriteTimeoutMs = 3000;

// The bytes of code: Latin-1 for ASCII; for hexadecimal, pairs of hex digits
// with blanks allowed between pairs. False (bytes empty) when the
// hexadecimal text is not such pairs.
bool encode(const QString &code, bool ascii, QByteArray &bytes);

// Writes bytes by the port choice; false with a reason for the operator.
bool send(const QByteArray &bytes, const ProgrammableSendSettings &settings, QString &error);

} // namespace ProgrammableSender
