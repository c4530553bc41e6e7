#pragma once
// The EDID relay as the link tests drive it: a relay on a port of the
// system's choice, listening, with a serial link in the send facade whose
// device side the test reads, in a working folder of its own where the
// program log goes.

#include "helper_links.h"

#include "link/ctcpedidserver.h"

#include <QByteArray>
#include <QList>
#include <QTemporaryDir>

#include <memory>
#include <vector>

class HelperProcess;

// A TCP socket of the family of `ipv6` (dual-stack) bound to `address` and
// `port` (0: a port of the system's choice), with the address reusable, as
// a service binds its own listener and as the connecting sockets of another
// user may; -1 where it could not be bound, errno telling why.
int boundSocket(bool ipv6, const char *address, quint16 port);

// Listening sockets on 127.0.0.1, on the ports from 10000 up (below the
// ports the system hands out to connections, which stay free): the kernel
// lists every one of them before any connection. Helper processes hold
// them, as many as each may hold, so the crowd costs the test none of its
// own descriptors. Made in a network of the test's own
// (tests/support/privatenetwork.h), so the ports are free.
class SocketCrowd
{
public:
    SocketCrowd();
    ~SocketCrowd();

    // False, with the reason, where `count` sockets could not be held.
    bool open(int count, QString *why);

private:
    static constexpr int kFirstPort = 10000;
    std::vector<std::unique_ptr<HelperProcess>> m_holders;
};

class EdidRelayBench
{
public:
    // False where a part of it could not be made (the reason in the test's
    // output); call it from a test's init().
    bool setUp();
    ~EdidRelayBench();

    // Reads the device side until it has received `size` bytes in all (or
    // the time is up); returns everything read.
    QByteArray readDeviceUntil(int size, int timeoutMs = 5000);
    // The program log's entries that hold `text` (all of them for an empty
    // text).
    static QList<QByteArray> logEntries(const QByteArray &text = QByteArray());

    std::unique_ptr<SerialLink> link;
    std::unique_ptr<CTcpEDIDServer> relay;

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_previousDir;
};
