// A long recorded session (60,000 steps of everything a device sends: every
// reply the pass knows, with numbers in and out of their ranges, replies it
// drops, replies cut short or with a byte changed, line breaks and stray
// bytes) brings about exactly the effects recorded for it: every signal and
// argument in order, what reaches the preview tiles and the splice dialog,
// and the temperatures stored in the input records. It is handed over whole,
// byte by byte and in random cuts, with the passes on the GUI thread and on
// a worker thread (whose effects travel to the GUI thread). The recorded
// digests fix the effects, so any change to how the effects travel that
// drops, adds or reorders one shows here. The same session with only
// well-formed replies (no reply cut or changed, no stray bytes, numbers that
// every reply's parser reads) fixes what an intact stream brings about,
// whatever the pass does with broken replies.

#include "helper_replyrecorder.h"

#include "app/cappstatus.h"
#include "app/cdatainput.h"
#include "app/cdatamatrixoutputmgr.h"
#include "app/ctreewidgetsignalmgr.h"
#include "app/cusableportmgr.h"
#include "app/globals.h"
#include "link/cthreadanalysisdata.h"
#include "protocol/creplytargets.h"

#include <QCryptographicHash>
#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTreeWidgetItem>
#include <QtTest>

#include <array>
#include <memory>

namespace {

constexpr int kSteps = 60000;
// Every hand-over writes an entry to the program log, so byte by byte the
// whole session takes a minute under the sanitizers: the byte-by-byte rows
// take its first twentieth, and the whole session when CORVEXA_SLOW_TESTS is set.
constexpr int kBytewiseSteps = kSteps / 20;
constexpr quint32 kSeed = 20261214;
constexpr int kBoundInputs = 16;

// What the device may send, with %1, %2, ... standing for numbers.
const char *const kReplies[] = {
    "<HeartBeat>",
    "<ZLK-1600>",
    "<QVR28800>",
    "<QVR%1>",
    "V:%1->%2;",
    "<Port/StartScanning>",
    "<Port /%1/In/HDMI/M1.%2/F3.4>",
    "<Port /%1/Out/DVI/M5/F%2>",
    "<Port /%1/Out/Browse/a/b>",
    "<Port /%1/In/VGA/m/f>",
    "<Port/StopScanning>",
    "<Resolution/%1/In/1920x1080x60Hz!>",
    "<Resolution/%1/Out/0800x0600x60Hz>",
    "<Audio/%1/%2>",
    "<Audio/%1>",
    "<Temp/[%1,%2]/In/%3.5>",
    "<Temp/[%1,%2]/Out/%3.0>",
    "<OPEN%1,%2,%3,%4>",
    "<MAP%1,%2,%3>",
    "<MAP%1,%2>",
    "<SIZE%1,%2,%3>",
    "<SIZE%1,%2>",
    "<VIR%1,%2,%3>",
    "<#Color%1,%2,%3>",
    "<#CharPos%1,%2>",
    "<#CharSize%1,%2>",
    "<^HSResolution_is_%1x%2>",
    "<MARGIN%1,%2>",
    "<MARGIN0,-%1>",
    "RS:%1->%2;",
    "TS:%1->%2;",
    "TR:%1->%2;",
    "T:%1->%2;",
    "<Set Resolution Succeed!>",
    "<Set Succeed!>",
    "<Set IP Network Succeed!>",
    "<SPORT:%1>",
    "<SIPR:%1.%2.%3.%4>",
    "<SUBR:%1.%2.%3.%4>",
    "<GAR:%1.%2.%3.%4>",
    "<SHAR:%1.%2.%3.%4.%5.%6>",
    "<HSPORT:%1>",
    "<HSIPR:%1.%2.%3.%4>",
    "<HSUBR:%1.%2.%3.%4>",
    "<HGAR:%1.%2.%3.%4>",
    "<HSHAR:00:11:22:33:44:%1>",
    "<CardTyep:Preview>",
    "<CardTyep:Control>",
    "<CardTyep:Unknown>",
    "<PJStatus%1:%2,%3,%4>",
    "<LocalSIPR%1,%2,%3,%4>",
    "<LocalSUBR%1,%2,%3,%4>",
    "<LocalGAR%1,%2,%3,%4>",
    "<LocalSHAR%1,%2,%3,%4,%5,%6>",
    "<RemoteSIPR%1,%2,%3,%4>",
    "<RemoteSUBR%1,%2,%3,%4>",
    "<RemoteGAR%1,%2,%3,%4>",
    "GroupIP%1,%2,%3,%4>",
    "GroupPort%1>",
    "<^NetAuto>",
    "<^OLVENOR>",
    "<^RTSP>",
    "<^TitleOpen1>",
    "<^TitleClose1>",
    "<^TitleBackOpen1>",
    "<^TitleBackClose1>",
    "<^TitleBackColor1%1,%2,%3>",
    "<^TitleLeft1>",
    "<^TitleSpeed1,%1>",
    "<^TitleRight1>",
    "<^TitlePosH1,%1>",
    "<^TitlePosV1,%1>",
    "<^TitleWide1%1>",
    "<^TitleColor1,%1,%2,%3>",
    "<ZELKARO1616>",
    "<Ver1.23>",
    "<System Locked!>",
    "<Not online!>",
    "<EDID Start/00FFFFFFFFFFFF00/EDID End>",
};

// A number as the device may send it: mostly small, sometimes zero, out of
// its range or huge.
int drawNumber(QRandomGenerator &random)
{
    switch (random.bounded(8)) {
    case 0:
        return 0;
    case 1:
        return random.bounded(100000);
    case 2:
        return random.bounded(8) + 1;
    default:
        return random.bounded(300) + 1;
    }
}

// A number with which every reply above reads as its parser reads it (a
// port of three digits, addresses whose '>' stands where their window
// accepts it), or is one the pass drops whole.
int drawWellFormedNumber(QRandomGenerator &random)
{
    return random.bounded(100, 256);
}

// What the session holds: everything above, or only well-formed replies.
enum class Mix { AsRecorded, WellFormed };

QByteArray instantiate(const char *reply, QRandomGenerator &random, Mix mix)
{
    QByteArray bytes(reply);
    for (int i = 6; i >= 1; --i) {
        const QByteArray mark = '%' + QByteArray::number(i);
        while (bytes.contains(mark)) {
            const int number =
                mix == Mix::WellFormed ? drawWellFormedNumber(random) : drawNumber(random);
            bytes.replace(bytes.indexOf(mark), mark.size(), QByteArray::number(number));
        }
    }
    return bytes;
}

QByteArray recordedSession(int steps, Mix mix)
{
    QRandomGenerator random(kSeed);
    QByteArray stream;
    for (int step = 0; step < steps; ++step) {
        QByteArray bytes =
            instantiate(kReplies[random.bounded(int(std::size(kReplies)))], random, mix);
        const int damage = random.bounded(25);
        switch (mix == Mix::WellFormed ? -1 : damage) {
        case 0:   // cut short
            bytes.truncate(random.bounded(bytes.size()));
            break;
        case 1:   // one byte changed
            bytes[random.bounded(bytes.size())] = char(random.bounded(256));
            break;
        case 2:   // stray bytes in front
            for (int n = random.bounded(1, 6); n > 0; --n)
                bytes.prepend(char(random.bounded(256)));
            break;
        default:
            break;
        }
        stream += bytes;
        if (random.bounded(3) != 0)
            stream += "\r\n";
    }
    return stream;
}

enum class Drive { GuiThread, Worker };
enum class Cut { Whole, Bytes, Random };

QList<QByteArray> cut(const QByteArray &stream, Cut how)
{
    QList<QByteArray> chunks;
    QRandomGenerator random(7);
    for (int at = 0; at < stream.size();) {
        int n = int(CThreadAnalysisData::kRingSize);
        if (how == Cut::Bytes)
            n = 1;
        else if (how == Cut::Random)
            n = random.bounded(1, 300);
        chunks << stream.mid(at, n);
        at += n;
    }
    return chunks;
}

// Hands the chunks over as the given drive does and lets the passes run
// until nothing is left: whole, every chunk goes in before the passes run
// (most of it waits in the backlog); otherwise a pass follows each chunk.
void handOver(CThreadAnalysisData &thread, QList<QByteArray> chunks, Cut how)
{
    for (QByteArray &chunk : chunks) {
        thread.sl_copyIn(reinterpret_cast<unsigned char *>(chunk.data()), uint(chunk.size()));
        if (how != Cut::Whole)
            thread.parseReceivedData();
    }
    while (thread.pendingCount() > 0 || thread.unreadCount() > 0) {
        const quint32 before = thread.unreadCount() + quint32(thread.pendingCount());
        thread.parseReceivedData();
        if (thread.unreadCount() + quint32(thread.pendingCount()) == before)
            break;   // an incomplete reply at the end waits for ever
    }
}

} // namespace

Q_DECLARE_METATYPE(Drive)
Q_DECLARE_METATYPE(Cut)
Q_DECLARE_METATYPE(Mix)

class TestRecordedSession : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void effectsAsRecorded_data();
    void effectsAsRecorded();

private:
    QTemporaryDir m_workDir;
    std::unique_ptr<Recorder> m_recorder;
    std::unique_ptr<FakeTargets> m_targets;
    std::array<QTreeWidgetItem, kBoundInputs> m_items;
};

void TestRecordedSession::initTestCase()
{
    // The program log goes to the working directory.
    QVERIFY(m_workDir.isValid());
    QVERIFY(QDir::setCurrent(m_workDir.path()));
}

void TestRecordedSession::init()
{
    g_pAppStatus = new CAppStatus;
    g_pUsablePortMgr = new CUsablePortMgr;
    g_pTreeWidgetSignalMgr = new CTreeWidgetSignalMgr;
    g_pDataMatrixOutputMgr = new CDataMatrixOutputMgr;
    g_nLinkCardType.store(0);
    // Inputs 1 to 16 are in the tree, so switch results and temperatures
    // find their records.
    for (int i = 0; i < kBoundInputs; ++i) {
        auto *input = new CDataInput;
        input->port = i + 1;
        input->name = QStringLiteral("In %1").arg(i + 1);
        g_pTreeWidgetSignalMgr->setInput(&m_items[size_t(i)], input);
        g_pTreeWidgetSignalMgr->items.append(&m_items[size_t(i)]);
    }
    m_recorder = std::make_unique<Recorder>();
    m_targets = std::make_unique<FakeTargets>(*m_recorder);
    CReplyTargets::install(m_targets.get());
}

void TestRecordedSession::cleanup()
{
    CReplyTargets::install(nullptr);
    m_targets.reset();
    m_recorder.reset();
    for (QTreeWidgetItem &item : m_items)
        g_pTreeWidgetSignalMgr->removeInput(&item);
    delete g_pDataMatrixOutputMgr;
    g_pDataMatrixOutputMgr = nullptr;
    delete g_pTreeWidgetSignalMgr;
    g_pTreeWidgetSignalMgr = nullptr;
    delete g_pUsablePortMgr;
    g_pUsablePortMgr = nullptr;
    delete g_pAppStatus;
    g_pAppStatus = nullptr;
}

void TestRecordedSession::effectsAsRecorded_data()
{
    QTest::addColumn<Mix>("mix");
    QTest::addColumn<Drive>("drive");
    QTest::addColumn<Cut>("how");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("events");
    QTest::addColumn<QByteArray>("digest");   // SHA-1 of the events, one a line

    // Recorded with every effect queued on its own to the GUI thread; a
    // broken reply ends at a '<' or a line break, so the echo or reply
    // behind it is read.
    for (const Drive drive : {Drive::GuiThread, Drive::Worker}) {
        const char *name = drive == Drive::GuiThread ? "GUI thread" : "worker";
        QTest::addRow("%s, whole", name)
            << Mix::AsRecorded << drive << Cut::Whole << kSteps << 48120
            << QByteArray("9629367c6659fb380a55277a2cc0c2ce6672c885");
        QTest::addRow("%s, byte by byte", name)
            << Mix::AsRecorded << drive << Cut::Bytes << kBytewiseSteps << 2420
            << QByteArray("189b3baf5be75e5ea0bd6ae1adf8eef6f9b5f347");
        QTest::addRow("%s, cut anywhere", name)
            << Mix::AsRecorded << drive << Cut::Random << kSteps << 48119
            << QByteArray("6f3696a34d2b5eef89695bcc0e76b01fcb24a214");
    }
    // Only well-formed replies: whatever the pass does with a broken reply,
    // these effects stay as recorded.
    QTest::newRow("well-formed, GUI thread, whole")
        << Mix::WellFormed << Drive::GuiThread << Cut::Whole << kSteps << 52773
        << QByteArray("710a97a5bdb8bae9c1755da25d57d855cef0ee22");
    QTest::newRow("well-formed, GUI thread, byte by byte")
        << Mix::WellFormed << Drive::GuiThread << Cut::Bytes << kBytewiseSteps << 2683
        << QByteArray("3ee286a21b0bf37f13094920b7e5d725671c038a");
    if (qEnvironmentVariableIsSet("CORVEXA_SLOW_TESTS")) {
        QTest::newRow("GUI thread, byte by byte, whole session")
            << Mix::AsRecorded << Drive::GuiThread << Cut::Bytes << kSteps << 48119
            << QByteArray("aabcce25c2cec8a10f60994207ea939f946b1e3a");
    }
}

void TestRecordedSession::effectsAsRecorded()
{
    QFETCH(Mix, mix);
    QFETCH(Drive, drive);
    QFETCH(Cut, how);
    QFETCH(int, steps);
    QFETCH(int, events);
    QFETCH(QByteArray, digest);

    CThreadAnalysisData thread;
    m_recorder->watchHeartbeats(thread);
    const QList<QByteArray> chunks = cut(recordedSession(steps, mix), how);

    if (drive == Drive::GuiThread) {
        handOver(thread, chunks, how);
    } else {
        std::unique_ptr<QThread> worker(
            QThread::create([&thread, &chunks, how] { handOver(thread, chunks, how); }));
        worker->start();
        while (!worker->isFinished())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        worker->wait();
    }
    QCoreApplication::processEvents();
    QVERIFY(m_recorder->allOnGuiThread);

    QStringList recorded = m_recorder->events;
    for (int port = 1; port <= kBoundInputs; ++port) {
        recorded << QStringLiteral("temperature(%1,%2)")
                        .arg(port)
                        .arg(double(g_pTreeWidgetSignalMgr->getInputByPort(port)->temperature));
    }
    const QByteArray text = recorded.join(QLatin1Char('\n')).toUtf8();
    const QByteArray actual = QCryptographicHash::hash(text, QCryptographicHash::Sha1).toHex();
    if (actual != digest) {
        // Kept for a look at what differs.
        QFile dump(QDir::temp().filePath(QStringLiteral("recordedsession-%1.txt")
                                             .arg(QString::fromLatin1(QTest::currentDataTag()))
                                             .replace(QLatin1Char(' '), QLatin1Char('_'))));
        if (dump.open(QIODevice::WriteOnly))
            dump.write(text);
        qInfo("%d events, digest %s, written to %s", recorded.size(), actual.constData(),
              qPrintable(dump.fileName()));
    }
    QCOMPARE(recorded.size(), events);
    QCOMPARE(actual, digest);
}

QTEST_MAIN(TestRecordedSession)
#include "tst_recordedsession.moc"
