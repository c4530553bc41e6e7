#include "link/loopbackpeerowner.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QFile>
#include <QHostAddress>
#include <QList>
#include <QtEndian>

#include <cstring>

namespace {
namespace loopbackpeerowner {

// The columns of a table row: "sl local remote st tx:rx tr:when retrnsmt uid
// timeout inode ...".
constexpr int kLocalColumn = 1;
constexpr int kRemoteColumn = 2;
constexpr int kUidColumn = 7;
constexpr int kInodeColumn = 9;

// Where to look for one end pair: the table and the two ends as it prints them.
struct Search
{
    const char *table;
    QByteArray local;
    QByteArray remote;
};

// The tables print an address as its 32-bit words in network order, each
// read as the host reads it and written as 8 upper-case hex digits, and the
// port as 4 hex digits.
QByteArray tableEnd(const quint8 *address, int size, quint16 port)
{
    QByteArray text;
    for (int offset = 0; offset < size; offset += 4) {
        quint32 word = 0;
        std::memcpy(&word, address + offset, sizeof word);
        text += QByteArray::number(word, 16).rightJustified(8, '0');
    }
    text += ':' + QByteArray::number(port, 16).rightJustified(4, '0');
    return text.toUpper();
}

QByteArray ipv4End(quint32 address, quint16 port)
{
    const quint32 network = qToBigEndian(address);
    return tableEnd(reinterpret_cast<const quint8 *>(&network), 4, port);
}

QByteArray ipv6End(const QHostAddress &address, quint16 port)
{
    const Q_IPV6ADDR bytes = address.toIPv6Address();
    return tableEnd(bytes.c, 16, port);
}

QList<Search> searchesFor(const QAbstractSocket &connection)
{
    const QHostAddress peer = connection.peerAddress();
    const QHostAddress own = connection.localAddress();
    const quint16 peerPort = connection.peerPort();
    const quint16 ownPort = connection.localPort();
    bool peerIsV4 = false;
    bool ownIsV4 = false;
    const quint32 peerV4 = peer.toIPv4Address(&peerIsV4);
    const quint32 ownV4 = own.toIPv4Address(&ownIsV4);
    QList<Search> searches;
    if (peerIsV4 && ownIsV4) {
        searches.append({"/proc/net/tcp", ipv4End(peerV4, peerPort), ipv4End(ownV4, ownPort)});
        // An IPv6 socket reaches an IPv4 end under the mapped address.
        searches.append({"/proc/net/tcp6", ipv6End(QHostAddress(peerV4), peerPort),
                         ipv6End(QHostAddress(ownV4), ownPort)});
    } else {
        searches.append({"/proc/net/tcp6", ipv6End(peer, peerPort), ipv6End(own, ownPort)});
    }
    return searches;
}

std::optional<uint> ownerIn(const Search &search)
{
    QFile table(QString::fromLatin1(search.table));
    if (!table.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The first line holds the column names.
    table.readLine();
    while (!table.atEnd()) {
        const QList<QByteArray> columns = table.readLine().simplified().split(' ');
        if (columns.size() <= kInodeColumn || columns.at(kLocalColumn) != search.local
            || columns.at(kRemoteColumn) != search.remote)
            continue;
        // An end that no process holds (closed, or waiting out its time)
        // shows inode 0 and, waiting, the owner 0 whoever made it.
        if (columns.at(kInodeColumn) == "0")
            return std::nullopt;
        bool ok = false;
        const uint uid = columns.at(kUidColumn).toUInt(&ok);
        return ok ? std::optional<uint>(uid) : std::nullopt;
    }
    return std::nullopt;
}

} // namespace loopbackpeerowner
} // namespace

std::optional<uint> loopbackPeerOwner(const QAbstractSocket &connection)
{
    for (const loopbackpeerowner::Search &search : loopbackpeerowner::searchesFor(connection)) {
        if (const std::optional<uint> owner = loopbackpeerowner::ownerIn(search))
            return owner;
    }
    return std::nullopt;
}
