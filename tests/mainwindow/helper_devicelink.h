#pragma once
// Connects a main window to a device on this machine through its Connect
// button; the device answers the model query, so the link stays up.

#include <QString>

#include <memory>

class DevicePeer;
class MainWindowFixture;
class PtyPair;
class QSerialPort;
class Widget;

// Lets the window handle what building it left queued (every new widget asks
// to be polished), as the event loop has long done before an operator can
// press a button.
void settleWindow();

// Returns once the device has identified itself, the program's answer
// time-out has let the link stand and the follow-up queries are over, with
// the peer's record emptied. The device answers the model query as soon as
// it arrives. False, with a warning that says why, when the link did not
// come up: at once when Connect is disabled (the window already counts as
// connected, so a click would do nothing), and when the link was dropped,
// naming when the device had answered; the helper never connects again. The
// waits only bound a machine that has stopped.
bool connectToAnsweringDevice(MainWindowFixture &fixture, DevicePeer &peer);

// The same over a serial line: opens device on the pair's device side,
// chooses the program side as the connection dialog's serial link and
// presses Connect; the device answers the model query as soon as it has
// read it. Returns once the program has decided on the connect (no answer
// watch left) and the follow-up queries are over; false, with a warning
// that says why, when the link was dropped.
bool connectOverSerial(MainWindowFixture &fixture, const PtyPair &pty, QSerialPort &device);

// A main window for the tests that connect it to a device: the working
// folder is the window's program folder (the analysis thread logs there),
// and nothing is known of a device (no answer, no link card, no link). At
// its end the window's link is dropped and the send facade holds no client.
class DeviceLinkFixture
{
public:
    DeviceLinkFixture();
    ~DeviceLinkFixture();
    DeviceLinkFixture(const DeviceLinkFixture &) = delete;
    DeviceLinkFixture &operator=(const DeviceLinkFixture &) = delete;

    MainWindowFixture &window() { return *m_window; }
    Widget &widget();

private:
    std::unique_ptr<MainWindowFixture> m_window;
    QString m_oldDir;
};
