#pragma once
// A device on this machine for tests: a TCP server on 127.0.0.1 that records
// every byte the program sends, with its arrival time, and can answer.

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

class DevicePeer : public QObject
{
    Q_OBJECT
public:
    // Milliseconds since the peer started, on the clock of its chunks.
    qint64 elapsed() const { return m_clock.elapsed(); }
    struct Chunk {
        qint64 msecs;      // arrival time, milliseconds since the peer started
        QByteArray bytes;
    };

    explicit DevicePeer(QObject *parent = nullptr);
    ~DevicePeer() override;

    quint16 port() const;                 // the port the peer listens on (127.0.0.1)
    bool waitForClient(int timeoutMs = 5000);
    // Waits until at least n bytes have arrived in all; true when they have.
    bool waitForBytes(int n, int timeoutMs = 5000);
    // Waits until the received bytes contain text; true when they do.
    bool waitForText(const QByteArray &text, int timeoutMs = 5000);
    // Keeps the event loop running for ms milliseconds (bytes keep arriving).
    static void pump(int ms);

    QByteArray received() const;          // every byte so far, in order
    QList<Chunk> chunks() const;          // the reads as they came
    void clearReceived();

    // Sends bytes to the connected program (no-op without a client).
    void send(const QByteArray &bytes);
    // Whenever the received bytes come to contain trigger, the reply is sent once.
    void addReply(const QByteArray &trigger, const QByteArray &reply);
    void disconnectClient();
    bool hasClient() const;

signals:
    void bytesArrived();

private:
    void onNewConnection();
    void onReadyRead();

    QTcpServer m_server;
    QPointer<QTcpSocket> m_client;
    QElapsedTimer m_clock;
    QList<Chunk> m_chunks;
    QByteArray m_all;
    QList<QPair<QByteArray, QByteArray>> m_replies;
};
