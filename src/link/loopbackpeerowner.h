#pragma once
// The user that owns the far end of a TCP connection made on this machine,
// as the kernel's socket tables (/proc/net/tcp and /proc/net/tcp6) name it:
// the entry whose local end is the connection's peer and whose remote end is
// the connection's own end. A dual-stack socket that reached an IPv4
// listener stands in the IPv6 table, under the IPv4-mapped addresses.

#include <QtGlobal>

#include <optional>

class QAbstractSocket;

// The owner's user id; none when no process holds the far end any more (it
// closed, or its entry is gone) or the tables cannot be read.
std::optional<uint> loopbackPeerOwner(const QAbstractSocket &connection);
