// The preview's frames stay in memory whatever another user puts at the
// user's folder name in /dev/shm (a folder of theirs, a link, a file): four
// tiles play 1080p streams, the decoders write nothing to disk, nothing
// appears in the other user's folder, and a second start of the program is
// still refused. And on a nearly full /dev/shm, a decoder whose segment
// does not fit takes no page from another program there (one that rewrites
// a file page by page is never ended by SIGBUS), says once that it cannot
// make its segment, and plays once room is back; a segment that cannot be
// made is tried again about once a second, not at every frame. Every row
// has fresh shared-memory folders of its own.
//
// Where another user's folder stands at the user's name in /dev/shm, the
// folder the program makes for its frames instead goes when the program
// ends through Exit and Yes, with the segments in it; one that a program
// killed with its decoder left goes at the next start, whose tiles play.
// And on a /dev/shm without a size limit (which reports no blocks at all)
// the decoder makes its segment and plays, saying nothing about space.

#include "freshsharedmemory.h"
#include "helper_decoders.h"
#include "helperprocess.h"
#include "plantedobject.h"
#include "preloadedlibrary.h"
#include "programfolder.h"
#include "programinstance.h"
#include "rtspserverprocess.h"
#include "scopedvariable.h"
#include "sharedobjectfile.h"
#include "sparserewriter.h"

#include "app/cinstanceguard.h"
#include "app/globals.h"
#include "preview/playcontroller.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

constexpr int kFrameWaitMs = 30000;
const QSize kStreamSize(1920, 1080);
// Frames a second of the test streams: enough for a decoder to make its
// segment again and again at every frame, as it did before it waited.
constexpr int kStreamRate = 25;

// What a process has written to storage (write_bytes of /proc/<pid>/io); -1
// when it cannot be read.
qint64 writtenToStorage(qint64 pid)
{
    QFile io(QStringLiteral("/proc/%1/io").arg(pid));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : io.readAll().split('\n')) {
        if (line.startsWith("write_bytes:"))
            return line.mid(int(std::strlen("write_bytes:"))).trimmed().toLongLong();
    }
    return -1;
}

// The I/O counts and open files of a process, for a failure's message.
QString describe(qint64 pid)
{
    QFile io(QStringLiteral("/proc/%1/io").arg(pid));
    QString text = QStringLiteral("decoder %1: ").arg(pid);
    if (io.open(QIODevice::ReadOnly))
        text += QString::fromLatin1(io.readAll()).simplified();
    const QDir descriptors(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QString &fd : descriptors.entryList(QDir::Files | QDir::System))
        text += QStringLiteral("; %1 -> %2").arg(fd, QFile::symLinkTarget(descriptors.filePath(fd)));
    return text;
}

QString sharedFolder()
{
    return QStringLiteral("/dev/shm/corvexa-%1").arg(geteuid());
}

QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden);
}

// The user's folders in /dev/shm made for one start's frames, beside the
// user's own one (corvexa-<uid>-XXXXXX); the guard's folders beside it
// (corvexa-<uid>-1 and so on) stay.
QStringList foldersBeside()
{
    const QString prefix = QStringLiteral("corvexa-%1-").arg(geteuid());
    QStringList found;
    const QStringList names = entriesOf(QStringLiteral("/dev/shm"));
    for (const QString &name : names) {
        if (name.startsWith(prefix) && name.size() == prefix.size() + 6)
            found << QStringLiteral("/dev/shm/") + name;
    }
    return found;
}

// The user's own folders in /dev/shm at the names where the program keeps a
// copy of its instance lock while it runs (the user's name, then -1 to -3);
// another user's folder at one of them is none of the program's.
QStringList usersLockFolders()
{
    QStringList found;
    for (const QString &suffix : {QString(), QStringLiteral("-1"), QStringLiteral("-2"), QStringLiteral("-3")}) {
        const QFileInfo folder(sharedFolder() + suffix);
        if (folder.isDir() && !folder.isSymLink() && folder.ownerId() == geteuid())
            found << folder.filePath();
    }
    return found;
}

// A start after killed or ended programs takes over what they left of the
// guard in the user's cache folder, as the next start would.
bool guardTakenOver()
{
    CInstanceGuard sweep;
    return sweep.runSequenceGuard() && sweep.takeInstanceLock();
}

} // namespace

class TestFramesInMemory : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void framesStayInMemory_data();
    void framesStayInMemory();
    void fullSharedMemoryTakesNothingFromOthers();
    void segmentThatCannotBeMadeIsTriedAboutOnceASecond();
    void ownFramesFolderGoesAtExit();
    void framesFolderOfAKilledProgramGoesAtTheNextStart();
    void decoderPlaysWithoutASizeLimit();

private:
    ProgramFolder m_folder;
    RtspServerProcess m_server;
};

void TestFramesInMemory::initTestCase()
{
    QVERIFY(m_folder.isValid());
    const QString built = qEnvironmentVariable("CORVEXA_BUILD_DIR");
    QVERIFY(QFile::copy(built + QStringLiteral("/corvexa"), m_folder.filePath(QStringLiteral("corvexa"))));
    QVERIFY(QFile::link(builtDecoder(), m_folder.filePath(QStringLiteral("Kestrun"))));
    g_strAppDir = m_folder.path();
    QVERIFY2(m_server.start(kStreamSize, kStreamRate), qPrintable(m_server.errorText()));
}

void TestFramesInMemory::cleanupTestCase()
{
    m_server.stop();
    g_strAppDir.clear();
}

void TestFramesInMemory::framesStayInMemory_data()
{
    QTest::addColumn<QString>("stray");   // what stands at /dev/shm/corvexa-<uid>
    QTest::newRow("another user's folder") << "others folder";
    QTest::newRow("a link to a folder") << "link";
    QTest::newRow("another user's file") << "others file";
}

void TestFramesInMemory::framesStayInMemory()
{
    QFETCH(QString, stray);
    if (stray != QLatin1String("link"))
        SKIP_UNLESS_OTHER_USER();
    // The user's own cache folder, which is on disk: frames that went there
    // would show as written to storage.
    FRESH_SHARED_MEMORY(fresh, FreshSharedMemory::kDefaultSize, QByteArray(), FreshSharedMemory::UsersCache);
    // A link to a folder: what a program that followed it would write into.
    QTemporaryDir linked;
    QVERIFY(linked.isValid());
    std::unique_ptr<PlantedObject> planted;
    if (stray == QLatin1String("link"))
        QVERIFY(QFile::link(linked.path(), sharedFolder()));
    else if (stray == QLatin1String("others folder"))
        planted = std::make_unique<PlantedObject>(sharedFolder(), PlantedObject::OthersDirectory);
    else
        planted = std::make_unique<PlantedObject>(sharedFolder(), PlantedObject::OthersOpenFile, "stray");
    if (planted)
        QVERIFY2(planted->isPlanted(), qPrintable(planted->errorString()));

    const QString program = m_folder.filePath(QStringLiteral("corvexa"));
    QVERIFY(QDir(m_folder.projectFolder()).removeRecursively());
    QVERIFY(QDir(ProgramInstance::passMark(m_folder.path())).removeRecursively());
    ProgramInstance first;
    QVERIFY(first.start(program, m_folder.path()));
    QVERIFY2(first.waitPastTheGuard(m_folder.projectFolder()), first.told().constData());
    QVERIFY(ProgramInstance::takeAwayPassMark(m_folder.path()));
    ProgramInstance second;
    QVERIFY(second.start(program, m_folder.path()));
    QVERIFY2(second.waitRefused(), second.told().constData());

    // Four tiles, as the preview page holds them.
    std::vector<std::unique_ptr<QLabel>> labels;
    std::vector<std::unique_ptr<PlayController>> tiles;
    for (int stream = 1; stream <= 4; ++stream) {
        labels.push_back(std::make_unique<QLabel>());
        labels.back()->resize(160, 90);
        tiles.push_back(std::make_unique<PlayController>());
        tiles.back()->setTargetLabels({labels.back().get()});
        tiles.back()->play(m_server.url(stream));
    }
    for (const auto &tile : tiles)
        QTRY_VERIFY_WITH_TIMEOUT(tile->hasShownFrame(), kFrameWaitMs);
    const QString frames = SharedMemoryFolders::framesFolder();
    QVERIFY2(frames.startsWith(sharedFolder() + QLatin1Char('-')), qPrintable(frames));
    QList<qint64> decoders = decoderChildren(QCoreApplication::applicationPid());
    std::sort(decoders.begin(), decoders.end());
    QCOMPARE(decoders.size(), 4);
    for (int stream = 1; stream <= 4; ++stream)
        QCOMPARE(readSegmentFrame(m_server.url(stream)).width, kStreamSize.width());

    // Half a minute of frames, none of them on disk (frames on disk would be
    // megabytes a second).
    QList<qint64> written;
    for (const qint64 decoder : decoders)
        written << writtenToStorage(decoder);
    QVERIFY(!written.contains(-1));
    QTest::qWait(30000);
    for (int i = 0; i < decoders.size(); ++i)
        QVERIFY2(writtenToStorage(decoders.at(i)) == written.at(i), qPrintable(describe(decoders.at(i))));
    QList<qint64> still = decoderChildren(QCoreApplication::applicationPid());
    std::sort(still.begin(), still.end());
    QCOMPARE(still, decoders);   // none was started again
    if (planted)
        QVERIFY2(planted->change().isEmpty(), qPrintable(planted->change()));
    else
        QCOMPARE(QDir(linked.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    QCOMPARE(first.state(), QProcess::Running);
    QCOMPARE(second.state(), QProcess::Running);

    tiles.clear();
    for (QProcess *started : {static_cast<QProcess *>(&second), static_cast<QProcess *>(&first)}) {
        started->kill();
        QVERIFY(started->waitForFinished(10000));
    }
    QVERIFY(guardTakenOver());
}

// A 10 MB /dev/shm with 4 MB free and a decoder on a 1080p stream, whose
// segment needs 6 MB: another program rewriting a file there ends well in 8
// runs of 8; the decoder says once that it cannot make its segment, and
// plays once room is back.
void TestFramesInMemory::fullSharedMemoryTakesNothingFromOthers()
{
    FRESH_SHARED_MEMORY(fresh, 10 * 1024 * 1024);
    QVERIFY(fresh.sharedMemory().fill(4 * 1024 * 1024));
    QCOMPARE(SharedMemoryFolders::framesFolder(), sharedFolder());

    const QString stream = m_server.url(1);
    DecoderRun decoder;
    QVERIFY(decoder.start(stream));
    QVERIFY2(decoder.waitTold(DecoderRun::noSpace(), kFrameWaitMs), decoder.told().constData());

    for (int run = 1; run <= 8; ++run)
        QVERIFY2(rewriteSparseFile(QStringLiteral("/dev/shm"), 1) == 0, qPrintable(QStringLiteral("run %1").arg(run)));
    QCOMPARE(decoder.state(), QProcess::Running);
    QCOMPARE(decoder.told().count(DecoderRun::noSpace()), 1);
    QVERIFY(!segmentExists(stream));

    fresh.sharedMemory().release();
    QTRY_COMPARE_WITH_TIMEOUT(readSegmentFrame(stream).width, kStreamSize.width(), kFrameWaitMs);
    QCOMPARE(decoder.state(), QProcess::Running);
    decoder.terminate();
    QVERIFY(decoder.waitForFinished(10000));
}

// Every name the stream's segment may take holds something that is not the
// user's object: the decoder says so once and tries again about once a
// second, not at every frame of the 25 a second. Each attempt opens the
// first folder inside the frames' folder, which the test sees; as the
// system folds opens that follow each other unread into one, it counts the
// short spells in which the folder was opened.
void TestFramesInMemory::segmentThatCannotBeMadeIsTriedAboutOnceASecond()
{
    FRESH_SHARED_MEMORY(fresh);
    const QString stream = m_server.url(2);
    QCOMPARE(SharedMemoryFolders::framesFolder(), sharedFolder());
    for (int name = 0; name < CNamedSharedMemory::kNames; ++name) {
        const QString path = sharedObjectFile(stream, name);
        QVERIFY(QDir().mkpath(path));
        QVERIFY(::chmod(QFile::encodeName(QFileInfo(path).path()).constData(), 0700) == 0);
    }
    const QString inside = QFileInfo(sharedObjectFile(stream, CNamedSharedMemory::kSlots)).path();
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    QVERIFY(watch >= 0);
    const auto closeWatch = qScopeGuard([watch] { ::close(watch); });
    QVERIFY(inotify_add_watch(watch, QFile::encodeName(inside).constData(), IN_OPEN) >= 0);
    const auto opened = [watch] {
        bool any = false;
        alignas(struct inotify_event) char buffer[4096];
        while (::read(watch, buffer, sizeof buffer) > 0)
            any = true;
        return any;
    };

    DecoderRun decoder;
    QVERIFY(decoder.start(stream));
    const QByteArray taken("every name is taken");
    QVERIFY2(decoder.waitTold(taken, kFrameWaitMs), decoder.told().constData());
    opened();
    constexpr int kSeconds = 4;
    constexpr int kSpellMs = 50;
    int spells = 0;
    for (int waited = 0; waited < kSeconds * 1000; waited += kSpellMs) {
        QTest::qWait(kSpellMs);
        if (opened())
            ++spells;
    }
    // An attempt a second, each seen in one spell or two: a decoder that
    // tried at every frame would be seen in nearly every spell.
    QVERIFY2(spells <= 2 * (kSeconds + 1), qPrintable(QString::number(spells)));
    QVERIFY2(spells >= 2, qPrintable(QString::number(spells)));
    QCOMPARE(decoder.told().count(taken), 1);
    QCOMPARE(decoder.state(), QProcess::Running);
    decoder.terminate();
    QVERIFY(decoder.waitForFinished(10000));
}

// The program, whose frames go to a folder of its own as another user's
// folder stands at the user's name, ends through Exit and Yes (its
// operator presses them) while a decoder's segment stands in that folder:
// no folder made for its frames is left beside the user's name in /dev/shm,
// and the user's folders that held a copy of its instance lock hold
// nothing of it any more.
void TestFramesInMemory::ownFramesFolderGoesAtExit()
{
    SKIP_UNLESS_OTHER_USER();
    FRESH_SHARED_MEMORY(fresh);
    PlantedObject planted(sharedFolder(), PlantedObject::OthersDirectory);
    QVERIFY2(planted.isPlanted(), qPrintable(planted.errorString()));
    const QString library = PreloadedLibrary::path(QStringLiteral("corvexa_test_operator"));
    QVERIFY2(!library.isEmpty(), "the operator is not built");
    QTemporaryDir signs;
    QVERIFY(signs.isValid());
    const QString exitWhen = signs.filePath(QStringLiteral("exit"));
    QProcessEnvironment variables = PreloadedLibrary::environment(library);
    variables.insert(QStringLiteral("CORVEXA_OPERATOR_EXIT_WHEN"), exitWhen);

    ProgramInstance program;
    program.addEnvironment(variables);
    QVERIFY(program.start(m_folder.filePath(QStringLiteral("corvexa")), m_folder.path()));
    QVERIFY2(program.waitTold("operator: logged in"), program.told().constData());
    const QStringList made = foldersBeside();
    QCOMPARE(made.size(), 1);
    // The copy of its instance lock, beside the other user's folder.
    const QString lockCopy = sharedObjectFileIn(sharedFolder() + QStringLiteral("-1"), QStringLiteral("Quorvane0"), 0);
    QVERIFY2(QFileInfo::exists(lockCopy), qPrintable(usersLockFolders().join(QLatin1Char(' '))));

    // A decoder of the program's, with its segment in that folder.
    const QString stream = m_server.url(1);
    DecoderRun decoder;
    {
        const ScopedVariable named(SharedMemoryFolders::kFramesVariable, QFile::encodeName(made.first()));
        QVERIFY(decoder.start(stream));
        QTRY_VERIFY_WITH_TIMEOUT(segmentExists(stream), kFrameWaitMs);
    }
    QVERIFY(!entriesOf(made.first()).isEmpty());

    QFile sign(exitWhen);
    QVERIFY(sign.open(QIODevice::WriteOnly));
    sign.close();
    QVERIFY2(program.waitForFinished(60000), program.told().constData());
    QVERIFY2(program.told().contains("operator: answering Yes"), program.told().constData());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QCOMPARE(foldersBeside(), QStringList());
    const QStringList lockFolders = usersLockFolders();
    QVERIFY(!lockFolders.isEmpty());
    for (const QString &folder : lockFolders) {
        const QStringList left = entriesOf(folder);
        QVERIFY2(left.isEmpty(), qPrintable(folder + QStringLiteral(": ") + left.join(QLatin1Char(' '))));
    }
    QVERIFY2(planted.change().isEmpty(), qPrintable(planted.change()));

    decoder.terminate();
    QVERIFY(decoder.waitForFinished(10000));
    QVERIFY(guardTakenOver());
}

// The program and its decoder are killed (kill -9) with the decoder's
// segment in the program's own folder: the next start removes the folder
// and the segment, and its tiles play in the folder it makes.
void TestFramesInMemory::framesFolderOfAKilledProgramGoesAtTheNextStart()
{
    SKIP_UNLESS_OTHER_USER();
    FRESH_SHARED_MEMORY(fresh);
    PlantedObject planted(sharedFolder(), PlantedObject::OthersDirectory);
    QVERIFY2(planted.isPlanted(), qPrintable(planted.errorString()));
    const QString program = m_folder.filePath(QStringLiteral("corvexa"));
    const QString stream = m_server.url(2);

    QVERIFY(QDir(m_folder.projectFolder()).removeRecursively());
    ProgramInstance killed;
    QVERIFY(killed.start(program, m_folder.path()));
    QVERIFY2(killed.waitPastTheGuard(m_folder.projectFolder()), killed.told().constData());
    const QStringList left = foldersBeside();
    QCOMPARE(left.size(), 1);
    const QString stale = left.first();
    {
        const ScopedVariable named(SharedMemoryFolders::kFramesVariable, QFile::encodeName(stale));
        DecoderRun decoder;
        QVERIFY(decoder.start(stream));
        QTRY_VERIFY_WITH_TIMEOUT(segmentExists(stream), kFrameWaitMs);
        for (QProcess *process : {static_cast<QProcess *>(&decoder), static_cast<QProcess *>(&killed)}) {
            process->kill();
            QVERIFY(process->waitForFinished(10000));
        }
    }
    const QStringList segments = entriesOf(stale);
    QVERIFY(!segments.isEmpty());

    QVERIFY(QDir(m_folder.projectFolder()).removeRecursively());
    ProgramInstance next;
    QVERIFY(next.start(program, m_folder.path()));
    QVERIFY2(next.waitPastTheGuard(m_folder.projectFolder()), next.told().constData());
    QVERIFY2(!QFileInfo::exists(stale), qPrintable(segments.join(QLatin1Char(' '))));
    const QStringList made = foldersBeside();
    QCOMPARE(made.size(), 1);

    // A tile of the program's, in the folder it hands its decoders.
    const ScopedVariable named(SharedMemoryFolders::kFramesVariable, QFile::encodeName(made.first()));
    QLabel label;
    label.resize(160, 90);
    PlayController tile;
    tile.setTargetLabels({&label});
    tile.play(stream);
    QTRY_VERIFY_WITH_TIMEOUT(tile.hasShownFrame(), kFrameWaitMs);
    QVERIFY(!entriesOf(made.first()).isEmpty());
    tile.stop();
    QVERIFY2(planted.change().isEmpty(), qPrintable(planted.change()));
    next.kill();
    QVERIFY(next.waitForFinished(10000));
    QVERIFY(guardTakenOver());
}

// A tmpfs mounted with size=0 has no limit and reports no blocks at all,
// free or in all: the decoder makes its segment, plays, and says nothing
// about space.
void TestFramesInMemory::decoderPlaysWithoutASizeLimit()
{
    FRESH_SHARED_MEMORY(fresh, 0);
    struct statvfs system = {};
    QVERIFY(::statvfs("/dev/shm", &system) == 0);
    QCOMPARE(quint64(system.f_blocks), quint64(0));
    QCOMPARE(SharedMemoryFolders::framesFolder(), sharedFolder());

    const QString stream = m_server.url(3);
    QLabel label;
    label.resize(160, 90);
    PlayController tile;
    tile.setTargetLabels({&label});
    tile.play(stream);
    QTRY_VERIFY_WITH_TIMEOUT(tile.hasShownFrame(), kFrameWaitMs);
    QCOMPARE(readSegmentFrame(stream).width, kStreamSize.width());

    // What a decoder says, on a stream of its own.
    DecoderRun decoder;
    QVERIFY(decoder.start(m_server.url(4)));
    QTRY_COMPARE_WITH_TIMEOUT(readSegmentFrame(m_server.url(4)).width, kStreamSize.width(), kFrameWaitMs);
    QVERIFY2(!decoder.told().contains(DecoderRun::noSpace()), decoder.told().constData());
    tile.stop();
    decoder.terminate();
    QVERIFY(decoder.waitForFinished(10000));
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TestFramesInMemory test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_framesinmemory.moc"
