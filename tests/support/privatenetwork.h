#pragma once
// A network namespace of the test's own with only the loopback interface:
// no multicast datagram leaves this machine, tests running side by side
// never share a group and port, and a test that listens on a fixed port
// (the EDID tool's) or fills the system's socket tables finds the port free
// and the tables its own, whatever else runs on the machine. Root makes it;
// anybody else makes it in the user namespace of the program's own
// (tests/support/privatenamespace.h).

#include "requiredcase.h"

#include <QString>

// Moves the program into a new network namespace: call it first in main(),
// while the program runs one thread, as the namespace is the calling
// thread's and the threads it starts later. True inside it. Where it cannot
// be made, the test's cases are skipped, naming why, and the program ends
// here; where CORVEXA_REQUIRE_PRIVATE_NETWORK is set (to anything but 0, as
// CI sets it), false instead, with the reason on the error output.
bool enterPrivateNetwork(int argc, char **argv);
// Inside the namespace: the loopback interface up, with the multicast route;
// false, with the reason on the error output, where it cannot be set up.
bool setUpLoopback();

// For a test program only some of whose cases need the namespace: as
// enterPrivateNetwork(), but where the namespace cannot be made the program
// goes on in the machine's network, and the cases that need the namespace
// skip, or fail where CORVEXA_REQUIRE_PRIVATE_NETWORK is set
// (SKIP_UNLESS_PRIVATE_NETWORK). True where the program is in a namespace
// of its own.
bool enterPrivateNetworkWherePossible();
// Why the program runs in the machine's network; empty inside a namespace
// of its own.
QString privateNetworkRefusal();

// The variable by which .ci/run requires the cases that need a network of
// their own.
constexpr char kRequirePrivateNetwork[] = "CORVEXA_REQUIRE_PRIVATE_NETWORK";

// Ends the running case where it runs in the machine's network: `need`
// says what of a network of its own it needs.
#define SKIP_UNLESS_PRIVATE_NETWORK(need)                                                                             \
    do {                                                                                                              \
        if (!privateNetworkRefusal().isEmpty())                                                                       \
            SKIP_UNLESS_REQUIRED(kRequirePrivateNetwork,                                                              \
                                 QStringLiteral("%1 needs a network of the test's own, and there is none: %2")        \
                                     .arg(need, privateNetworkRefusal()));                                            \
    } while (false)

// main() of a test program whose cases all run in the namespace, with the
// loopback interface set up; Application is QCoreApplication or
// QApplication (the test includes QtTest and its header).
#define PRIVATE_NETWORK_TEST_MAIN(TestObject, Application) \
    int main(int argc, char **argv)                          \
    {                                                        \
        if (!enterPrivateNetwork(argc, argv))                \
            return 1;                                        \
        Application app(argc, argv);                         \
        if (!setUpLoopback())                                \
            return 1;                                        \
        TestObject test;                                     \
        return QTest::qExec(&test, argc, argv);              \
    }
