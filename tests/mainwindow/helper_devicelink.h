#pragma once
// Connects a main window to a device on this machine through its Connect
// button; the device answers the model query, so the link stays up.

class DevicePeer;
class MainWindowFixture;

// Lets the window handle what building it left queued (every new widget asks
// to be polished), as the event loop has long done before an operator can
// press a button. On a loaded machine that work outlasts the program's
// answer time-out, so a Connect pressed before it is dropped before the
// model query has gone out.
void settleWindow();

// Returns once the device has identified itself and the follow-up queries are
// over, with the peer's record emptied; false when the link did not come up.
bool connectToAnsweringDevice(MainWindowFixture &fixture, DevicePeer &peer);
