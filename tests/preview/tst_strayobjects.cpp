// What another local user or a stray program could leave under the names of
// the program's shared-memory objects (the sequence block "getSeq", the
// instance lock "Quorvane0", a stream's frame segment), both in /dev/shm,
// where every user may write and where the names used to stand, and where
// they stand now: a directory, a link to /dev/zero or to a file of the
// user's own, a FIFO, a file of another user (mode 0666 or 0600) that holds
// a frame segment ready to show a picture of its own, an empty file of
// another user; and files of another user under every name of the three
// keys in every folder the program may use (the guard's folder, the runtime
// folder, the user's folder in /dev/shm, also where that one was found
// wide). With each of them planted before anything starts: the program
// starts, a second start is refused with its message, a tile shows the
// decoder's picture and never the planted one, nothing planted is removed,
// changed or followed, and truncating a planted file from another process
// meanwhile ends nothing. Every row has fresh shared-memory folders of its
// own.

#include "freshsharedmemory.h"
#include "helper_decoders.h"
#include "helperprocess.h"
#include "plantedobject.h"
#include "programfolder.h"
#include "programinstance.h"
#include "rtspserverprocess.h"
#include "scopedvariable.h"
#include "sharedobjectfile.h"

#include "app/cinstanceguard.h"
#include "app/configkeys.h"
#include "app/globals.h"
#include "preview/playcontroller.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QtTest>

#include <memory>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

Q_DECLARE_METATYPE(PlantedObject::Kind)

namespace {

constexpr int kFrameWaitMs = 20000;
constexpr int kStartWaitMs = 60000;
// The picture of the planted segment: one colour the test stream never shows.
const QRgb kPlantedColour = qRgb(13, 117, 71);

QImage labelImage(const QLabel &label)
{
    return label.pixmap(Qt::ReturnByValue).toImage().convertToFormat(QImage::Format_RGB888);
}

} // namespace

class TestStrayObjects : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void strayObjectsStopNothing_data();
    void strayObjectsStopNothing();

private:

    ProgramFolder m_folder;
    RtspServerProcess m_server;
    QImage m_reference;
    QByteArray m_plantedSegment;
};

void TestStrayObjects::initTestCase()
{
    QVERIFY(m_folder.isValid());
    m_folder.writeConfig(ConfigKey::NetIp, QStringLiteral("127.0.0.1"));
    const QString built = qEnvironmentVariable("CORVEXA_BUILD_DIR");
    QVERIFY(QFile::copy(built + QStringLiteral("/corvexa"), m_folder.filePath(QStringLiteral("corvexa"))));
    QVERIFY(QFile::link(builtDecoder(), m_folder.filePath(QStringLiteral("Kestrun"))));
    g_strAppDir = m_folder.path();
    QVERIFY2(m_server.start(QSize(320, 180)), qPrintable(m_server.errorText()));
    m_reference = grabReferenceFrame(m_server.url(1), m_folder.filePath(QStringLiteral("ref.png")));
    QCOMPARE(m_reference.size(), QSize(320, 180));

    // A segment as a decoder leaves it, ready and showing a 64 × 64 picture
    // of the planted colour: its bytes are what the planted files hold.
    const QString scratch = QStringLiteral("stray-objects-template");
    ForgedSegment ready(scratch);
    QVERIFY(ready.create(int(FrameLayout::segmentBytes(64, 64))));
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            ready.writePixel(x, y, int(FrameLayout::frameStride(64)), kPlantedColour);
    ready.writeHeader(64, 64);
    QFile segment(sharedObjectFile(scratch));
    QVERIFY(segment.open(QIODevice::ReadOnly));
    m_plantedSegment = segment.readAll();
    QVERIFY(m_plantedSegment.size() > FrameLayout::segmentBytes(64, 64));
}

void TestStrayObjects::cleanupTestCase()
{
    m_server.stop();
    g_strAppDir.clear();
}

void TestStrayObjects::strayObjectsStopNothing_data()
{
    QTest::addColumn<PlantedObject::Kind>("kind");
    QTest::addColumn<QString>("where");   // under which names the objects are planted
    QTest::newRow("a directory") << PlantedObject::Directory << "first names";
    QTest::newRow("a link to /dev/zero") << PlantedObject::LinkToDevZero << "first names";
    QTest::newRow("a link to a file of the user's") << PlantedObject::LinkToOwnFile << "first names";
    QTest::newRow("a FIFO") << PlantedObject::Fifo << "first names";
    QTest::newRow("another user's ready segment, mode 0666") << PlantedObject::OthersOpenFile << "first names";
    QTest::newRow("another user's ready segment, mode 0600") << PlantedObject::OthersPrivateFile << "first names";
    QTest::newRow("another user's empty file") << PlantedObject::OthersEmptyFile << "first names";
    QTest::newRow("another user's segments under every name in every folder")
        << PlantedObject::OthersPrivateFile << "every name";
    QTest::newRow("another user's segments under every name, the folder in /dev/shm found wide")
        << PlantedObject::OthersOpenFile << "every name, wide";
}

void TestStrayObjects::strayObjectsStopNothing()
{
    QFETCH(PlantedObject::Kind, kind);
    QFETCH(QString, where);
    if (PlantedObject::needsOtherUser(kind))
        SKIP_UNLESS_OTHER_USER();
    FRESH_SHARED_MEMORY(fresh);
    const QString stream = m_server.url(1);
    const QStringList keys{QStringLiteral("getSeq"), QStringLiteral("Quorvane0"), stream};
    QStringList names;   // where the objects are planted
    QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    std::unique_ptr<ScopedVariable> runtimeVariable;
    if (where == QLatin1String("first names")) {
        for (const QString &key : keys)
            names << formerSharedObjectFile(key) << guardObjectFile(key) << sharedObjectFile(key);
    } else {
        // Every folder the program may use, with the user's folder in /dev/shm
        // private (the runtime folder is used then) or found wide (neither is).
        const QString shared = QStringLiteral("/dev/shm/corvexa-%1").arg(geteuid());
        QVERIFY(QDir().mkdir(shared));
        const bool wide = where.endsWith(QLatin1String("wide"));
        QVERIFY(::chmod(QFile::encodeName(shared).constData(), wide ? 0777 : 0700) == 0);
        QStringList folders{SharedMemoryFolders::guardFolder(), shared};
        if (!wide) {
            runtimeVariable = std::make_unique<ScopedVariable>("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
            folders << runtime.path();
        }
        for (const QString &folder : folders)
            for (const QString &key : keys)
                for (int name = 0; name < CNamedSharedMemory::kSlots; ++name)
                    names << sharedObjectFileIn(folder, key, name);
    }
    std::vector<std::unique_ptr<PlantedObject>> planted;
    for (const QString &name : qAsConst(names)) {
        planted.push_back(std::make_unique<PlantedObject>(name, kind, m_plantedSegment));
        QVERIFY2(planted.back()->isPlanted(), qPrintable(name + QLatin1String(": ") + planted.back()->errorString()));
    }

    // The program starts; a second start is refused and says why.
    const QString runtimeFolder = runtimeVariable ? runtime.path() : QString();
    const QString program = m_folder.filePath(QStringLiteral("corvexa"));
    QVERIFY(QDir(m_folder.projectFolder()).removeRecursively());
    QVERIFY(QDir(ProgramInstance::passMark(m_folder.path())).removeRecursively());
    ProgramInstance first;
    QVERIFY(first.start(program, m_folder.path(), runtimeFolder));
    QVERIFY2(first.waitPastTheGuard(m_folder.projectFolder()), first.told().constData());
    QVERIFY(ProgramInstance::takeAwayPassMark(m_folder.path()));
    ProgramInstance second;
    QVERIFY(second.start(program, m_folder.path(), runtimeFolder));
    QVERIFY2(second.waitRefused(), second.told().constData());
    QVERIFY(!QFileInfo::exists(ProgramInstance::passMark(m_folder.path())));

    // The tile shows the stream, never the planted picture.
    QLabel label;
    label.resize(160, 90);
    PlayController controller;
    controller.setTargetLabels({&label});
    int plantedShown = 0;
    QSignalSpy shown(&controller, &PlayController::si_StopLoadVideo);
    connect(&controller, &PlayController::si_StopLoadVideo, this, [&] {
        if (labelImage(label).pixel(80, 45) == kPlantedColour)
            ++plantedShown;
    });
    controller.play(stream);
    QTRY_VERIFY_WITH_TIMEOUT(!shown.isEmpty(), kFrameWaitMs);
    const QImage picture = labelImage(label);
    // The first bar (light grey) and the last (blue) of the test stream.
    QVERIFY(colourDistance(picture.pixel(10, 25), m_reference.pixel(20, 50)) <= 40);
    QVERIFY(colourDistance(picture.pixel(150, 25), m_reference.pixel(300, 50)) <= 40);

    for (const auto &object : planted)
        QVERIFY2(object->change().isEmpty(), qPrintable(object->change()));

    // Another process truncates the planted files: the program and the tile go on.
    for (const auto &object : planted) {
        if (object->isFile())
            QCOMPARE(HelperProcess::execute(QStringLiteral("truncate"), {QStringLiteral("-s"), QStringLiteral("0"), object->path()}), 0);
    }
    const int before = shown.count();
    QTRY_VERIFY_WITH_TIMEOUT(shown.count() > before + 10, kFrameWaitMs);
    QCOMPARE(first.state(), QProcess::Running);
    QCOMPARE(second.state(), QProcess::Running);
    QCOMPARE(plantedShown, 0);

    controller.stop();
    for (QProcess *started : {static_cast<QProcess *>(&second), static_cast<QProcess *>(&first)}) {
        started->kill();
        QVERIFY(started->waitForFinished(10000));
    }
    for (const auto &object : planted) {
        if (!object->isFile())
            QVERIFY2(object->change().isEmpty(), qPrintable(object->change()));
        QVERIFY(QFileInfo(object->path()).isSymLink() || QFileInfo::exists(object->path()));
    }
    // What the killed programs left beside the planted objects goes, as a
    // first start after them would take it over.
    CInstanceGuard sweep;
    QVERIFY(sweep.runSequenceGuard());
    QVERIFY(sweep.takeInstanceLock());
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TestStrayObjects test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_strayobjects.moc"
