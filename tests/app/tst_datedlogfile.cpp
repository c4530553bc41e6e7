// The program log and the splice-command log: which file an entry lands in
// and the exact bytes it adds. Each test works in its own working directory
// and drives the time through an injected clock.

#include "app/cdatedlogfile.h"
#include "app/writelog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Times are parsed without a zone offset, so the result is in local time. File names and entry
// stamps are then expected to show the same wall-clock digits.
QDateTime at(const QString &isoTime)
{
    return QDateTime::fromString(isoTime, Qt::ISODate);
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    // Returns an empty array when the file is missing or cannot be opened, so a comparison against
    // expected bytes fails instead of reading nothing silently.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Maps each regular file in the working directory to its size; comparing the maps taken before and
// after a write shows which file grew and by how much. QDir::Files leaves directories out, so the
// directory made in fileThatCannotBeOpenedLosesTheEntry is never counted.
QMap<QString, qint64> fileSizes()
{
    QMap<QString, qint64> sizes;
    const QFileInfoList files = QDir::current().entryInfoList(QDir::Files);
    for (const QFileInfo &info : files)
        sizes.insert(info.fileName(), info.size());
    return sizes;
}

} // namespace

class TestDatedLogFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void entryLandsInFile_data();
    void entryLandsInFile();
    void entryBytes_data();
    void entryBytes();
    void fileThatCannotBeOpenedLosesTheEntry();
    void writeLogUsesTheProgramLogFamily();

private:
    // The directory is held through unique_ptr so that cleanup decides when it is deleted, which
    // removes every log the test wrote.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_previousDir;
};

// A fresh temporary directory becomes the working directory before each test. The log files are
// found by relative names there, and each test must start with no log files at all.
void TestDatedLogFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_previousDir = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir->path()));
}

void TestDatedLogFile::cleanup()
{
    // The previous directory is restored before the temporary one is deleted, so the process is
    // never left in a removed directory.
    QDir::setCurrent(m_previousDir);
    m_dir.reset();
}

void TestDatedLogFile::entryLandsInFile_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QStringList>("existingFiles");   // "name=size" made before the first entry
    QTest::addColumn<int>("textSize");
    QTest::addColumn<QStringList>("entryTimes");      // one entry per time, in order
    QTest::addColumn<QStringList>("expectedFiles");   // the file each entry lands in

    const QString noon = QStringLiteral("2024-05-01T12:00:00");
    QTest::newRow("no file yet: counter 0")
        << QString() << QStringList() << 10 << QStringList{noon, noon}
        << QStringList{"2024-05-01_0.log", "2024-05-01_0.log"};
    // The existing _0 file holds 500000 bytes, which is above 409600, so the first entry moves on
    // to _1. The second entry finds _1 at only 33 bytes (2 + 19 + 2 + 10) and stays there.
    QTest::newRow("first entry of the day passes a 500000-byte file of an earlier run")
        << QString() << QStringList{"2024-05-01_0.log=500000"} << 10 << QStringList{noon, noon}
        << QStringList{"2024-05-01_1.log", "2024-05-01_1.log"};
    QTest::newRow("every file above the limit is passed")
        << QString() << QStringList{"2024-05-01_0.log=500000", "2024-05-01_1.log=409601"} << 10
        << QStringList{noon} << QStringList{"2024-05-01_2.log"};
    // 409600 bytes is not above the limit, so the first entry is appended to _0, making it 409723
    // bytes (409600 + 2 + 19 + 2 + 100). The second entry then finds _0 over the limit and moves
    // to _1.
    QTest::newRow("a file of exactly 409600 bytes takes one more entry")
        << QString() << QStringList{"2024-05-01_0.log=409600"} << 100 << QStringList{noon, noon}
        << QStringList{"2024-05-01_0.log", "2024-05-01_1.log"};
    // Both files of the first day are full, so the first entry goes to _2. The counter of 2
    // carries over to the new date, so the next entry goes to 2024-05-02_2.log although no file of
    // that date exists.
    QTest::newRow("a run that passes midnight keeps its counter")
        << QString() << QStringList{"2024-05-01_0.log=500000", "2024-05-01_1.log=500000"} << 10
        << QStringList{"2024-05-01T23:59:59", "2024-05-02T00:00:01"}
        << QStringList{"2024-05-01_2.log", "2024-05-02_2.log"};
    // No 2024-05-02_0 file exists, yet the counter stays at 1 after the date changes.
    QTest::newRow("the counter never goes back")
        << QString() << QStringList{"2024-05-01_0.log=500000"} << 10
        << QStringList{"2024-05-01T23:59:59", "2024-05-02T00:00:01"}
        << QStringList{"2024-05-01_1.log", "2024-05-02_1.log"};
    QTest::newRow("splice log family")
        << QStringLiteral("_Joint") << QStringList{"2024-05-01_0_Joint.log=500000"} << 10 << QStringList{noon}
        << QStringList{"2024-05-01_1_Joint.log"};
    // Only files carrying the family's own suffix are measured, so the plain family starts at _0
    // beside a full _Joint file.
    QTest::newRow("a full file of the other family does not count")
        << QString() << QStringList{"2024-05-01_0_Joint.log=500000"} << 10 << QStringList{noon}
        << QStringList{"2024-05-01_0.log"};
}

void TestDatedLogFile::entryLandsInFile()
{
    QFETCH(QString, suffix);
    QFETCH(QStringList, existingFiles);
    QFETCH(int, textSize);
    QFETCH(QStringList, entryTimes);
    QFETCH(QStringList, expectedFiles);

    // Each "name=size" entry is split at '=' and the file is filled with that many 'x' bytes. The
    // QFile closes at the end of each pass, so the size is on disk before the log is made.
    for (const QString &entry : existingFiles) {
        const QStringList parts = entry.split(QLatin1Char('='));
        QFile file(parts.at(0));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(parts.at(1).toInt(), 'x'));
    }
    const QByteArray text(textSize, 'A');
    // The log is constructed after the files exist, matching a run that starts with earlier logs
    // already on disk.
    CDatedLogFile log(suffix);
    for (int i = 0; i < entryTimes.size(); ++i) {
        const QDateTime time = at(entryTimes.at(i));
        // A clock returning a fixed time is set before each entry, so the date part of the file
        // name and the stamp are chosen per entry.
        log.setClock([time] { return time; });
        const QMap<QString, qint64> before = fileSizes();
        log.write(text.constData());
        const QMap<QString, qint64> after = fileSizes();
        QStringList grown;
        // A file counts as grown when its size changed or it did not exist before (read as -1).
        // Exactly one file must grow per entry.
        for (auto it = after.cbegin(); it != after.cend(); ++it) {
            if (before.value(it.key(), -1) != it.value())
                grown << it.key();
        }
        QCOMPARE(grown, QStringList{expectedFiles.at(i)});
        // "\r\n", 19 characters of date and time, " :" and the text.
        QCOMPARE(after.value(grown.first()) - before.value(grown.first()), qint64(2 + 19 + 2 + textSize));
    }
}

void TestDatedLogFile::entryBytes_data()
{
    QTest::addColumn<QByteArray>("text");   // null: a null pointer is passed
    QTest::addColumn<QByteArray>("expectedEntry");

    QTest::newRow("device reply") << QByteArray("<ZLK-16X16 OK>") << QByteArray("\r\n2024-05-01 09:05:07 :<ZLK-16X16 OK>");
    // The text is read as a C string, so everything from the first NUL on is dropped.
    QTest::newRow("cut at the first NUL") << QByteArray("AB\0CD", 5) << QByteArray("\r\n2024-05-01 09:05:07 :AB");
    // No conversion is applied, so high bytes reach the file unchanged.
    QTest::newRow("bytes above 127 kept as they are")
        << QByteArray("\xb0\xff\x80") << QByteArray("\r\n2024-05-01 09:05:07 :\xb0\xff\x80");
    QTest::newRow("line breaks of the text kept as they are")
        << QByteArray("a\nb\r\n") << QByteArray("\r\n2024-05-01 09:05:07 :a\nb\r\n");
    QTest::newRow("empty text") << QByteArray("") << QByteArray("\r\n2024-05-01 09:05:07 :");
    // A null pointer writes the same entry as an empty text: the line break, the stamp and the
    // separator, with nothing after them.
    QTest::newRow("null text") << QByteArray() << QByteArray("\r\n2024-05-01 09:05:07 :");
}

void TestDatedLogFile::entryBytes()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, expectedEntry);

    CDatedLogFile log;
    log.setClock([] { return at(QStringLiteral("2024-05-01T09:05:07")); });
    // Null rows pass nullptr rather than the data pointer of a null array, so the writer's
    // handling of a null pointer is what gets exercised.
    const char *raw = text.isNull() ? nullptr : text.constData();
    // Two entries: no line end after the text, the next entry's CR LF ends the line.
    log.write(raw);
    log.write(raw);
    QCOMPARE(fileBytes(QStringLiteral("2024-05-01_0.log")), expectedEntry + expectedEntry);
}

void TestDatedLogFile::fileThatCannotBeOpenedLosesTheEntry()
{
    // A directory with the log file's name makes opening that file fail.
    QVERIFY(QDir::current().mkdir(QStringLiteral("2024-05-01_0.log")));
    CDatedLogFile log;
    log.setClock([] { return at(QStringLiteral("2024-05-01T09:05:07")); });
    log.write("lost");
    // No regular file appears, so the failed entry is dropped.
    QVERIFY(fileSizes().isEmpty());
    // The next entry tries again.
    QVERIFY(QDir::current().rmdir(QStringLiteral("2024-05-01_0.log")));
    log.write("kept");
    // Only the kept entry is in the file, so the lost one was not held back and written on the
    // retry.
    QCOMPARE(fileBytes(QStringLiteral("2024-05-01_0.log")), QByteArray("\r\n2024-05-01 09:05:07 :kept"));
}

void TestDatedLogFile::writeLogUsesTheProgramLogFamily()
{
    // programLog() must be the very object returned for the empty suffix, and repeated lookups of
    // one suffix must return one object. Settings made through either route therefore apply to the
    // same log.
    QCOMPARE(&programLog(), &CDatedLogFile::family(QString()));
    QVERIFY(&CDatedLogFile::family(QStringLiteral("_Joint")) != &programLog());
    QCOMPARE(&CDatedLogFile::family(QStringLiteral("_Joint")), &CDatedLogFile::family(QStringLiteral("_Joint")));

    {
        QFile full(QStringLiteral("2024-05-01_0.log"));
        QVERIFY(full.open(QIODevice::WriteOnly));
        // The file is one byte above the limit, so the program log's first entry goes to _1. The
        // _Joint family has no file of its own and starts at _0.
        full.write(QByteArray(409601, 'x'));
    }
    const auto clock = [] { return at(QStringLiteral("2024-05-01T10:00:00")); };
    programLog().setClock(clock);
    CDatedLogFile::family(QStringLiteral("_Joint")).setClock(clock);

    // writeLog goes through programLog(), which is why this entry lands in the file without a
    // suffix.
    writeLog("<#CLOSE1,3>");
    CDatedLogFile::family(QStringLiteral("_Joint")).write("Net Send");
    // These families outlive the test, so their clocks are cleared before the comparisons; a
    // failing comparison then cannot leave them on a fixed time.
    programLog().setClock(nullptr);
    CDatedLogFile::family(QStringLiteral("_Joint")).setClock(nullptr);

    // Each family keeps its own counter.
    QCOMPARE(programLog().counter(), 1);
    QCOMPARE(CDatedLogFile::family(QStringLiteral("_Joint")).counter(), 0);
    QCOMPARE(fileBytes(QStringLiteral("2024-05-01_1.log")), QByteArray("\r\n2024-05-01 10:00:00 :<#CLOSE1,3>"));
    QCOMPARE(fileBytes(QStringLiteral("2024-05-01_0_Joint.log")), QByteArray("\r\n2024-05-01 10:00:00 :Net Send"));
}

QTEST_GUILESS_MAIN(TestDatedLogFile)
#include "tst_datedlogfile.moc"
