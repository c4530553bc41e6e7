// The margin and rows-and-columns replies ask the send facade for the
// corrected setting when a reported value is out of range, and only then;
// the request is raised before the parser returns, from the parser's thread,
// and reaches a receiver of the GUI thread queued there.

#include "helper_ring.h"

#include "protocol/ccodecnotifier.h"
#include "protocol/cprotocolcodec.h"

#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <memory>

namespace {

// Parses one margin or rows-and-columns reply placed at the ring's end.
PARSERESULT parseSpliceReply(const QByteArray &reply)
{
    // A fresh ring takes the reply at TestRing::kWrapOffset, so every reply here also goes through
    // the ring's end handling. A new codec for each call keeps one reply's parse from affecting
    // the next.
    auto ring = std::make_unique<TestRing>();
    ring->placeAt(TestRing::kWrapOffset, reply);
    CProtocolCodec codec;
    // Only the "<MARGIN" prefix picks the margin parser. Every other reply, "<VIR" included, goes
    // to the rows-and-columns parser.
    if (reply.startsWith("<MARGIN")) {
        int wall = 0;
        int pixels = 0;
        // The outputs start at zero and are dropped. These tests look only at the result and at
        // the request raised.
        return codec.parseScreenMarginReply(ring->bytes, ring->readIndex, ring->writeIndex, wall,
                                            pixels);
    }
    uint wall = 0;
    uint rows = 0;
    uint columns = 0;
    return codec.parseRowAndColumnReply(ring->bytes, ring->readIndex, ring->writeIndex, wall,
                                        rows, columns);
}

// Receives the requests in the GUI thread.
class RequestReceiver : public QObject
{
public:
    // Connecting in the constructor means a receiver sees only requests raised after it exists. Qt
    // drops both connections when the receiver, their context object, is destroyed at the end of
    // each test.
    RequestReceiver()
    {
        CCodecNotifier *n = CCodecNotifier::instance();
        // With `this` as context and the default connection type, an emission on the receiver's
        // own thread runs the lambda at once. An emission from another thread is queued to the
        // receiver's thread's event loop.
        connect(n, &CCodecNotifier::si_requestSetScreenMargin, this, [this](int wall, int pixels) {
            requests.append(QStringLiteral("margin %1,%2").arg(wall).arg(pixels));
            // The recorded thread lets the cross-thread test check where each queued lambda ran.
            threads.append(QThread::currentThread());
        });
        connect(n, &CCodecNotifier::si_requestSetRowAndColumn, this,
                [this](uint wall, uint rows, uint columns) {
                    requests.append(
                        QStringLiteral("vir %1,%2,%3").arg(wall).arg(rows).arg(columns));
                    threads.append(QThread::currentThread());
                });
    }
    // Entries read "margin wall,pixels" or "vir wall,rows,columns", in the same form as the
    // expected strings in the data rows.
    QStringList requests;
    QList<QThread *> threads;
};

} // namespace

class TestSpliceCorrections : public QObject
{
    Q_OBJECT
private slots:
    void requestOnlyOutOfRange_data();
    void requestOnlyOutOfRange();
    void requestFromTheParsersThreadReachesTheGuiThread();
};

void TestSpliceCorrections::requestOnlyOutOfRange_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("request");   // empty: nothing asked

    QTest::newRow("margin in range") << QByteArray("<MARGIN2,3>") << QString();
    // A wall of 0 is asked for as 1 and negative pixels as 0. Zero pixels count as in range, so
    // "<MARGIN5,0>" asks nothing.
    QTest::newRow("margin wall 0 and negative") << QByteArray("<MARGIN0,-5>")
                                                << QStringLiteral("margin 1,0");
    QTest::newRow("margin wall 0") << QByteArray("<MARGIN0,4>") << QStringLiteral("margin 1,4");
    QTest::newRow("margin negative") << QByteArray("<MARGIN3,-1>")
                                     << QStringLiteral("margin 3,0");
    QTest::newRow("margin zero pixels") << QByteArray("<MARGIN5,0>") << QString();
    // Walls outside what the device has, negative ones included, ask for nothing even with
    // negative pixels.
    QTest::newRow("margin of a wall the device lacks") << QByteArray("<MARGIN7,-1>") << QString();
    QTest::newRow("margin of a negative wall") << QByteArray("<MARGIN-2,-1>") << QString();
    QTest::newRow("margin of three parts") << QByteArray("<MARGIN0,-1,2>") << QString();

    QTest::newRow("vir in range") << QByteArray("<VIR1,2,3>") << QString();
    // 17 by 17 is accepted, while 20 by 20 is asked for as 16 rows and 18 columns. Zero rows or
    // columns are asked for as 1.
    QTest::newRow("vir 17 x 17") << QByteArray("<VIR1,17,17>") << QString();
    QTest::newRow("vir 20 x 20") << QByteArray("<VIR1,20,20>") << QStringLiteral("vir 1,16,18");
    QTest::newRow("vir 0 rows") << QByteArray("<VIR1,0,4>") << QStringLiteral("vir 1,1,4");
    // Wall 0 alone asks nothing. Wall 0 together with an out-of-range count asks with wall 1 in
    // the request.
    QTest::newRow("vir wall 0 alone") << QByteArray("<VIR0,2,2>") << QString();
    QTest::newRow("vir wall 0 and 0 columns") << QByteArray("<VIR0,2,0>")
                                              << QStringLiteral("vir 1,2,1");
    // 65536 times 65536 wraps a 32-bit unsigned product to 0. The row still expects the 16-by-18
    // request.
    QTest::newRow("vir product that would wrap") << QByteArray("<VIR2,65536,65536>")
                                                 << QStringLiteral("vir 2,16,18");
    QTest::newRow("vir of a wall the device lacks") << QByteArray("<VIR9,20,20>") << QString();
    QTest::newRow("vir of two parts") << QByteArray("<VIR1,0>") << QString();
}

void TestSpliceCorrections::requestOnlyOutOfRange()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, request);

    // The receiver lives on the test's own thread, so each emission from the parser runs its
    // lambda before parseSpliceReply returns.
    RequestReceiver receiver;
    // Only that the parser decides is checked. In-range and refused rows may end in either matched
    // or mismatch.
    QVERIFY(parseSpliceReply(reply) != PARSE_INCOMPLETE);
    // On the GUI thread the request is delivered at once.
    QCOMPARE(receiver.requests, request.isEmpty() ? QStringList() : QStringList{request});
}

void TestSpliceCorrections::requestFromTheParsersThreadReachesTheGuiThread()
{
    RequestReceiver receiver;
    // Written by the worker and read by the test thread only after wait() has returned.
    std::atomic<bool> requestedBeforeReturn{false};
    std::atomic<bool> parsed{false};
    QThread *worker = QThread::create([&] {
        // Watches the emission itself, on the emitting thread.
        QObject watcher;
        bool raised = false;
        QObject::connect(CCodecNotifier::instance(), &CCodecNotifier::si_requestSetRowAndColumn,
                         &watcher, [&raised] { raised = true; }, Qt::DirectConnection);
        QObject::connect(CCodecNotifier::instance(), &CCodecNotifier::si_requestSetScreenMargin,
                         &watcher, [&raised] { raised = true; }, Qt::DirectConnection);
        bool all = true;
        for (const char *reply : {"<VIR1,20,20>", "<MARGIN0,-5>", "<VIR3,0,2>"}) {
            raised = false;
            // raised is reset for each reply, so a request from one reply cannot count for the
            // next. Once all is false, the && skips the remaining parses.
            all = all && parseSpliceReply(reply) == PARSE_MATCHED && raised;
        }
        requestedBeforeReturn = all;
        parsed = true;
    });
    worker->start();
    // Fails the test if the worker has not finished within five seconds.
    QVERIFY(worker->wait(5000));
    delete worker;
    QVERIFY(parsed);
    QVERIFY(requestedBeforeReturn);

    // Queued to the GUI thread, in the order raised.
    QTRY_COMPARE(receiver.requests.size(), 3);
    // The queued lambdas run while QTRY_COMPARE spins the event loop, and they keep the order in
    // which the worker raised them.
    QCOMPARE(receiver.requests,
             (QStringList{"vir 1,16,18", "margin 1,0", "vir 3,1,2"}));
    // Every entry must be the test thread, which shows the emissions from the worker were queued
    // rather than run there.
    for (QThread *thread : receiver.threads)
        QCOMPARE(thread, QThread::currentThread());
}

QTEST_GUILESS_MAIN(TestSpliceCorrections)
#include "tst_splicecorrections.moc"
