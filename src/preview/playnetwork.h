#pragma once
// Receiver of the device's multicast stream. The device sends UDP datagrams
// with a 12-byte RTP-style header: H.264 cut into fragments (video) or whole
// audio frames. The receiver joins the group, puts the fragments back
// together into Annex B NAL units, drops what is broken, asks the device for
// a fresh key frame after a loss, and hands complete units to a consumer
// thread through a short locked queue.
//
// The object lives on the thread that creates it (the GUI thread): the
// datagram slot, requestHeader() and closeNetwork() run there, and so does
// the assembly state. takePacket() runs on the consumer's thread; the two
// meet only at the queue, which m_mutex guards.

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QWaitCondition>

#include <atomic>

class QUdpSocket;

// Kind of a datagram or of a queued unit (internal, never on the wire).
enum NETPACKETKIND {
    NET_HEADER = 1,         // unit start with NAL header 0x67 (sequence parameter set)
    NET_KEYFRAME = 2,       // unit start with NAL header 0x65 (IDR slice)
    NET_UNIT_START = 4,     // unit start with another NAL header, more datagrams follow
    NET_FRAGMENT = 5,       // continuation bytes, more datagrams follow
    NET_LAST_FRAGMENT = 6,  // continuation bytes ending the unit
    NET_SINGLE_UNIT = 7,    // a whole unit in one datagram
    NET_AUDIO = 8           // any datagram of an audio stream
};

struct NetPacket {
    QByteArray data;
    int kind = 0;
};

class PlayNetwork : public QObject
{
    Q_OBJECT
public:
    explicit PlayNetwork(QObject *parent = nullptr);
    ~PlayNetwork() override;

    // Binds the port on every IPv4 address (shared with other receivers),
    // joins the group and raises the receive buffer. True when bind and join
    // succeed.
    bool initNetwork(const QString &group, quint16 port, int isAudio);
    // Video only: reads what is pending until a stream header arrives, asking
    // the device for it when nothing is pending and again every 200 ms while
    // datagrams without a header keep coming; gives up after ten requests.
    // True when a header was queued. buffer is scratch space (left with the
    // header datagram).
    bool requestHeader(QByteArray &buffer);
    // Datagrams are read from here on.
    void startReceive();
    // Consumer side: waits up to 150 ms for a unit and moves the oldest one's
    // bytes into out; out is left alone when nothing came or after close.
    void takePacket(QByteArray &out);
    // Sends text as one datagram to the group and port listened on.
    bool sendRequest(const QByteArray &text);
    // Stops reading, leaves the group, wakes the consumer and empties the
    // queue. There is no way back.
    void closeNetwork();

    // The steps for one datagram of at least 12 bytes, as the reading slot
    // runs them.
    void processVideoDatagram(const QByteArray &datagram);
    void processAudioDatagram(const QByteArray &datagram);
    // Kind of a video datagram by its start code, NAL header and marker byte.
    static int packetKind(const QByteArray &datagram);

    // Observers for the owner's diagnostics.
    int dropCount() const { return m_dropCount; }
    int queuedPackets() const;

private slots:
    void slotProcessPendingDatagrams();

private:
    // Trims the queue from its oldest end until a key frame heads a queue
    // shorter than the limit (or nothing is left). m_mutex must be held.
    void trimQueue();
    // Reads the next pending datagram (the socket has one) into into.
    void readPendingDatagram(QByteArray &into);
    void resetFrame();
    // Puts a unit at the end of the queue and wakes the consumer. m_mutex
    // must be held.
    void enqueueLocked(const QByteArray &data, int kind);

    QUdpSocket *m_udpSocket = nullptr;
    QHostAddress m_groupAddress;
    quint16 m_port = 5000;
    int m_isAudio = 0;
    int m_queueLimit = 3;
    QList<NetPacket> m_packetList;
    mutable QMutex m_mutex;
    QWaitCondition m_waitCond;
    NetPacket m_datagram;
    struct Frame : NetPacket {
        bool inProgress = false;
    } m_frame;
    qint64 m_lastSeq = -1;
    int m_dropCount = 32;
    // Read by the consumer thread without the mutex.
    std::atomic<bool> m_stop{false};
};
