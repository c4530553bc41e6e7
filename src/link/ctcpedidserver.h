#pragma once
// The relay for the EDID tool: the tool connects to this program over TCP on
// the local machine, and everything it sends is written unchanged to the
// device's serial port (the serial client of the send facade). Nothing flows
// back to the tool; the device's answers take the serial client's ordinary
// receive path. Between the tool's markers "UpdateEDID" and "UpdateEnd." the
// serial heartbeat is paused, so that no heartbeat lands in the middle of an
// EDID update. A marker is found also when it arrives split over two reads of
// a connection. A tool that goes away mid-update (it closed or crashed) does
// not leave the link unwatched: when the connection that paused the
// heartbeat closes, the heartbeat runs again.
//
// The relay listens on the loopback address only: the tool runs on this
// machine, and no other host may write to the device through it. Nor may
// another user of this machine: a connection is taken only from a process of
// the user the program runs as (the owner of the connection's far end);
// any other is closed at once and none of its bytes reach the device. The
// connections are taken and their owners asked on the relay's own thread
// (EdidRelayAcceptor) the moment the system completes them, so a busy window
// neither loses the user's tool nor pays for the asking; the window's thread
// gets only the user's own connections. The program log hears of refusals
// within bounds (RefusalLog).
//
// The relay listens while a tool of the operator's may come: from
// startListen() until the tools it was told of (watchTool()) have ended, or
// stopListen() said none will come, and no tool connection stands.

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>

class EdidRelayAcceptor;
class ProcessEndWatch;
class QTcpServer;
class QTcpSocket;

class CTcpEDIDServer : public QObject
{
    Q_OBJECT
public:
    static constexpr quint16 kDefaultPort = 6667;
    // The relay buffer: the tool's bytes go to the port in pieces of at most
    // this many bytes.
    static constexpr int kRelayBufferSize = 1024;
    // After "UpdateEnd." the device gets this long before the marker goes out
    // once more and the heartbeat resumes.
    static constexpr int kUpdateEndPauseMs = 1000;

    // Does not listen yet. `port` 0 lets the system choose (see serverPort()).
    explicit CTcpEDIDServer(QObject *parent = nullptr, quint16 port = kDefaultPort);
    ~CTcpEDIDServer() override;

    // Listens on 127.0.0.1; a failed attempt is tried once more at once. A
    // call while listening changes nothing, apart from keeping the listener
    // that stopListen() was about to close.
    void startListen();
    // No tool will come: the listener closes at once when no tool connection
    // stands and no tool told of runs, else once the last has gone.
    void stopListen();
    // The tool started for this relay runs as process `pid`: once it (and
    // every other tool told of) has ended, no tool will come.
    void watchTool(qint64 pid);
    bool isListening() const;
    // The port listened on (0 while not listening).
    quint16 serverPort() const;
    // The port the relay listens on, or tries to.
    quint16 port() const { return m_port; }
    // Why the last attempt to listen failed.
    QString errorString() const;

    // Waits ms milliseconds while the program's events go on.
    void pause(int ms);

    // Child of the relay. It listens; its connections are taken by the
    // relay's own thread, never by the server itself.
    QTcpServer *server = nullptr;
    QPointer<QTcpSocket> toolSocket;       // newest tool connection; null once released

public slots:
    // Takes the user's own connections that the relay's thread accepted.
    void sl_NewClientConnect();
    void sl_RecvMessage();

private:
    // Writes bytes to the serial client's current port, in relay-buffer
    // pieces; a missing or closed port takes nothing.
    static void writeToSerialPort(const QByteArray &bytes);
    static void flushSerialPort();
    // A tool connection closed: a pause it began ends.
    void toolClosed(QObject *socket);
    void toolEnded(qint64 pid);
    // No tool connection stands and no tool told of runs.
    bool idle() const;
    // Closes the listener at once when idle; else once it is.
    void closeWhenIdle();
    void closeListener();

    quint16 m_port;
    // Per tool connection, its last bytes: the beginning of a marker that
    // the next read may complete.
    QHash<QObject *, QByteArray> m_carry;
    // While this relay holds the heartbeat paused: the connection that sent
    // the last "UpdateEDID" (null otherwise).
    QObject *m_pausingSocket = nullptr;
    // The tool connections taken and not yet closed.
    QSet<QObject *> m_openConnections;
    // Set by stopListen() while a tool connection stands or a tool runs.
    bool m_closeWhenIdle = false;
    EdidRelayAcceptor *m_acceptor = nullptr;   // child of the relay
    // The tools told of that still run.
    QHash<qint64, ProcessEndWatch *> m_tools;
    // Why the listener could not take connections, where listening itself
    // succeeded.
    QString m_acceptError;
};
