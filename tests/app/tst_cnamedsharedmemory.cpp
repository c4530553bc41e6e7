// Where the shared-memory objects live and what is used as one. The guard's
// folder is one per user and machine whatever the session; the frames'
// folder is chosen once, kept in memory, and never one another user can
// choose for the program. Whatever else stands under an object's name is
// passed over (the object takes a name of its own beside it, or in a folder
// of the user's own inside) and never followed, changed or removed. Space is
// reserved when an object is made, and not tried where the file system
// reports too little free, so a full file system fails there instead of
// ending this process or another one at a write.
//
// A folder of its own that a process made for its frames goes when the
// process ends, normally or through the program's exit; one of a process
// that was killed goes at the next start, with the user's own files in it,
// and nothing else does. A file system without a size limit (which reports
// no blocks at all) holds objects as any other. A byte lock that a holder
// has on an object is seen by a look that may not write there.
//
// Run as "--folders-as <uid>" (by this test, as root) the program becomes
// that user, prints its frames' and guard's folders, then makes an object
// in each and opens it again, printing "round trip <place>" when both
// worked. Run as "--choose-frames-folder <key> return|end-now|wait" it
// chooses its frames' folder, prints it, leaves an object of key there and
// ends: returning from main(), through the program's exit
// (ProgramExit::endNow), or, with "wait", returning once a line comes on
// its input.

#include "app/cnamedsharedmemory.h"
#include "app/programexit.h"
#include "freshsharedmemory.h"
#include "helperprocess.h"
#include "plantedobject.h"
#include "scopedvariable.h"
#include "sharedmemoryondisk.h"
#include "sharedobjectfile.h"
#include "sparserewriter.h"

#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>

#include <grp.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

Q_DECLARE_METATYPE(PlantedObject::Kind)
Q_DECLARE_METATYPE(SharedMemoryPlace)

namespace {

mode_t modeOf(const QString &path)
{
    struct stat info = {};
    return lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

bool isOwnPrivateFolder(const QString &path)
{
    struct stat info = {};
    return lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode)
           && info.st_uid == geteuid() && (info.st_mode & 0777) == 0700;
}

QString sharedFolderOf(uid_t uid)
{
    return QStringLiteral("/dev/shm/corvexa-%1").arg(uid);
}

// The user's folders in /dev/shm with a name nobody can guess, as made for frames.
QStringList unguessableFolders()
{
    const QString prefix = QStringLiteral("corvexa-%1-").arg(geteuid());
    QStringList found;
    const QStringList names = QDir(QStringLiteral("/dev/shm")).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden);
    for (const QString &name : names) {
        if (name.startsWith(prefix) && name.size() == prefix.size() + 6)
            found << QStringLiteral("/dev/shm/") + name;
    }
    return found;
}

// This test program, run so that it chooses its frames' folder and leaves an
// object of key there (see the top), ending as how says.
class FramesFolderChild : public HelperProcess
{
public:
    bool start(const QString &key, const char *how)
    {
        const ScopedVariable unnamed(SharedMemoryFolders::kFramesVariable, QByteArray());
        HelperProcess::start(QCoreApplication::applicationFilePath(),
                             {QStringLiteral("--choose-frames-folder"), key, QLatin1String(how)});
        if (!waitForStarted(10000))
            return false;
        QDeadlineTimer deadline(30000);
        while (!canReadLine() && !deadline.hasExpired() && state() == QProcess::Running)
            waitForReadyRead(100);
        m_folder = QFile::decodeName(readLine().trimmed());
        while (!canReadLine() && !deadline.hasExpired() && state() == QProcess::Running)
            waitForReadyRead(100);
        return readLine().trimmed() == "left an object";
    }
    QString folder() const { return m_folder; }

private:
    QString m_folder;
};

// Collects the warnings of this process while it lives.
class WarningLog
{
public:
    WarningLog() { s_lines.clear(); s_previous = qInstallMessageHandler(&WarningLog::handle); }
    ~WarningLog() { qInstallMessageHandler(s_previous); }
    QStringList lines() const { return s_lines; }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        if (type == QtWarningMsg)
            s_lines.append(text);
        if (s_previous)
            s_previous(type, context, text);
    }
    static QStringList s_lines;
    static QtMessageHandler s_previous;
};
QStringList WarningLog::s_lines;
QtMessageHandler WarningLog::s_previous = nullptr;

// A read-only bind over a folder, for the life of the object, as a process
// that sees it read-only has it; what stood open there for writing stays so.
class ReadOnlyView
{
public:
    explicit ReadOnlyView(const QString &folder)
        : m_folder(QFile::encodeName(folder)), m_readOnly(!bindReadOnly(m_folder.constData()))
    {
    }
    ~ReadOnlyView()
    {
        if (m_readOnly)
            ::umount2(m_folder.constData(), MNT_DETACH);
    }
    bool isReadOnly() const { return m_readOnly; }

private:
    const QByteArray m_folder;
    const bool m_readOnly;
};

} // namespace

class TestCNamedSharedMemory : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void strayObjectsUnderTheNameArePassedOver_data();
    void strayObjectsUnderTheNameArePassedOver();
    void allNamesTakenGoOnInAFolderInside_data();
    void allNamesTakenGoOnInAFolderInside();
    void framesFolderIsChosenOnce_data();
    void framesFolderIsChosenOnce();
    void guardFolderIsTheSameInEverySession_data();
    void guardFolderIsTheSameInEverySession();
    void anotherUsersFolders_data();
    void anotherUsersFolders();
    void fullFileSystemFailsCleanly();
    void reservingLeavesOthersTheirPages();
    void fileSystemWithoutASizeLimit();
    void staleFramesFoldersGoAtAStart_data();
    void staleFramesFoldersGoAtAStart();
    void lockSeenReadingOnly_data();
    void lockSeenReadingOnly();

private:
    QString m_key;
    int m_round = 0;
};

void TestCNamedSharedMemory::init()
{
    ++m_round;
    m_key = QStringLiteral("tstShm_%1_%2").arg(QCoreApplication::applicationPid()).arg(m_round);
}

void TestCNamedSharedMemory::strayObjectsUnderTheNameArePassedOver_data()
{
    QTest::addColumn<PlantedObject::Kind>("kind");
    QTest::newRow("a directory") << PlantedObject::Directory;
    QTest::newRow("a link to /dev/zero") << PlantedObject::LinkToDevZero;
    QTest::newRow("a link to a file of the user's") << PlantedObject::LinkToOwnFile;
    QTest::newRow("a FIFO") << PlantedObject::Fifo;
    QTest::newRow("another user's file, mode 0666") << PlantedObject::OthersOpenFile;
    QTest::newRow("another user's file, mode 0600") << PlantedObject::OthersPrivateFile;
    QTest::newRow("another user's empty file") << PlantedObject::OthersEmptyFile;
}

void TestCNamedSharedMemory::strayObjectsUnderTheNameArePassedOver()
{
    QFETCH(PlantedObject::Kind, kind);
    if (PlantedObject::needsOtherUser(kind))
        SKIP_UNLESS_OTHER_USER();
    const QString name = sharedObjectFile(m_key);
    QVERIFY(!name.isEmpty());
    PlantedObject planted(name, kind, QByteArray(4096, 'p'));
    QVERIFY2(planted.isPlanted(), qPrintable(planted.errorString()));

    // Nothing of the user's stands under the key yet.
    CNamedSharedMemory reader(m_key);
    QVERIFY(!reader.open());
    QCOMPARE(reader.error(), CNamedSharedMemory::NotFound);

    CNamedSharedMemory writer(m_key);
    QVERIFY2(writer.create(4096), qPrintable(writer.errorString()));
    QCOMPARE(writer.filePath(), sharedObjectFile(m_key, 1));
    QCOMPARE(writer.size(), qint64(4096));
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(writer.data()), 4096), QByteArray(4096, '\0'));
    writer.data()[7] = 'w';

    QVERIFY2(reader.open(), qPrintable(reader.errorString()));
    QCOMPARE(reader.filePath(), writer.filePath());
    QCOMPARE(reader.data()[7], uchar('w'));
    CNamedSharedMemory holder(m_key);
    QVERIFY(holder.openOrCreate());
    QCOMPARE(holder.filePath(), writer.filePath());

    QVERIFY(writer.removeName());
    QVERIFY(!QFileInfo::exists(sharedObjectFile(m_key, 1)));
    // A first holder makes its object beside the stray one too.
    CNamedSharedMemory first(m_key);
    QVERIFY(first.openOrCreate());
    QCOMPARE(first.filePath(), sharedObjectFile(m_key, 1));
    QVERIFY(first.removeName());

    QVERIFY2(planted.change().isEmpty(), qPrintable(planted.change()));
}

void TestCNamedSharedMemory::allNamesTakenGoOnInAFolderInside_data()
{
    QTest::addColumn<SharedMemoryPlace>("place");
    QTest::addColumn<PlantedObject::Kind>("kind");
    QTest::addColumn<bool>("firstInsideWide");   // the first folder inside stands, the user's, mode 0777
    QTest::newRow("frames, directories") << SharedMemoryPlace::Frames << PlantedObject::Directory << false;
    QTest::newRow("frames, another user's files") << SharedMemoryPlace::Frames << PlantedObject::OthersPrivateFile << false;
    QTest::newRow("guard, directories") << SharedMemoryPlace::Guard << PlantedObject::Directory << false;
    QTest::newRow("guard, another user's files") << SharedMemoryPlace::Guard << PlantedObject::OthersOpenFile << false;
    QTest::newRow("frames, the folder inside found wide") << SharedMemoryPlace::Frames << PlantedObject::Fifo << true;
}

// Every name of a key in its folder holds something that is not the user's
// object: the object goes on in a folder of the user's own inside, where
// every process of the user meets it; a folder inside that is not private
// is passed over too.
void TestCNamedSharedMemory::allNamesTakenGoOnInAFolderInside()
{
    QFETCH(SharedMemoryPlace, place);
    QFETCH(PlantedObject::Kind, kind);
    QFETCH(bool, firstInsideWide);
    if (PlantedObject::needsOtherUser(kind))
        SKIP_UNLESS_OTHER_USER();
    FRESH_SHARED_MEMORY(fresh);
    std::vector<std::unique_ptr<PlantedObject>> planted;
    for (int name = 0; name < CNamedSharedMemory::kSlots; ++name) {
        planted.push_back(std::make_unique<PlantedObject>(CNamedSharedMemory::filePathFor(m_key, name, place), kind, "x"));
        QVERIFY2(planted.back()->isPlanted(), qPrintable(planted.back()->errorString()));
    }
    int expected = CNamedSharedMemory::kSlots;
    const QString wide = QFileInfo(CNamedSharedMemory::filePathFor(m_key, expected, place)).path();
    if (firstInsideWide) {
        QVERIFY(QDir().mkdir(wide));
        QVERIFY(::chmod(QFile::encodeName(wide).constData(), 0777) == 0);
        expected += CNamedSharedMemory::kSlots;
    }

    CNamedSharedMemory writer(m_key, place);
    QVERIFY2(writer.create(64), qPrintable(writer.errorString()));
    QCOMPARE(writer.filePath(), CNamedSharedMemory::filePathFor(m_key, expected, place));
    QVERIFY(isOwnPrivateFolder(QFileInfo(writer.filePath()).path()));
    writer.data()[3] = 'w';

    CNamedSharedMemory reader(m_key, place);
    QVERIFY2(reader.open(), qPrintable(reader.errorString()));
    QCOMPARE(reader.data()[3], uchar('w'));
    CNamedSharedMemory holder(m_key, place);
    QVERIFY(holder.openOrCreate());
    QCOMPARE(holder.filePath(), writer.filePath());
    CNamedSharedMemory second(m_key, place);
    QVERIFY(!second.create(64));
    QCOMPARE(second.error(), CNamedSharedMemory::AlreadyExists);

    for (const auto &object : planted)
        QVERIFY2(object->change().isEmpty(), qPrintable(object->change()));
    if (firstInsideWide)
        QCOMPARE(modeOf(wide), mode_t(0777));
    QVERIFY(writer.removeName());
}

void TestCNamedSharedMemory::framesFolderIsChosenOnce_data()
{
    QTest::addColumn<QString>("runtime");   // what XDG_RUNTIME_DIR names
    QTest::addColumn<QString>("shared");    // what stands at /dev/shm/corvexa-<uid>
    QTest::addColumn<QString>("expected");  // the folder chosen
    QTest::newRow("a private runtime folder") << "private" << "" << "runtime";
    QTest::newRow("a private runtime folder, with a slash at the end") << "private/" << "" << "runtime";
    QTest::newRow("a runtime folder others may read") << "mode 0755" << "" << "shared";
    QTest::newRow("a relative runtime path") << "relative" << "" << "shared";
    QTest::newRow("a runtime path naming a file") << "file" << "" << "shared";
    QTest::newRow("another user's runtime folder") << "others" << "" << "shared";
    QTest::newRow("no runtime folder") << "" << "" << "shared";
    QTest::newRow("the user's folder in /dev/shm") << "" << "private" << "shared";
    QTest::newRow("the user's folder in /dev/shm found wide") << "" << "wide" << "unguessable";
    QTest::newRow("another user's folder in /dev/shm") << "" << "others folder" << "unguessable";
    QTest::newRow("a link to a folder of the user's in /dev/shm") << "" << "link" << "unguessable";
    QTest::newRow("another user's file in /dev/shm") << "" << "others file" << "unguessable";
    QTest::newRow("no room for a name in /dev/shm") << "" << "no room" << "disk";
}

// The frames' folder is chosen once and named to the processes started
// afterwards; the runtime folder is the user's, not the program's: taken as
// it is or not at all. A folder in /dev/shm that is not the user's alone
// is left as it is for one nobody can guess, which goes when its maker
// ends; only where /dev/shm takes no name, the frames go to disk, and the
// log says so once.
void TestCNamedSharedMemory::framesFolderIsChosenOnce()
{
    QFETCH(QString, runtime);
    QFETCH(QString, shared);
    QFETCH(QString, expected);
    if (runtime == QLatin1String("others") || shared.startsWith(QLatin1String("others")))
        SKIP_UNLESS_OTHER_USER();
    FRESH_SHARED_MEMORY(fresh, FreshSharedMemory::kDefaultSize,
                        shared == QLatin1String("no room") ? QByteArray("nr_inodes=1") : QByteArray());

    QTemporaryDir runtimeFolder;
    QVERIFY(runtimeFolder.isValid());
    QString named = runtimeFolder.path();
    if (runtime == QLatin1String("private/")) {
        named += QLatin1Char('/');
    } else if (runtime == QLatin1String("mode 0755")) {
        QVERIFY(::chmod(QFile::encodeName(named).constData(), 0755) == 0);
    } else if (runtime == QLatin1String("relative")) {
        named = QDir::current().relativeFilePath(named);
        QVERIFY(!named.startsWith(QLatin1Char('/')));
    } else if (runtime == QLatin1String("file")) {
        named = runtimeFolder.filePath(QStringLiteral("file"));
        QVERIFY(plantOwnObject(named, "not a folder"));
    } else if (runtime == QLatin1String("others")) {
        QVERIFY(::chown(QFile::encodeName(named).constData(), PlantedObject::otherUid(), PlantedObject::otherUid()) == 0);
    }
    const mode_t runtimeMode = modeOf(named);
    const ScopedVariable runtimeVariable("XDG_RUNTIME_DIR", runtime.isEmpty() ? QByteArray() : QFile::encodeName(named));

    const QString sharedFolder = sharedFolderOf(geteuid());
    std::unique_ptr<PlantedObject> planted;
    QTemporaryDir own;
    if (shared == QLatin1String("private")) {
        QVERIFY(QDir().mkdir(sharedFolder));
        QVERIFY(::chmod(QFile::encodeName(sharedFolder).constData(), 0700) == 0);
    } else if (shared == QLatin1String("wide")) {
        QVERIFY(QDir().mkdir(sharedFolder));
        QVERIFY(::chmod(QFile::encodeName(sharedFolder).constData(), 0777) == 0);
    } else if (shared == QLatin1String("others folder")) {
        planted = std::make_unique<PlantedObject>(sharedFolder, PlantedObject::OthersDirectory);
    } else if (shared == QLatin1String("others file")) {
        planted = std::make_unique<PlantedObject>(sharedFolder, PlantedObject::OthersOpenFile, "stray");
    } else if (shared == QLatin1String("link")) {
        QVERIFY(own.isValid());
        QVERIFY(QFile::link(own.path(), sharedFolder));
    }
    if (planted)
        QVERIFY2(planted->isPlanted(), qPrintable(planted->errorString()));
    const mode_t sharedMode = modeOf(sharedFolder);

    WarningLog warnings;
    const QString chosen = SharedMemoryFolders::framesFolder();
    if (expected == QLatin1String("runtime")) {
        QCOMPARE(chosen, runtimeFolder.path());
    } else if (expected == QLatin1String("shared")) {
        QCOMPARE(chosen, sharedFolder);
        QVERIFY(isOwnPrivateFolder(chosen));
    } else if (expected == QLatin1String("unguessable")) {
        QVERIFY2(chosen.startsWith(sharedFolder + QLatin1Char('-')), qPrintable(chosen));
        QVERIFY(isOwnPrivateFolder(chosen));
    } else {
        QCOMPARE(chosen, SharedMemoryFolders::guardFolder());
    }
    QCOMPARE(modeOf(named), runtimeMode);
    if (!shared.isEmpty())
        QCOMPARE(modeOf(sharedFolder), sharedMode);
    if (planted)
        QVERIFY2(planted->change().isEmpty(), qPrintable(planted->change()));
    if (shared == QLatin1String("link")) {
        QCOMPARE(QFile::symLinkTarget(sharedFolder), own.path());
        QCOMPARE(QDir(own.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    }

    // Named to the processes started from now on, and kept whatever changes.
    QCOMPARE(qgetenv(SharedMemoryFolders::kFramesVariable), QFile::encodeName(chosen));
    QTemporaryDir laterRuntime;
    QVERIFY(laterRuntime.isValid());
    {
        const ScopedVariable later("XDG_RUNTIME_DIR", QFile::encodeName(laterRuntime.path()));
        QCOMPARE(SharedMemoryFolders::framesFolder(), chosen);
        CNamedSharedMemory object(m_key);
        QVERIFY2(object.create(64), qPrintable(object.errorString()));
        QCOMPARE(QFileInfo(object.filePath()).path(), chosen);
        QVERIFY(object.removeName());
    }
    const QStringList onDisk = warnings.lines().filter(QStringLiteral("frame segments: on disk"));
    QCOMPARE(onDisk.size(), expected == QLatin1String("disk") ? 1 : 0);
    if (expected == QLatin1String("disk"))
        QVERIFY2(onDisk.first().contains(QString::fromLocal8Bit(std::strerror(ENOSPC))), qPrintable(onDisk.first()));

    // A process that chose a folder of its own removes it when it ends,
    // with what its decoders left there, also through the program's exit
    // (where no destructor runs).
    if (expected == QLatin1String("unguessable")) {
        for (const char *how : {"return", "end-now"}) {
            FramesFolderChild child;
            QVERIFY2(child.start(m_key, how), how);
            QVERIFY(child.waitForFinished(30000));
            QCOMPARE(child.exitCode(), 0);
            QVERIFY2(child.folder().startsWith(sharedFolder + QLatin1Char('-')) && child.folder() != chosen,
                     qPrintable(child.folder()));
            QVERIFY2(!QFileInfo::exists(child.folder()), how);
        }
    }
}

void TestCNamedSharedMemory::guardFolderIsTheSameInEverySession_data()
{
    QTest::addColumn<QString>("session");
    QTest::newRow("a plain session") << "";
    QTest::newRow("a session with a runtime folder") << "runtime";
    QTest::newRow("a session with a cache folder elsewhere") << "cache";
    QTest::newRow("a session whose HOME is elsewhere") << "home";
    QTest::newRow("another user's folder in /dev/shm") << "others folder";
    QTest::newRow("the guard's folder found wide") << "wide";
}

// The guard's folder follows nothing a session sets and nothing another
// user does; where the user's own one is found wide, the next one beside it
// is taken (every session passes over the same one).
void TestCNamedSharedMemory::guardFolderIsTheSameInEverySession()
{
    QFETCH(QString, session);
    if (session == QLatin1String("others folder"))
        SKIP_UNLESS_OTHER_USER();
    FRESH_SHARED_MEMORY(fresh);
    const QString expected = fresh.cacheFolder() + QStringLiteral("/corvexa-runtime-") + QSysInfo::machineHostName();
    QCOMPARE(SharedMemoryFolders::guardFolder(), expected);

    QTemporaryDir elsewhere;
    QVERIFY(elsewhere.isValid());
    std::unique_ptr<ScopedVariable> variable;
    std::unique_ptr<PlantedObject> planted;
    QString wanted = expected;
    if (session == QLatin1String("runtime"))
        variable = std::make_unique<ScopedVariable>("XDG_RUNTIME_DIR", QFile::encodeName(elsewhere.path()));
    else if (session == QLatin1String("cache"))
        variable = std::make_unique<ScopedVariable>("XDG_CACHE_HOME", QFile::encodeName(elsewhere.path()));
    else if (session == QLatin1String("home"))
        variable = std::make_unique<ScopedVariable>("HOME", QFile::encodeName(elsewhere.path()));
    else if (session == QLatin1String("others folder"))
        planted = std::make_unique<PlantedObject>(sharedFolderOf(geteuid()), PlantedObject::OthersDirectory);
    if (session == QLatin1String("wide")) {
        QVERIFY(::chmod(QFile::encodeName(expected).constData(), 0777) == 0);
        wanted = expected + QStringLiteral("-1");
    }
    if (planted)
        QVERIFY2(planted->isPlanted(), qPrintable(planted->errorString()));

    QCOMPARE(SharedMemoryFolders::guardFolder(), wanted);
    QVERIFY(isOwnPrivateFolder(wanted));
    CNamedSharedMemory object(m_key, SharedMemoryPlace::Guard);
    QVERIFY2(object.create(1), qPrintable(object.errorString()));
    QCOMPARE(object.filePath(), guardObjectFile(m_key));
    QCOMPARE(QFileInfo(object.filePath()).path(), wanted);
    QVERIFY(object.removeName());
    if (session == QLatin1String("wide"))
        QCOMPARE(modeOf(expected), mode_t(0777));
    QCOMPARE(QDir(elsewhere.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    if (planted)
        QVERIFY2(planted->change().isEmpty(), qPrintable(planted->change()));
}

void TestCNamedSharedMemory::anotherUsersFolders_data()
{
    QTest::addColumn<QString>("stray");   // what stands at that user's folder's name in /dev/shm
    QTest::newRow("nothing") << "";
    QTest::newRow("a folder of another user") << "others folder";
    QTest::newRow("a link to a folder of that user's") << "link";
    QTest::newRow("a file of another user") << "others file";
}

// As another user of the machine, without a runtime folder: the frames go
// to that user's folder in /dev/shm, or where anybody took its name first,
// to one nobody can guess (never into the stray folder, never to disk); the
// guard's folder is in that user's home. A user id nobody has, a home in
// the fresh /dev/shm that the user can enter wherever the checkout stands.
void TestCNamedSharedMemory::anotherUsersFolders()
{
    QFETCH(QString, stray);
    SKIP_UNLESS_OTHER_USER();
    const uid_t lone = PlantedObject::unusedUid();
    if (lone == 0) {
        if (PlantedObject::otherUserRequired())
            QFAIL("CORVEXA_REQUIRE_OTHER_USER is set, so this case must run, but no user id is free on this machine");
        QSKIP("no user id is free on this machine");
    }
    FRESH_SHARED_MEMORY(fresh);
    const QString shared = sharedFolderOf(lone);
    const QString home = QStringLiteral("/dev/shm/home-%1").arg(lone);
    QVERIFY(QDir().mkdir(home));
    QVERIFY(::chown(QFile::encodeName(home).constData(), lone, lone) == 0);
    QVERIFY(::chmod(QFile::encodeName(home).constData(), 0700) == 0);

    std::unique_ptr<PlantedObject> planted;
    if (stray == QLatin1String("others folder")) {
        planted = std::make_unique<PlantedObject>(shared, PlantedObject::OthersDirectory);
    } else if (stray == QLatin1String("link")) {
        const QString target = home + QStringLiteral("/own");
        QVERIFY(QDir().mkdir(target));
        QVERIFY(::chown(QFile::encodeName(target).constData(), lone, lone) == 0);
        QVERIFY(::chmod(QFile::encodeName(target).constData(), 0700) == 0);
        QVERIFY(QFile::link(target, shared));
    } else if (stray == QLatin1String("others file")) {
        planted = std::make_unique<PlantedObject>(shared, PlantedObject::OthersOpenFile, "stray");
    }
    if (planted)
        QVERIFY2(planted->isPlanted(), qPrintable(planted->errorString()));

    HelperProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    environment.remove(QStringLiteral("XDG_CACHE_HOME"));
    environment.remove(QLatin1String(SharedMemoryFolders::kFramesVariable));
    environment.insert(QStringLiteral("HOME"), home);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--folders-as"), QString::number(lone)});
    QVERIFY(child.waitForFinished(30000));
    const QByteArray output = child.readAllStandardOutput();
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, output.constData());
    const QList<QByteArray> lines = output.trimmed().split('\n');
    QCOMPARE(lines.size(), 4);
    const QString frames = QFile::decodeName(lines.at(0));
    if (stray.isEmpty())
        QCOMPARE(frames, shared);
    else
        QVERIFY2(frames.startsWith(shared + QLatin1Char('-')), lines.at(0).constData());
    QCOMPARE(QFile::decodeName(lines.at(1)), home + QStringLiteral("/.cache/corvexa-runtime-") + QSysInfo::machineHostName());
    QCOMPARE(lines.at(2), QByteArray("round trip frames"));
    QCOMPARE(lines.at(3), QByteArray("round trip guard"));
    if (planted)
        QVERIFY2(planted->change().isEmpty(), qPrintable(planted->change()));
    if (stray == QLatin1String("link")) {
        QCOMPARE(QFile::symLinkTarget(shared), home + QStringLiteral("/own"));
        QCOMPARE(QDir(home + QStringLiteral("/own")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    }
}

// A file system without room: making an object fails with the reason and
// leaves nothing; one that fits has its space taken at once; once room is
// back, the large one is made and every page of it can be written.
void TestCNamedSharedMemory::fullFileSystemFailsCleanly()
{
    SHARED_MEMORY_ON_SMALL_DISK(objects, SharedMemoryPlace::Frames);
    SmallDisk &disk = objects.disk();

    constexpr qint64 kLarge = 1024 * 1024;
    constexpr qint64 kSmall = 16 * 1024;
    QVERIFY(disk.fill(64 * 1024));
    CNamedSharedMemory large(m_key);
    QVERIFY(!large.create(kLarge));
    QCOMPARE(large.error(), CNamedSharedMemory::SystemError);
    QVERIFY2(large.errorString().contains(QString::fromLocal8Bit(std::strerror(ENOSPC))), qPrintable(large.errorString()));
    QVERIFY(!large.isOpen());
    QVERIFY(!QFileInfo::exists(sharedObjectFile(m_key)));

    const qint64 freeBefore = disk.freeBytes();
    CNamedSharedMemory small(m_key + QStringLiteral("_small"));
    QVERIFY2(small.create(kSmall), qPrintable(small.errorString()));
    QVERIFY(disk.freeBytes() <= freeBefore - kSmall);
    std::memset(small.data(), 's', size_t(kSmall));

    disk.release();
    QVERIFY2(large.create(kLarge), qPrintable(large.errorString()));
    std::memset(large.data(), 'l', size_t(kLarge));
    QVERIFY(large.removeName());
    QVERIFY(small.removeName());
}

// An object that does not fit, asked for again and again, takes no page
// from another program meanwhile: one that rewrites a file page by page on
// the same file system is never left without one (SIGBUS).
void TestCNamedSharedMemory::reservingLeavesOthersTheirPages()
{
    FRESH_SHARED_MEMORY(fresh, 10 * 1024 * 1024);
    constexpr qint64 kLarge = 6 * 1024 * 1024;
    QVERIFY(fresh.sharedMemory().fill(4 * 1024 * 1024));
    const QString folder = SharedMemoryFolders::framesFolder();
    QCOMPARE(QFileInfo(folder).path(), QStringLiteral("/dev/shm"));

    std::atomic<bool> stop{false};
    std::atomic<int> attempts{0};
    QThread *asking = QThread::create([&] {
        CNamedSharedMemory large(m_key);
        while (!stop.load()) {
            if (large.create(kLarge))
                return;   // made after all: the check below fails
            ++attempts;
        }
    });
    asking->start();
    const int rewriter = rewriteSparseFile(QStringLiteral("/dev/shm"), 1);
    stop.store(true);
    asking->wait();
    delete asking;
    QCOMPARE(rewriter, 0);
    QVERIFY(attempts.load() > 0);
    QVERIFY(!QFileInfo::exists(sharedObjectFile(m_key)));
}

// A tmpfs mounted with size=0 has no limit, and reports no blocks at all,
// free or in all: an object is made there as anywhere, and all of it can be
// written.
void TestCNamedSharedMemory::fileSystemWithoutASizeLimit()
{
    FRESH_SHARED_MEMORY(fresh, 0);
    struct statvfs system = {};
    QVERIFY(::statvfs("/dev/shm", &system) == 0);
    QCOMPARE(quint64(system.f_blocks), quint64(0));
    QCOMPARE(QFileInfo(SharedMemoryFolders::framesFolder()).path(), QStringLiteral("/dev/shm"));

    constexpr qint64 kSize = 16 * 1024 * 1024;
    CNamedSharedMemory object(m_key);
    QVERIFY2(object.create(kSize), qPrintable(object.errorString()));
    std::memset(object.data(), 'n', size_t(kSize));
    CNamedSharedMemory reader(m_key);
    QVERIFY2(reader.open(), qPrintable(reader.errorString()));
    QCOMPARE(reader.data()[kSize - 1], uchar('n'));
    QVERIFY(object.removeName());
}

void TestCNamedSharedMemory::staleFramesFoldersGoAtAStart_data()
{
    QTest::addColumn<QString>("left");   // what stands at /dev/shm/corvexa-<uid>-<six letters or digits>
    QTest::addColumn<bool>("removed");
    QTest::newRow("the folder of a killed process, with its objects") << "killed" << true;
    QTest::newRow("the folder of a running process") << "running" << false;
    QTest::newRow("a folder of the user's found wide") << "wide" << false;
    QTest::newRow("another user's folder") << "others folder" << false;
    QTest::newRow("a link to a folder of the user's") << "link" << false;
    QTest::newRow("a killed process's folder holding another user's file") << "others file inside" << false;
    QTest::newRow("a folder of the guard's beside the user's") << "guard's" << false;
}

// A start removes the folders that processes which were killed made for
// their frames (what their decoders left in them, in the folders inside
// too), and nothing that a running process holds, that is not a private
// folder of the user's, or that is not the user's own.
void TestCNamedSharedMemory::staleFramesFoldersGoAtAStart()
{
    QFETCH(QString, left);
    QFETCH(bool, removed);
    if (left.startsWith(QLatin1String("others")))
        SKIP_UNLESS_OTHER_USER();
    FRESH_SHARED_MEMORY(fresh);
    // The user's folder found wide: every process makes a folder of its own.
    const QString shared = sharedFolderOf(geteuid());
    QVERIFY(QDir().mkdir(shared));
    QVERIFY(::chmod(QFile::encodeName(shared).constData(), 0777) == 0);

    FramesFolderChild child;
    QString folder = shared + QStringLiteral("-Stale1");
    std::unique_ptr<PlantedObject> planted;
    QTemporaryDir linked;
    QStringList kept;   // what stays in the folder
    if (left == QLatin1String("killed") || left == QLatin1String("running")) {
        QVERIFY(child.start(m_key, "wait"));
        folder = child.folder();
        if (left == QLatin1String("killed")) {
            child.kill();
            QVERIFY(child.waitForFinished(10000));
        }
        // An object under a later name, in the folder inside.
        QVERIFY(QDir().mkdir(folder + QStringLiteral("/corvexa-more-1")));
        QVERIFY(::chmod(QFile::encodeName(folder + QStringLiteral("/corvexa-more-1")).constData(), 0700) == 0);
        QVERIFY(plantOwnObject(folder + QStringLiteral("/corvexa-more-1/corvexa-object"), "left"));
    } else if (left == QLatin1String("others folder")) {
        planted = std::make_unique<PlantedObject>(folder, PlantedObject::OthersDirectory);
    } else if (left == QLatin1String("link")) {
        QVERIFY(linked.isValid());
        QVERIFY(plantOwnObject(linked.filePath(QStringLiteral("corvexa-object")), "left"));
        QVERIFY(QFile::link(linked.path(), folder));
    } else {
        if (left == QLatin1String("guard's"))
            folder = shared + QStringLiteral("-1");
        QVERIFY(QDir().mkdir(folder));
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), left == QLatin1String("wide") ? 0755 : 0700) == 0);
        QVERIFY(plantOwnObject(folder + QStringLiteral("/corvexa-object"), "left"));
        if (left == QLatin1String("others file inside")) {
            planted = std::make_unique<PlantedObject>(folder + QStringLiteral("/corvexa-others"), PlantedObject::OthersPrivateFile, "x");
            kept << QStringLiteral("corvexa-others");
        } else {
            kept << QStringLiteral("corvexa-object");
        }
    }
    if (planted)
        QVERIFY2(planted->isPlanted(), qPrintable(planted->errorString()));
    const QStringList before = QFileInfo(folder).isSymLink() ? QStringList() : QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);

    // The start.
    const QString chosen = SharedMemoryFolders::chooseFramesFolder();
    QVERIFY2(chosen.startsWith(shared + QLatin1Char('-')) && chosen != folder, qPrintable(chosen));

    if (removed) {
        QVERIFY2(!QFileInfo::exists(folder), qPrintable(folder));
    } else if (left == QLatin1String("link")) {
        QCOMPARE(QFile::symLinkTarget(folder), linked.path());
        QVERIFY(QFileInfo::exists(linked.filePath(QStringLiteral("corvexa-object"))));
    } else if (left == QLatin1String("running") || left == QLatin1String("others folder")) {
        QCOMPARE(QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), before);
    } else {
        QCOMPARE(QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), kept);
    }
    if (planted)
        QVERIFY2(planted->change().isEmpty(), qPrintable(planted->change()));
    QVERIFY(unguessableFolders().contains(chosen));

    // A running process's folder goes when it ends.
    if (left == QLatin1String("running")) {
        child.write("end\n");
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitCode(), 0);
        QVERIFY(!QFileInfo::exists(folder));
    }
}

// The child of anotherUsersFolders.
static int foldersAs(uid_t uid)
{
    if (::setgroups(0, nullptr) != 0 || ::setgid(uid) != 0 || ::setuid(uid) != 0) {
        std::perror("becoming the other user");
        return 2;
    }
    std::printf("%s\n", QFile::encodeName(SharedMemoryFolders::chooseFramesFolder()).constData());
    std::printf("%s\n", QFile::encodeName(SharedMemoryFolders::guardFolder()).constData());
    const QPair<SharedMemoryPlace, const char *> places[] = {{SharedMemoryPlace::Frames, "frames"},
                                                             {SharedMemoryPlace::Guard, "guard"}};
    for (const auto &place : places) {
        CNamedSharedMemory made(QStringLiteral("round trip"), place.first);
        CNamedSharedMemory opened(QStringLiteral("round trip"), place.first);
        bool worked = made.create(4096);
        if (worked) {
            made.data()[0] = 'm';
            worked = opened.open() && opened.data()[0] == 'm' && made.removeName();
        }
        std::printf("%s\n", worked ? qPrintable(QStringLiteral("round trip %1").arg(QLatin1String(place.second)))
                                   : qPrintable(made.errorString() + QLatin1Char(' ') + opened.errorString()));
    }
    return 0;
}

// The child of framesFolderIsChosenOnce and staleFramesFoldersGoAtAStart:
// leaves an object as a decoder that was killed would, and ends as how says.
static int chooseFramesFolder(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    std::printf("%s\n", QFile::encodeName(SharedMemoryFolders::chooseFramesFolder()).constData());
    CNamedSharedMemory left(QString::fromLocal8Bit(argv[2]));
    std::printf("%s\n", left.create(64) ? "left an object" : qPrintable(left.errorString()));
    std::fflush(stdout);
    const QByteArray how(argv[3]);
    if (how == "end-now")
        ProgramExit::endNow(0);
    if (how == "wait") {
        char line[64];
        if (!std::fgets(line, sizeof line, stdin))
            return 1;
    }
    return 0;
}

void TestCNamedSharedMemory::lockSeenReadingOnly_data()
{
    QTest::addColumn<bool>("held");
    QTest::addColumn<bool>("strayAtItsName");   // a directory under the key's first name
    QTest::newRow("held") << true << false;
    QTest::newRow("held, under the key's second name") << true << true;
    QTest::newRow("its holder gone") << false << false;
}

// A byte lock that a holder has on an object is seen by a look that may not
// write (the object's folder read-only where the look is made, as for a
// start that sees the home read-only), under whichever of the key's names
// the object stands; an object that nobody holds any more shows no holder.
// The look takes nothing and leaves the object closed.
void TestCNamedSharedMemory::lockSeenReadingOnly()
{
    QFETCH(bool, held);
    QFETCH(bool, strayAtItsName);
    SmallDisk disk;
    MOUNT_OR_SKIP(disk);
    const QString folder = QDir::cleanPath(disk.path());
    QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0700) == 0);
    std::unique_ptr<PlantedObject> stray;
    if (strayAtItsName) {
        stray = std::make_unique<PlantedObject>(sharedObjectFileIn(folder, m_key, 0), PlantedObject::Directory);
        QVERIFY2(stray->isPlanted(), qPrintable(stray->errorString()));
    }
    CNamedSharedMemory holder(m_key, SharedMemoryPlace::Guard);
    holder.setFolder(folder);
    QVERIFY2(holder.openOrCreate(), qPrintable(holder.errorString()));
    QVERIFY(holder.tryLockByte(0, true));
    QCOMPARE(holder.filePath(), sharedObjectFileIn(folder, m_key, strayAtItsName ? 1 : 0));
    if (!held)
        holder.close();

    ReadOnlyView view(folder);
    QVERIFY(view.isReadOnly());
    CNamedSharedMemory look(m_key, SharedMemoryPlace::Guard);
    look.setFolder(folder);
    QVERIFY(!look.openOrCreate());   // nothing can be written there
    QCOMPARE(look.isHeldUnderAnyName(0), held);
    QVERIFY(!look.isOpen());
    if (held) {
        // Taken by nobody: the holder still has its lock alone.
        QVERIFY(holder.tryLockByte(0, true));
        QVERIFY(!holder.isByteLockedByOther(0));
    }
}

int main(int argc, char *argv[])
{
    if (argc == 3 && qstrcmp(argv[1], "--folders-as") == 0)
        return foldersAs(uid_t(QByteArray(argv[2]).toUInt()));
    if (argc == 4 && qstrcmp(argv[1], "--choose-frames-folder") == 0)
        return chooseFramesFolder(argc, argv);
    QCoreApplication app(argc, argv);
    TestCNamedSharedMemory test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_cnamedsharedmemory.moc"
