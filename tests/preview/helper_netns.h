#pragma once
// A network namespace of the test's own with only the loopback interface,
// so no multicast datagram leaves this machine and tests running side by
// side never share a group and port.

// Runs this program again inside a new network namespace (the call does not
// return then); inside it, true. False when that cannot be done.
bool enterPrivateNetwork(int argc, char **argv);
// Inside the namespace: the loopback interface up, with the multicast route.
bool setUpLoopback();
