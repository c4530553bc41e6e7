#pragma once
// The user that owns the far end of a TCP connection made on this machine.
//
// The kernel is asked for that one socket (the socket whose local end is the
// connection's peer and whose remote end is the connection's own end)
// through its socket-diagnostics interface, as "ss" asks it: the answer
// costs the same however many sockets the machine holds. A dual-stack socket
// that reached an IPv4 listener is found under its IPv4 ends. Where that
// interface is not available, the kernel's socket tables (/proc/net/tcp and
// /proc/net/tcp6) are read to their end instead.
//
// Ask as soon as the connection is accepted: an end that no process holds
// any more (its maker closed it, or it waits out its time) names nobody, and
// the answer is then none. So does an end its maker reset, which the kernel
// no longer keeps at all: only a socket with exactly the far end's ends,
// not listening, is taken for it, never the listener on the same port that
// the kernel answers with in its place.

#include <QString>
#include <QtGlobal>

#include <optional>

// The owner's user id of the far end of the connected socket `descriptor`;
// none when no process holds that end any more or it cannot be found, with
// the reason in `why` when given.
std::optional<uint> loopbackPeerOwner(qintptr descriptor, QString *why = nullptr);
