#pragma once
// A device on this machine that runs on a thread of its own: a TCP server on
// 127.0.0.1 that keeps its pace whatever the window's thread does. Once the
// model query ("/*Type;") has arrived it sends its answer after a delay, once
// or again and again while the program stays connected.

#include <QByteArray>
#include <QElapsedTimer>
#include <QMetaType>
#include <QMutex>
#include <QSemaphore>
#include <QThread>

class DeviceThread : public QThread
{
public:
    struct Answer {
        QByteArray bytes;      // empty: the device stays silent
        int afterMs = 0;       // from the query's arrival
        int everyMs = 0;       // > 0: sent again at this pace while connected
    };

    // A device that never answers.
    static Answer silent() { return {}; }
    // The device's full model reply, afterMs after the query.
    static Answer modelReply(int afterMs) { return {QByteArrayLiteral("<ZLK-1600>\r\n"), afterMs, 0}; }
    // Half a model reply at once, then nothing.
    static Answer halfModelReply() { return {QByteArrayLiteral("<ZLK-16"), 0, 0}; }
    // Bytes that are no reply, every 5 ms from the query on: the program
    // always has some to read.
    static Answer noise() { return {QByteArrayLiteral("~~~~~~~~"), 0, 5}; }

    // Listens at once; the port is known when the constructor returns.
    explicit DeviceThread(const Answer &answer);
    ~DeviceThread() override;

    quint16 port() const { return m_port; }
    // Milliseconds on the device's clock (started by the constructor).
    qint64 elapsed() const { return m_clock.elapsed(); }
    // When the model query arrived and when the answer was first sent; -1
    // until then.
    qint64 queryAt() const;
    qint64 answeredAt() const;
    // Whether the program's connection stands, and whether one that stood
    // has ended.
    bool connected() const;
    bool dropped() const;

protected:
    void run() override;

private:
    const Answer m_answer;
    QElapsedTimer m_clock;
    quint16 m_port = 0;   // written before m_listening is released
    QSemaphore m_listening;
    mutable QMutex m_mutex;
    qint64 m_queryAt = -1;
    qint64 m_answeredAt = -1;
    bool m_connected = false;
    bool m_dropped = false;
};

Q_DECLARE_METATYPE(DeviceThread::Answer)
