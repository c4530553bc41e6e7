#include "link/loopbackpeerowner.h"

#include <QByteArray>
#include <QList>

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <linux/inet_diag.h>
#include <linux/netlink.h>
#include <linux/sock_diag.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace {
namespace loopbackpeerowner {

// One end of a TCP connection as the kernel keeps it: the address bytes in
// network order (4 of them for IPv4) and the port.
struct End
{
    int family = AF_UNSPEC;
    quint8 address[16] = {};
    quint16 port = 0;
};

// The far end's socket: its local end is the connection's peer, its remote
// end the connection's own end.
struct Pair
{
    End local;
    End remote;
};

// What the kernel holds of the socket sought.
struct Entry
{
    uint uid = 0;
    quint64 inode = 0;
};

// Found: the socket sought. Other: the kernel answered with another socket
// (for one that is gone, it answers with a listener on the same port), so
// the socket sought is missing and the interface works. Missing: the
// kernel found nothing. Unavailable: no answer.
enum class Lookup { Found, Other, Missing, Unavailable };

// How long the kernel may take to answer before the table is read instead.
constexpr int kAnswerTimeoutMs = 1000;

const quint8 kMappedPrefix[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

bool endOf(int descriptor, bool peer, End *end, QString *why)
{
    sockaddr_storage address{};
    socklen_t size = sizeof address;
    sockaddr *raw = reinterpret_cast<sockaddr *>(&address);
    if ((peer ? ::getpeername(descriptor, raw, &size) : ::getsockname(descriptor, raw, &size)) != 0) {
        *why = QStringLiteral("its ends cannot be read: %1").arg(systemError(errno));
        return false;
    }
    end->family = address.ss_family;
    if (address.ss_family == AF_INET) {
        const sockaddr_in *v4 = reinterpret_cast<const sockaddr_in *>(&address);
        std::memcpy(end->address, &v4->sin_addr, 4);
        end->port = ntohs(v4->sin_port);
        return true;
    }
    if (address.ss_family == AF_INET6) {
        const sockaddr_in6 *v6 = reinterpret_cast<const sockaddr_in6 *>(&address);
        std::memcpy(end->address, &v6->sin6_addr, 16);
        end->port = ntohs(v6->sin6_port);
        return true;
    }
    *why = QStringLiteral("it is not a TCP/IP connection");
    return false;
}

// The same end in the other family's form, where it has one: an IPv4 end as
// an IPv4-mapped IPv6 end, and back.
bool otherForm(const End &end, End *other)
{
    *other = End();
    other->port = end.port;
    if (end.family == AF_INET) {
        other->family = AF_INET6;
        std::memcpy(other->address, kMappedPrefix, 12);
        std::memcpy(other->address + 12, end.address, 4);
        return true;
    }
    if (end.family == AF_INET6 && std::memcmp(end.address, kMappedPrefix, 12) == 0) {
        other->family = AF_INET;
        std::memcpy(other->address, end.address + 12, 4);
        return true;
    }
    return false;
}

int addressSize(const End &end)
{
    return end.family == AF_INET ? 4 : 16;
}

// An end in one form for comparing: an IPv4-mapped IPv6 end as the IPv4 end.
End plainForm(const End &end)
{
    End plain;
    if (end.family == AF_INET6 && otherForm(end, &plain))
        return plain;
    return end;
}

bool sameEnd(const End &one, const End &other)
{
    const End a = plainForm(one);
    const End b = plainForm(other);
    return a.family == b.family && a.port == b.port
           && std::memcmp(a.address, b.address, size_t(addressSize(a))) == 0;
}

// The ends of a socket the kernel answered with.
Pair answeredPair(const inet_diag_msg &found)
{
    Pair pair;
    pair.local.family = pair.remote.family = found.idiag_family;
    const size_t size = found.idiag_family == AF_INET ? 4 : 16;
    std::memcpy(pair.local.address, found.id.idiag_src, size);
    std::memcpy(pair.remote.address, found.id.idiag_dst, size);
    pair.local.port = ntohs(found.id.idiag_sport);
    pair.remote.port = ntohs(found.id.idiag_dport);
    return pair;
}

// Asks the kernel for the one socket with these ends.
Lookup askKernel(const Pair &pair, Entry *entry)
{
    const int channel = ::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG);
    if (channel < 0)
        return Lookup::Unavailable;
    const timeval timeout{kAnswerTimeoutMs / 1000, (kAnswerTimeoutMs % 1000) * 1000};
    ::setsockopt(channel, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);

    struct Request
    {
        nlmsghdr header;
        inet_diag_req_v2 body;
    } request{};
    request.header.nlmsg_len = sizeof request;
    request.header.nlmsg_type = SOCK_DIAG_BY_FAMILY;
    // No dump: the one socket with these ends.
    request.header.nlmsg_flags = NLM_F_REQUEST;
    request.body.sdiag_family = quint8(pair.local.family);
    request.body.sdiag_protocol = IPPROTO_TCP;
    request.body.idiag_states = ~0u;
    request.body.id.idiag_sport = htons(pair.local.port);
    request.body.id.idiag_dport = htons(pair.remote.port);
    std::memcpy(request.body.id.idiag_src, pair.local.address, size_t(addressSize(pair.local)));
    std::memcpy(request.body.id.idiag_dst, pair.remote.address, size_t(addressSize(pair.remote)));
    request.body.id.idiag_cookie[0] = INET_DIAG_NOCOOKIE;
    request.body.id.idiag_cookie[1] = INET_DIAG_NOCOOKIE;

    sockaddr_nl kernel{};
    kernel.nl_family = AF_NETLINK;
    Lookup result = Lookup::Unavailable;
    if (::sendto(channel, &request, sizeof request, 0, reinterpret_cast<const sockaddr *>(&kernel), sizeof kernel)
        == ssize_t(sizeof request)) {
        alignas(nlmsghdr) char answer[8192];
        ssize_t size = ::recv(channel, answer, sizeof answer, 0);
        for (const nlmsghdr *message = reinterpret_cast<const nlmsghdr *>(answer);
             size > 0 && NLMSG_OK(message, size); message = NLMSG_NEXT(message, size)) {
            if (message->nlmsg_type == NLMSG_ERROR) {
                if (message->nlmsg_len < NLMSG_LENGTH(sizeof(nlmsgerr)))
                    break;
                const nlmsgerr *error = static_cast<const nlmsgerr *>(NLMSG_DATA(message));
                // "Not found" is also the answer of a kernel without the
                // TCP part of the interface; the caller tells them apart.
                result = error->error == -ENOENT ? Lookup::Missing : Lookup::Unavailable;
                break;
            }
            if (message->nlmsg_type == SOCK_DIAG_BY_FAMILY
                && message->nlmsg_len >= NLMSG_LENGTH(sizeof(inet_diag_msg))) {
                const inet_diag_msg *found = static_cast<const inet_diag_msg *>(NLMSG_DATA(message));
                // Where the socket sought is gone, the kernel's lookup
                // answers with a listener on its port (any address): that
                // is not the socket, whoever owns it.
                const Pair answered = answeredPair(*found);
                if (found->idiag_state == TCP_LISTEN || !sameEnd(answered.local, pair.local)
                    || !sameEnd(answered.remote, pair.remote)) {
                    result = Lookup::Other;
                    break;
                }
                entry->uid = found->idiag_uid;
                entry->inode = found->idiag_inode;
                result = Lookup::Found;
                break;
            }
        }
    }
    ::close(channel);
    return result;
}

// The kernel's socket table of the family, read to its true end.
QByteArray wholeTable(int family)
{
    const int file = ::open(family == AF_INET ? "/proc/net/tcp" : "/proc/net/tcp6", O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return QByteArray();
    QByteArray text;
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(file, chunk, sizeof chunk);
        if (n > 0)
            text.append(chunk, int(n));
        else if (n == 0 || errno != EINTR)
            break;
    }
    ::close(file);
    return text;
}

// The tables print an address as its 32-bit words in network order, each
// read as the host reads it and written as 8 upper-case hex digits, and the
// port as 4 hex digits.
QByteArray tableEnd(const End &end)
{
    QByteArray text;
    for (int offset = 0; offset < addressSize(end); offset += 4) {
        quint32 word = 0;
        std::memcpy(&word, end.address + offset, sizeof word);
        text += QByteArray::number(word, 16).rightJustified(8, '0');
    }
    text += ':' + QByteArray::number(end.port, 16).rightJustified(4, '0');
    return text.toUpper();
}

// The columns of a table row: "sl local remote st tx:rx tr:when retrnsmt uid
// timeout inode ...".
constexpr int kLocalColumn = 1;
constexpr int kRemoteColumn = 2;
constexpr int kUidColumn = 7;
constexpr int kInodeColumn = 9;

Lookup readTable(const Pair &pair, Entry *entry)
{
    const QByteArray local = tableEnd(pair.local);
    const QByteArray remote = tableEnd(pair.remote);
    const QList<QByteArray> rows = wholeTable(pair.local.family).split('\n');
    // The first row holds the column names.
    for (int i = 1; i < rows.size(); ++i) {
        if (!rows.at(i).contains(local) || !rows.at(i).contains(remote))
            continue;
        const QList<QByteArray> columns = rows.at(i).simplified().split(' ');
        if (columns.size() <= kInodeColumn || columns.at(kLocalColumn) != local
            || columns.at(kRemoteColumn) != remote)
            continue;
        bool uidRead = false;
        bool inodeRead = false;
        entry->uid = columns.at(kUidColumn).toUInt(&uidRead);
        entry->inode = columns.at(kInodeColumn).toULongLong(&inodeRead);
        return uidRead && inodeRead ? Lookup::Found : Lookup::Unavailable;
    }
    return Lookup::Missing;
}

// Both forms of the far end's socket: a dual-stack socket stands in the IPv6
// table under the mapped addresses.
QList<Pair> farEndForms(const End &own, const End &peer)
{
    QList<Pair> forms{{peer, own}};
    Pair other;
    if (otherForm(peer, &other.local) && otherForm(own, &other.remote))
        forms.append(other);
    return forms;
}

Lookup findFarEnd(const End &own, const End &peer, Entry *entry)
{
    bool answered = false;
    bool working = false;
    for (const Pair &pair : farEndForms(own, peer)) {
        const Lookup lookup = askKernel(pair, entry);
        if (lookup == Lookup::Found)
            return lookup;
        // A socket in the answer shows the interface at work; the other
        // form may still be the far end itself.
        working = working || lookup == Lookup::Other;
        answered = answered || lookup == Lookup::Missing;
    }
    if (working)
        return Lookup::Missing;
    // "Not found" means the far end is gone only where the kernel answers
    // with a socket for this connection's own end (itself, or the
    // listener, once a reset has closed it).
    Entry ownEntry;
    if (answered) {
        const Lookup lookup = askKernel(Pair{own, peer}, &ownEntry);
        if (lookup == Lookup::Found || lookup == Lookup::Other)
            return Lookup::Missing;
    }
    for (const Pair &pair : farEndForms(own, peer)) {
        if (readTable(pair, entry) == Lookup::Found)
            return Lookup::Found;
    }
    return Lookup::Missing;
}

} // namespace loopbackpeerowner
} // namespace

std::optional<uint> loopbackPeerOwner(qintptr descriptor, QString *why)
{
    namespace local = loopbackpeerowner;
    QString reason;
    local::End own;
    local::End peer;
    local::Entry entry;
    if (local::endOf(int(descriptor), false, &own, &reason) && local::endOf(int(descriptor), true, &peer, &reason)) {
        if (local::findFarEnd(own, peer, &entry) != local::Lookup::Found)
            reason = QStringLiteral("the system lists no socket at its far end");
        else if (entry.inode == 0)
            // An end that no process holds (closed, or waiting out its time)
            // shows inode 0 and, waiting, the owner 0 whoever made it.
            reason = QStringLiteral("no process holds its far end any more");
        else
            return entry.uid;
    }
    if (why)
        *why = reason;
    return std::nullopt;
}
