// A model reply sets the device's port limit, the answered flag and the
// family before it asks the main window for anything, so every slot sees the
// new state; the matrix-plan tree is refreshed only for the 288-port model.
// The model parsers themselves change nothing: a reply that does not match
// has no effect at all.

#include "helper_ring.h"

#include "app/cappstatus.h"
#include "app/globals.h"
#include "protocol/ccodecnotifier.h"
#include "protocol/cprotocolcodec.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

// Checks two things against a fresh CAppStatus for every row: applyModelReply updates the port
// limit, the answered flag and the family before each of its signals is delivered, and the two
// model parsers change neither the status nor any signal.
class TestModelReply : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void actionInOrder_data();
    void actionInOrder();
    void parsersHaveNoEffect_data();
    void parsersHaveNoEffect();

private:
    // Owns the status that g_pAppStatus points at while a test function runs; init replaces it, so
    // every data row starts from the default values.
    std::unique_ptr<CAppStatus> m_status;
};

void TestModelReply::init()
{
    // A new status per row keeps one row's port limit, answered flag and family out of the next;
    // parsersHaveNoEffect compares against exactly these defaults.
    m_status.reset(new CAppStatus);
    g_pAppStatus = m_status.get();
}

void TestModelReply::cleanup()
{
    // The global is cleared before the object is freed, so it is never left pointing at a deleted
    // status.
    g_pAppStatus = nullptr;
    m_status.reset();
}

void TestModelReply::actionInOrder_data()
{
    QTest::addColumn<int>("ports");
    QTest::addColumn<int>("family");
    QTest::addColumn<QStringList>("signalsInOrder");

    // Every model except the 288-port one emits these two signals, in this order.
    const QStringList usual{"si_updateBtnRefreshTimer", "si_sendCommandGetInfo"};
    QTest::newRow("ZLK 16 ports") << 16 << 1 << usual;
    QTest::newRow("QVR 144 ports") << 144 << 2 << usual;
    // Only the 288-port model adds the matrix-plan signal, and it comes first.
    QTest::newRow("QVR 288 ports")
        << 288 << 2
        << QStringList{"si_updateMatrixPlanDev", "si_updateBtnRefreshTimer",
                       "si_sendCommandGetInfo"};
}

void TestModelReply::actionInOrder()
{
    QFETCH(int, ports);
    QFETCH(int, family);
    QFETCH(QStringList, signalsInOrder);

    // Each signal records the state its slot would see.
    QStringList seen;
    CCodecNotifier *n = CCodecNotifier::instance();
    // The connections below use receiver as their context object, so they are dropped when it goes
    // out of scope and later test functions do not record into a dead list.
    QObject receiver;
    // The outer lambda fixes the signal name; the returned slot reads the status when the signal
    // is delivered, which shows the state the main window's slot would see at that moment.
    auto record = [&](const char *name) {
        return [&, name] {
            seen.append(QStringLiteral("%1 %2 %3 %4")
                            .arg(QLatin1String(name))
                            .arg(g_pAppStatus->portLimit.load())
                            .arg(g_pAppStatus->deviceAnswered.load())
                            .arg(g_pAppStatus->deviceFamily.load()));
        };
    };
    connect(n, &CCodecNotifier::si_updateMatrixPlanDev, &receiver,
            record("si_updateMatrixPlanDev"));
    connect(n, &CCodecNotifier::si_updateBtnRefreshTimer, &receiver,
            record("si_updateBtnRefreshTimer"));
    connect(n, &CCodecNotifier::si_sendCommandGetInfo, &receiver,
            record("si_sendCommandGetInfo"));

    // A codec is built for each row; applyModelReply emits its signals directly, so seen is
    // complete when the call returns.
    CProtocolCodec codec;
    codec.applyModelReply(ports, family);

    QStringList expected;
    for (const QString &name : signalsInOrder)
        expected.append(QStringLiteral("%1 %2 1 %3").arg(name).arg(ports + 1).arg(family));
    QCOMPARE(seen, expected);
    // The limit is one more than the model's port count: 288 ports give 289.
    QCOMPARE(g_pAppStatus->portLimit.load(), ports + 1);
    QVERIFY(g_pAppStatus->deviceAnswered.load());
    QCOMPARE(g_pAppStatus->deviceFamily.load(), family);
}

void TestModelReply::parsersHaveNoEffect_data()
{
    QTest::addColumn<bool>("qvr");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("result");

    QTest::newRow("zlk matched") << false << QByteArray("<ZLK-1600>") << int(PARSE_MATCHED);
    QTest::newRow("zlk incomplete") << false << QByteArray("<ZLK-1600") << int(PARSE_INCOMPLETE);
    QTest::newRow("qvr matched") << true << QByteArray("<QVR28800>") << int(PARSE_MATCHED);
    // A QVR reply with a model number the parser does not know is a mismatch, not an incomplete
    // reply.
    QTest::newRow("qvr unknown model") << true << QByteArray("<QVR12345>") << int(PARSE_MISMATCH);
    // The QVR parser does not accept a ZLK reply.
    QTest::newRow("qvr other reply") << true << QByteArray("<ZLK-1600>") << int(PARSE_MISMATCH);
}

void TestModelReply::parsersHaveNoEffect()
{
    QFETCH(bool, qvr);
    QFETCH(QByteArray, reply);
    QFETCH(int, result);

    // The spies watch the same three signals that applyModelReply emits; none of them may fire
    // while a reply is only being parsed.
    QSignalSpy plans(CCodecNotifier::instance(), &CCodecNotifier::si_updateMatrixPlanDev);
    QSignalSpy refresh(CCodecNotifier::instance(), &CCodecNotifier::si_updateBtnRefreshTimer);
    QSignalSpy info(CCodecNotifier::instance(), &CCodecNotifier::si_sendCommandGetInfo);
    auto ring = std::make_unique<TestRing>();
    // The reply is written at the start of the ring, and the parser reads it through the ring's
    // read and write indexes.
    ring->placeAt(0, reply);
    CProtocolCodec codec;
    // The parsed port count goes into ports, but only the result code and the untouched status are
    // checked.
    int ports = 0;
    const PARSERESULT r = qvr ? codec.parseQVRModelReply(ring->bytes, ring->readIndex,
                                                         ring->writeIndex, ports)
                              : codec.parseZLKModelReply(ring->bytes, ring->readIndex,
                                                         ring->writeIndex, ports);
    QCOMPARE(int(r), result);
    // A fresh status holds 289, which is also the value the 288-port model sets, so this check
    // only shows that the limit was not lowered.
    QCOMPARE(g_pAppStatus->portLimit.load(), 289);
    QVERIFY(!g_pAppStatus->deviceAnswered.load());
    QCOMPARE(g_pAppStatus->deviceFamily.load(), 0);
    QVERIFY(plans.isEmpty() && refresh.isEmpty() && info.isEmpty());
}

QTEST_GUILESS_MAIN(TestModelReply)
#include "tst_modelreply.moc"
