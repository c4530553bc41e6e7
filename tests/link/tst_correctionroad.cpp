// The whole road of a wall correction: a margin or rows-and-columns reply
// out of range, parsed on another thread as the analysis pass does, asks for
// the corrected setting; the send facade writes it to the device from the
// GUI thread, and only while the device carries a splice card. The reply's
// notification for the main window arrives either way.

#include "helper_links.h"

#include "app/cappstatus.h"
#include "app/globals.h"
#include "link/cbasehost.h"
#include "protocol/ccodecnotifier.h"
#include "protocol/cprotocolcodec.h"

#include <QDir>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <cstring>
#include <memory>

namespace {

// A receive ring holding one reply from its last bytes on, as the pass sees it.
struct Ring
{
    Ring(const QByteArray &reply)
    {
        std::memset(bytes, 0, sizeof bytes);
        readIndex = writeIndex = kRingSize - 5;
        for (char c : reply) {
            bytes[writeIndex] = static_cast<unsigned char>(c);
            writeIndex = (writeIndex + 1) % kRingSize;
        }
    }
    unsigned char bytes[kRingSize];
    quint32 readIndex;
    quint32 writeIndex;
};

// What the pass does with one of the two replies: parse, then forward.
bool parseAndForward(const QByteArray &reply)
{
    auto ring = std::make_unique<Ring>(reply);
    CProtocolCodec codec;
    if (reply.startsWith("<VIR")) {
        uint wall = 0, rows = 0, columns = 0;
        if (codec.parseRowAndColumnReply(ring->bytes, ring->readIndex, ring->writeIndex, wall,
                                         rows, columns)
            != PARSE_MATCHED)
            return false;
        codec.notifyRowAndColumn(wall, rows, columns);
        return true;
    }
    int wall = 0, pixels = 0;
    if (codec.parseScreenMarginReply(ring->bytes, ring->readIndex, ring->writeIndex, wall, pixels)
        != PARSE_MATCHED)
        return false;
    codec.notifyScreenMarginPix(wall, pixels);
    return true;
}

} // namespace

class TestCorrectionRoad : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void correctionReachesTheDevice_data();
    void correctionReachesTheDevice();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_previousDir;
};

void TestCorrectionRoad::init()
{
    setUpSenderGlobals();
    // The facade logs what it sends into the working folder.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_previousDir = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir->path()));
}

void TestCorrectionRoad::cleanup()
{
    tearDownSenderGlobals();
    g_pAppStatus->spliceCardPresent = false;
    QDir::setCurrent(m_previousDir);
    m_dir.reset();
}

void TestCorrectionRoad::correctionReachesTheDevice_data()
{
    QTest::addColumn<bool>("spliceCard");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QByteArray>("command");       // what the device receives
    QTest::addColumn<QString>("notification");

    for (bool splice : {true, false}) {
        const char *gate = splice ? "splice card" : "no splice card";
        QTest::addRow("%s, rows and columns too many", gate)
            << splice << QByteArray("<VIR1,20,20>")
            << (splice ? QByteArray("<#VIR1,16,18>") : QByteArray()) << "rows 1,16,18";
        QTest::addRow("%s, margin of wall 0, negative", gate)
            << splice << QByteArray("<MARGIN0,-5>")
            << (splice ? QByteArray("<#MARGIN1,0>") : QByteArray()) << "margin 1,0";
        QTest::addRow("%s, rows and columns in range", gate)
            << splice << QByteArray("<VIR2,4,4>") << QByteArray() << "rows 2,4,4";
    }
}

void TestCorrectionRoad::correctionReachesTheDevice()
{
    QFETCH(bool, spliceCard);
    QFETCH(QByteArray, reply);
    QFETCH(QByteArray, command);
    QFETCH(QString, notification);

    g_pAppStatus->spliceCardPresent = spliceCard;
    TcpLink link;
    QVERIFY(link.connect());
    g_pBaseHost->setTcpClient(&link.client);

    // The builder echoes on the thread that sends; the notifications arrive
    // where the main window lives.
    QList<QThread *> sendingThreads;
    QStringList notifications;
    QObject receiver;
    CCodecNotifier *n = CCodecNotifier::instance();
    connect(n, &CCodecNotifier::si_setMonitorSendCommand, &receiver,
            [&] { sendingThreads << QThread::currentThread(); }, Qt::DirectConnection);
    connect(n, &CCodecNotifier::si_updateRowAndColumn, &receiver, [&](uint w, uint r, uint c) {
        notifications << QStringLiteral("rows %1,%2,%3").arg(w).arg(r).arg(c);
    });
    connect(n, &CCodecNotifier::si_setScreenMarginPix, &receiver, [&](int w, int p) {
        notifications << QStringLiteral("margin %1,%2").arg(w).arg(p);
    });

    bool parsed = false;
    std::unique_ptr<QThread> analysis(
        QThread::create([&parsed, reply] { parsed = parseAndForward(reply); }));
    analysis->start();
    QVERIFY(analysis->wait(5000));
    QVERIFY(parsed);

    QTRY_COMPARE(notifications, QStringList{notification});
    if (command.isEmpty()) {
        DevicePeer::pump(300);
        QVERIFY(link.peer.received().isEmpty());
        QVERIFY(sendingThreads.isEmpty());
    } else {
        QVERIFY(link.peer.waitForBytes(command.size()));
        DevicePeer::pump(50);
        QCOMPARE(link.peer.received(), command);
        QCOMPARE(sendingThreads, QList<QThread *>{QThread::currentThread()});
    }
}

QTEST_MAIN(TestCorrectionRoad)
#include "tst_correctionroad.moc"
