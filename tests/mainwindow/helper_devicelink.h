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

// Returns once the device has identified itself, the program's answer
// time-out has let the link stand and the follow-up queries are over, with
// the peer's record emptied. False, with a warning that says why, when the
// link did not come up: at once when Connect is disabled (the window already
// counts as connected, so a click would do nothing). A connect that the
// program dropped by its answer time-out is made again at once, twice at
// most; the waits only bound a machine that has stopped.
bool connectToAnsweringDevice(MainWindowFixture &fixture, DevicePeer &peer);
