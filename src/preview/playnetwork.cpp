#include "preview/playnetwork.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDebug>
#include <QElapsedTimer>
#include <QMutexLocker>
#include <QUdpSocket>

namespace {
namespace playnetwork {

constexpr int kHeaderSize = 12;             // RTP-style header in front of every datagram
constexpr int kStartCodeEnd = 16;           // header plus the 4-byte start code
constexpr char kMarkerLast = char(0xE0);    // marker bit set: last datagram of a unit
constexpr char kNalIdr = char(0x65);
constexpr char kNalSps = char(0x67);
constexpr int kIgnoredSize = 36;            // not stream data unless it ends a unit
constexpr int kLossCountdown = 32;          // units discarded after a loss, see the video step
constexpr int kVideoQueueLimit = 3;
constexpr int kAudioQueueLimit = 21;
constexpr int kAudioQueueKeep = 16;
constexpr int kReceiveBufferBytes = 8 * 1024 * 1024;
constexpr int kTakeWaitMs = 150;
constexpr int kHeaderRequests = 10;
// While datagrams without a header keep arriving, the header is asked for
// again at this interval, so the ten requests also end a running stream.
constexpr int kHeaderRequestIntervalMs = 200;

const QByteArray kStartCode("\x00\x00\x00\x01", 4);
const QByteArray kGetHeader("GETHEADER");
const QByteArray kGetKeyFrame("GETKEYFRAME");

qint64 sequenceNumber(const QByteArray &datagram)
{
    return (qint64(uchar(datagram.at(2))) << 8) | uchar(datagram.at(3));
}

} // namespace playnetwork
} // namespace

PlayNetwork::PlayNetwork(QObject *parent)
    : QObject(parent)
    , m_groupAddress(QStringLiteral("224.1.1.1"))
{
    m_datagram.kind = NET_AUDIO;
}

PlayNetwork::~PlayNetwork()
{
    closeNetwork();
}

bool PlayNetwork::initNetwork(const QString &group, quint16 port, int isAudio)
{
    m_groupAddress = QHostAddress(group);
    m_port = port;
    m_isAudio = isAudio;
    m_queueLimit = isAudio != 0 ? playnetwork::kAudioQueueLimit : playnetwork::kVideoQueueLimit;

    if (m_udpSocket) {
        m_udpSocket->close();
        m_udpSocket->deleteLater();
    }
    m_udpSocket = new QUdpSocket;
    if (!m_udpSocket->bind(QHostAddress::AnyIPv4, port, QAbstractSocket::ReuseAddressHint)) {
        qDebug() << "Udp socket bind fail!";
        return false;
    }
    const bool joined = m_udpSocket->joinMulticastGroup(m_groupAddress);
    m_udpSocket->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption,
                                 playnetwork::kReceiveBufferBytes);
    return joined;
}

bool PlayNetwork::requestHeader(QByteArray &buffer)
{
    buffer.clear();
    if (!m_udpSocket)
        return false;

    int requests = 0;
    QElapsedTimer sinceRequest;
    sinceRequest.start();
    for (;;) {
        // A close during the event runs below deletes the socket.
        const bool pending = !m_stop && m_udpSocket && m_udpSocket->hasPendingDatagrams();
        if (pending && !sinceRequest.hasExpired(playnetwork::kHeaderRequestIntervalMs)) {
            readPendingDatagram(buffer);
            if (buffer.size() >= playnetwork::kHeaderSize && packetKind(buffer) == NET_HEADER) {
                {
                    QMutexLocker locker(&m_mutex);
                    enqueueLocked(buffer.mid(playnetwork::kHeaderSize), NET_HEADER);
                }
                qDebug() << "Get Video HeaderInfo Success!";
                return true;
            }
            buffer.clear();
            QCoreApplication::processEvents();
            continue;
        }
        sendRequest(playnetwork::kGetHeader);
        sinceRequest.restart();
        if (++requests >= playnetwork::kHeaderRequests) {
            qDebug() << "Get Video HeaderInfo fail!";
            return false;
        }
    }
}

void PlayNetwork::startReceive()
{
    if (!m_udpSocket)
        return;
    connect(m_udpSocket, &QUdpSocket::readyRead, this, &PlayNetwork::slotProcessPendingDatagrams,
            Qt::UniqueConnection);
}

void PlayNetwork::slotProcessPendingDatagrams()
{
    // The steps let events run, and a close among them deletes the socket.
    while (!m_stop && m_udpSocket && m_udpSocket->hasPendingDatagrams()) {
        readPendingDatagram(m_datagram.data);
        if (m_datagram.data.size() < playnetwork::kHeaderSize)
            continue;
        if (m_isAudio != 0)
            processAudioDatagram(m_datagram.data);
        else
            processVideoDatagram(m_datagram.data);
    }
}

void PlayNetwork::readPendingDatagram(QByteArray &into)
{
    into.resize(int(qMax<qint64>(m_udpSocket->pendingDatagramSize(), 0)));
    const qint64 read = m_udpSocket->readDatagram(into.data(), into.size());
    into.resize(int(qMax<qint64>(read, 0)));
}

int PlayNetwork::packetKind(const QByteArray &datagram)
{
    const bool last = datagram.size() > 1 && datagram.at(1) == playnetwork::kMarkerLast;
    if (datagram.size() < playnetwork::kStartCodeEnd
        || datagram.mid(playnetwork::kHeaderSize, playnetwork::kStartCode.size()) != playnetwork::kStartCode)
        return last ? NET_LAST_FRAGMENT : NET_FRAGMENT;
    if (datagram.size() == playnetwork::kStartCodeEnd)
        return last ? NET_SINGLE_UNIT : NET_UNIT_START;
    const char nal = datagram.at(playnetwork::kStartCodeEnd);
    if (nal == playnetwork::kNalIdr)
        return NET_KEYFRAME;
    if (nal == playnetwork::kNalSps)
        return NET_HEADER;
    return last ? NET_SINGLE_UNIT : NET_UNIT_START;
}

void PlayNetwork::processVideoDatagram(const QByteArray &datagram)
{
    if (datagram.size() < playnetwork::kHeaderSize)
        return;
    const int kind = packetKind(datagram);
    const qint64 seq = playnetwork::sequenceNumber(datagram);
    const bool inOrder = m_lastSeq == -1 || seq == m_lastSeq + 1 || m_lastSeq - seq == 65535;
    m_lastSeq = seq;

    // A lost or late datagram breaks the unit in assembly and everything
    // that refers to it: wait for a key frame. A header or a single unit
    // stands on its own and is taken as it comes.
    if (!inOrder && kind != NET_HEADER && kind != NET_SINGLE_UNIT) {
        qDebug() << "Seq is invalid datagramType:" << kind << " size:" << datagram.size()
                 << " Seq :" << seq;
        resetFrame();
        m_dropCount = playnetwork::kLossCountdown;
        sendRequest(playnetwork::kGetKeyFrame);
        QCoreApplication::processEvents();
        return;
    }

    if (datagram.size() == playnetwork::kIgnoredSize && kind != NET_LAST_FRAGMENT)
        return;

    const QByteArray payload = datagram.mid(playnetwork::kHeaderSize);
    switch (kind) {
    case NET_FRAGMENT:
    case NET_LAST_FRAGMENT:
        if (!m_frame.inProgress) {
            m_frame.data.clear();
            return;
        }
        m_frame.data.append(payload);
        break;
    case NET_KEYFRAME:
    case NET_UNIT_START:
        m_frame.data = payload;
        m_frame.inProgress = true;
        m_frame.kind = kind;
        break;
    default: // NET_HEADER, NET_SINGLE_UNIT
        m_frame.kind = kind;
        m_frame.data.append(payload);
        break;
    }

    if (kind != NET_HEADER && kind != NET_LAST_FRAGMENT && kind != NET_SINGLE_UNIT)
        return;

    // Loss counter: after a loss (and at the start) units are discarded until
    // a key frame completes; every 31st unit without one asks again below.
    if (m_dropCount >= 2) {
        if (m_frame.kind == NET_KEYFRAME) {
            m_dropCount = 0;
        } else if (--m_dropCount != 1) {
            resetFrame();
            return;
        }
    }

    bool requested = false;
    {
        QMutexLocker locker(&m_mutex);
        bool trimmed = false;
        if (m_packetList.size() > m_queueLimit) {
            trimQueue();
            trimmed = true;
        }
        if (m_dropCount == 1 || (trimmed && m_packetList.isEmpty())) {
            if (m_frame.kind == NET_KEYFRAME) {
                m_dropCount = 0;
                m_packetList.append(NetPacket{m_frame.data, m_frame.kind});
            } else {
                m_dropCount = playnetwork::kLossCountdown;
                requested = true;
            }
        } else {
            m_packetList.append(NetPacket{m_frame.data, m_frame.kind});
            if (trimmed)
                m_dropCount = 0;
        }
        m_waitCond.wakeAll();
    }
    resetFrame();
    if (requested) {
        sendRequest(playnetwork::kGetKeyFrame);
        QCoreApplication::processEvents();
    }
}

void PlayNetwork::processAudioDatagram(const QByteArray &datagram)
{
    QMutexLocker locker(&m_mutex);
    if (m_packetList.size() > m_queueLimit) {
        qDebug() << "Audio Frame is full!";
        m_packetList.erase(m_packetList.begin(), m_packetList.end() - playnetwork::kAudioQueueKeep);
    }
    enqueueLocked(datagram, NET_AUDIO);
}

void PlayNetwork::trimQueue()
{
    while (!m_packetList.isEmpty()) {
        if (m_packetList.first().kind == NET_KEYFRAME && m_packetList.size() < m_queueLimit)
            return;
        m_packetList.removeFirst();
    }
}

void PlayNetwork::resetFrame()
{
    m_frame.data.clear();
    m_frame.kind = 0;
    m_frame.inProgress = false;
}

void PlayNetwork::enqueueLocked(const QByteArray &data, int kind)
{
    m_packetList.append(NetPacket{data, kind});
    m_waitCond.wakeAll();
}

int PlayNetwork::queuedPackets() const
{
    QMutexLocker locker(&m_mutex);
    return m_packetList.size();
}

void PlayNetwork::takePacket(QByteArray &out)
{
    if (m_stop)
        return;
    QMutexLocker locker(&m_mutex);
    // The stop flag is looked at again under the mutex: a close that came
    // after the first look has already woken its waiters.
    const QDeadlineTimer deadline(playnetwork::kTakeWaitMs);
    while (m_packetList.isEmpty() && !m_stop) {
        if (!m_waitCond.wait(&m_mutex, deadline))
            break;
    }
    if (!m_packetList.isEmpty())
        out = m_packetList.takeFirst().data;
}

bool PlayNetwork::sendRequest(const QByteArray &text)
{
    if (!m_udpSocket)
        return false;
    return m_udpSocket->writeDatagram(text, m_groupAddress, m_port) == text.size();
}

void PlayNetwork::closeNetwork()
{
    m_stop = true;
    if (m_udpSocket) {
        disconnect(m_udpSocket, &QUdpSocket::readyRead,
                   this, &PlayNetwork::slotProcessPendingDatagrams);
        if (m_udpSocket->state() == QAbstractSocket::BoundState)
            m_udpSocket->leaveMulticastGroup(m_groupAddress);
        m_udpSocket->close();
        // Later, not now: a close may come from an event run inside the
        // socket's own readyRead.
        m_udpSocket->deleteLater();
        m_udpSocket = nullptr;
    }
    {
        QMutexLocker locker(&m_mutex);
        m_waitCond.wakeAll();
        m_packetList.clear();
    }
    m_dropCount = 0;
}
