// The program's whole-file writes on a small disk filled to the last byte:
// the splice-plan instruction export, the project export, the readable help
// copy and the center-control project copy each answer that they failed and
// leave the previous file byte for byte (or no file, where there was none),
// with no temporary file behind; with the space back the next write puts
// everything in place. The readable help copy replaces a symbolic link of its
// name and writes nothing where the link leads.

#include "app/projectfile.h"
#include "mainwindow/helpdocument.h"
#include "programmable/centercontrolfiles.h"
#include "wall/jointplanwindows.h"

#include "filecontent.h"
#include "smalldisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using namespace FileContent;

namespace {

// One write of the program into folder (on the disk, "/" at the end), its
// sources in sources; true when it says it succeeded.
using Write = std::function<bool(const QString &folder, const QString &sources)>;

QByteArray rotatedLeft(QByteArray bytes)
{
    for (char &c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        c = char(((b << 1) | (b >> 7)) & 0xFF);
    }
    return bytes;
}

const QByteArray kProject = pattern(600 * 1024 + 13, 'q');
const QByteArray kHelp = pattern(40 * 1024 + 1, 'h');
const QByteArray kPlanLines = "<#VIR1,2,2>\r\n<#OPEN1,1,3,1,0,0,3840,2160>\r\n";

} // namespace

Q_DECLARE_METATYPE(Write)

class TestWholeFileWrites : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fullDisk_data();
    void fullDisk();
    void helpCopyReplacesSymbolicLink_data();
    void helpCopyReplacesSymbolicLink();

private:
    SmallDisk m_disk;
    QString m_noDisk;
};

void TestWholeFileWrites::initTestCase()
{
    if (!m_disk.mount(&m_noDisk))
        qInfo("full-disk cases skipped: %s", qPrintable(m_noDisk));
}

void TestWholeFileWrites::fullDisk_data()
{
    QTest::addColumn<QString>("name");          // the file written, in the disk's folder
    QTest::addColumn<QByteArray>("previous");   // null: no file before
    QTest::addColumn<Write>("write");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("splice-plan instruction export")
        << "JointPlanOrder.txt" << QByteArray("<#VIR1,1,1>\r\n")
        << Write([](const QString &folder, const QString &) {
               return JointPlanWindows::appendToFile(folder + "JointPlanOrder.txt", kPlanLines);
           })
        << QByteArray("<#VIR1,1,1>\r\n" + kPlanLines);
    QTest::newRow("project export over an earlier export")
        << "backup.QXW" << pattern(70 * 1024, 'b')
        << Write([](const QString &folder, const QString &sources) {
               return ProjectFile::copyFile(sources + "qxw0.QXW", folder + "backup.QXW", true);
           })
        << kProject;
    QTest::newRow("readable help copy")
        << "Corvexa Help Document.pdf" << QByteArray()
        << Write([](const QString &folder, const QString &) {
               return HelpDocument::restore(folder) == HelpDocument::Restore::Ready;
           })
        << kHelp;
    QTest::newRow("center-control project copy")
        << "touchctrl.db" << QByteArray("earlier copy")
        << Write([](const QString &folder, const QString &sources) {
               return copyFileToPath(sources + "Hall.KRB", folder + "touchctrl.db", true);
           })
        << kProject;
}

void TestWholeFileWrites::fullDisk()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, previous);
    QFETCH(Write, write);
    QFETCH(QByteArray, expected);
    if (!m_noDisk.isEmpty())
        QSKIP(qPrintable(m_noDisk));
    const QString folder = m_disk.path() + QStringLiteral("work/");
    QVERIFY(QDir().mkpath(folder));
    const auto cleanUp = qScopeGuard([this, folder] {
        m_disk.release();
        QDir(folder).removeRecursively();
    });
    QTemporaryDir sourceDir;
    const QString sources = sourceDir.path() + QLatin1Char('/');
    QVERIFY(put(sources + QStringLiteral("qxw0.QXW"), kProject));
    QVERIFY(put(sources + QStringLiteral("Hall.KRB"), kProject));
    QVERIFY(put(folder + HelpDocument::kStoredName, rotatedLeft(kHelp)));
    if (!previous.isNull())
        QVERIFY(put(folder + name, previous));
    const QStringList before = namesIn(folder);

    QVERIFY(m_disk.fill());
    QVERIFY(!write(folder, sources));
    QCOMPARE(bytesOf(folder + name), previous.isNull() ? QByteArray("<missing>") : previous);
    QCOMPARE(namesIn(folder), before);

    m_disk.release();
    QVERIFY(write(folder, sources));
    QVERIFY(bytesOf(folder + name) == expected);
}

void TestWholeFileWrites::helpCopyReplacesSymbolicLink_data()
{
    QTest::addColumn<bool>("leadsToAFile");
    QTest::newRow("link to someone else's file") << true;
    QTest::newRow("link to a name not there yet") << false;
}

void TestWholeFileWrites::helpCopyReplacesSymbolicLink()
{
    QFETCH(bool, leadsToAFile);
    QTemporaryDir program;
    QTemporaryDir elsewhere;
    const QString folder = program.path() + QLatin1Char('/');
    const QString theirs = elsewhere.filePath(QStringLiteral("notes.txt"));
    if (leadsToAFile)
        QVERIFY(put(theirs, "theirs"));
    QVERIFY(put(folder + HelpDocument::kStoredName, rotatedLeft(kHelp)));
    const QString restored = folder + HelpDocument::kRestoredName;
    QVERIFY(QFile::link(theirs, restored));

    QCOMPARE(HelpDocument::restore(folder), HelpDocument::Restore::Ready);

    QVERIFY(!QFileInfo(restored).isSymLink());
    QVERIFY(bytesOf(restored) == kHelp);
    QCOMPARE(bytesOf(theirs), leadsToAFile ? QByteArray("theirs") : QByteArray("<missing>"));
    QCOMPARE(namesIn(elsewhere.path()), leadsToAFile ? QStringList{"notes.txt"} : QStringList());
    // Kept from then on.
    QCOMPARE(HelpDocument::restore(folder), HelpDocument::Restore::Ready);
    QVERIFY(bytesOf(restored) == kHelp);
}

QTEST_MAIN(TestWholeFileWrites)
#include "tst_wholefilewrites.moc"
