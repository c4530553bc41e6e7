#pragma once
// Namespaces of a test program's own: a mount namespace, where a test mounts
// a file system that nobody else sees (SmallDisk), and a network namespace,
// where a test has a loopback interface that nobody else uses (the preview's
// multicast tests and the EDID relay's, tests/support/privatenetwork.h).
//
// Root may make them. Anybody else may make them inside a user namespace of
// their own, which Debian lets every user make; but a process can enter a
// user namespace only while it runs a single thread. So a program that links
// this file (SmallDisk and the network helper link it) enters one before
// main() runs, unless it runs as root: its main() calls nothing for it.
//
// That user namespace maps the user to itself, not to root: geteuid(), the
// owner of the user's files and every name made from the user id stay as
// they are outside, and files of every other user (root's too) show as owned
// by the overflow user ("nobody"), as the kernel shows owners it cannot map.
// Of the rights the namespace gives over the namespaces made in it, the
// program keeps only the two the tests need: to make namespaces and mount
// (CAP_SYS_ADMIN) and to set up a network (CAP_NET_ADMIN). File modes stop
// it as they stop the user, and a program it starts runs as the user without
// either right, unless started where a ChildNetworkAdmin stands. Threads
// started afterwards hold the same rights as the thread that starts them.
//
// Where user namespaces are refused (a kernel or security module that
// denies them to ordinary users), the program runs on without one, and
// making a namespace fails, naming that refusal too. A program that cannot
// map the user to itself in the namespace it entered ends at once, saying
// why: it would run as "nobody".

#include <QString>

namespace PrivateNamespace {

// Moves the calling thread into new namespaces of the kinds given
// (CLONE_NEWNS, CLONE_NEWNET or both). The threads and programs it starts
// afterwards are in them too; threads already running are not. False, with
// the reason, where that is not permitted.
bool unshareThread(int kinds, QString *reason);

// While one stands, the programs the calling thread starts may set up the
// network of its namespace (as "ip" does), as programs root starts may.
class ChildNetworkAdmin
{
public:
    ChildNetworkAdmin();
    ~ChildNetworkAdmin();
    ChildNetworkAdmin(const ChildNetworkAdmin &) = delete;
    ChildNetworkAdmin &operator=(const ChildNetworkAdmin &) = delete;

private:
    bool m_raised = false;
};

} // namespace PrivateNamespace
