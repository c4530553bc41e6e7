#pragma once
// Connects a main window to a device on this machine through its Connect
// button; the device answers the model query, so the link stays up.

class DevicePeer;
class MainWindowFixture;

// Returns once the device has identified itself and the follow-up queries are
// over, with the peer's record emptied; false when the link did not come up.
bool connectToAnsweringDevice(MainWindowFixture &fixture, DevicePeer &peer);
