// Writing a file whole. On a small disk filled to the last byte every write
// fails and leaves the previous file byte for byte, with no temporary file
// behind, whatever the size of the new content (also content small enough to
// stay in the write buffer until the commit); with the space back the next
// write puts everything in place. A cancelled write changes nothing; a
// replaced file keeps its permissions; a symbolic link at the name is written
// through or replaced, as asked, and in the second case nothing is written
// where it leads.

#include "app/csafesavefile.h"

#include "filecontent.h"
#include "smalldisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace FileContent;

// Tests of CSafeSaveFile, which writes a file whole through open, write and then commit or cancel,
// or through its static copy and writeWhole helpers. The SmallDisk is mounted once in
// initTestCase; m_noDisk stays empty only when that worked. Both full-disk cases then fill the
// disk and expect a failing write that leaves only the previous bytes, the filler and the target
// name. They then release the disk and expect a passing write. cleanup releases and empties the
// disk after each case, and the remaining cases use temporary folders of their own.
class TestSafeSaveFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void fullDiskKeepsPreviousFile_data();
    void fullDiskKeepsPreviousFile();
    void fullDiskCopyKeepsPreviousFile();
    void cancelledWriteChangesNothing();
    void replacedFileKeepsPermissions_data();
    void replacedFileKeepsPermissions();
    void symbolicLinkAtTheName_data();
    void symbolicLinkAtTheName();
    void missingFolderFails_data();
    void missingFolderFails();

private:
    SmallDisk m_disk;
    // Holds the reason the mount failed; the full-disk cases skip with this text unless it is
    // empty.
    QString m_noDisk;
};

Q_DECLARE_METATYPE(CSafeSaveFile::Links)

void TestSafeSaveFile::initTestCase()
{
    // A failed mount only turns the full-disk cases into skips; the other cases still run.
    if (!m_disk.mount(&m_noDisk))
        qInfo("full-disk cases skipped: %s", qPrintable(m_noDisk));
}

void TestSafeSaveFile::cleanup()
{
    // Only with a mounted disk: the filler is released and every remaining name is removed, so the
    // next case starts on an empty disk.
    if (m_noDisk.isEmpty()) {
        m_disk.release();
        for (const QString &name : namesIn(m_disk.path()))
            QFile::remove(m_disk.path() + name);
    }
}

void TestSafeSaveFile::fullDiskKeepsPreviousFile_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("inPieces");
    // Below the write buffer nothing reaches the file before the commit.
    QTest::newRow("100 bytes") << 100 << false;
    // 16 * 1024 - 1 = 16383 bytes, the largest content that fits the buffer whole, so the full
    // disk can show up only at commit.
    QTest::newRow("just under the 16 KiB write buffer") << 16 * 1024 - 1 << false;
    QTest::newRow("20 KiB") << 20 * 1024 << false;
    // 3145728 bytes go as 3146 writes (the last of 728 bytes), so a write can fail part way and
    // the loop stops at the first refused piece.
    QTest::newRow("3 MiB in pieces of 1000") << 3 * 1024 * 1024 << true;
}

void TestSafeSaveFile::fullDiskKeepsPreviousFile()
{
    QFETCH(int, size);
    QFETCH(bool, inPieces);
    if (!m_noDisk.isEmpty())
        QSKIP(qPrintable(m_noDisk));
    const QString path = m_disk.path() + QStringLiteral("list.xcel");
    const QByteArray previous = pattern(5000, 'p');
    QVERIFY(put(path, previous));
    const QByteArray next = pattern(size, 'n');
    const auto write = [&] {
        CSafeSaveFile file(path);
        if (!file.open())
            return false;
        // The step is 1000 in pieces, else the whole size, so the loop runs once; mid clips the
        // last piece.
        for (int at = 0; at < next.size(); at += inPieces ? 1000 : next.size()) {
            if (!file.write(next.mid(at, inPieces ? 1000 : next.size())))
                break;
        }
        // commit still runs after a refused write, and its result is what the case checks.
        return file.commit();
    };

    QVERIFY(m_disk.fill());
    // With zero bytes free, even the 100-byte row cannot be stored.
    QCOMPARE(m_disk.freeBytes(), qint64(0));
    QVERIFY(!write());
    QCOMPARE(bytesOf(path), previous);
    // Only the filler and the old file remain, so the failed write left no temporary file.
    QCOMPARE(namesIn(m_disk.path()), (QStringList{".filler", "list.xcel"}));

    m_disk.release();
    QVERIFY(write());
    QCOMPARE(bytesOf(path).size(), next.size());
    QVERIFY(bytesOf(path) == next);
    QCOMPARE(namesIn(m_disk.path()), QStringList{"list.xcel"});
}

void TestSafeSaveFile::fullDiskCopyKeepsPreviousFile()
{
    if (!m_noDisk.isEmpty())
        QSKIP(qPrintable(m_noDisk));
    QTemporaryDir elsewhere;
    QVERIFY(elsewhere.isValid());
    const QString source = elsewhere.filePath(QStringLiteral("project.QXW"));
    // 2097152 + 7 = 2097159 bytes. The fill below leaves room for 2097159 - 65536 = 2031623 of
    // them.
    const QByteArray content = pattern(2 * 1024 * 1024 + 7, 's');
    QVERIFY(put(source, content));
    const QString target = m_disk.path() + QStringLiteral("export.QXW");
    const QByteArray previous = pattern(3000, 'e');
    QVERIFY(put(target, previous));

    // Room for all but the last piece of the copy.
    QVERIFY(m_disk.fill(content.size() - 64 * 1024));
    QString why;
    // The copy must fail and say why, and the previous export must keep its 3000 bytes.
    QVERIFY(!CSafeSaveFile::copy(source, target, &why));
    QVERIFY(!why.isEmpty());
    QCOMPARE(bytesOf(target), previous);
    QCOMPARE(namesIn(m_disk.path()), (QStringList{".filler", "export.QXW"}));

    m_disk.release();
    // With the space back, the copy must pass; otherwise the reason is printed.
    QVERIFY2(CSafeSaveFile::copy(source, target, &why), qPrintable(why));
    QVERIFY(bytesOf(target) == content);
}

void TestSafeSaveFile::cancelledWriteChangesNothing()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.txt"));
    QVERIFY(put(path, "before"));
    CSafeSaveFile file(path);
    QVERIFY(file.open());
    QVERIFY(file.write("after"));
    // After cancel, both write and commit are refused, and the folder keeps only the untouched
    // file.
    file.cancel();
    QVERIFY(!file.write("more"));
    QVERIFY(!file.commit());
    QCOMPARE(bytesOf(path), QByteArray("before"));
    QCOMPARE(namesIn(dir.path()), QStringList{"a.txt"});
}

void TestSafeSaveFile::replacedFileKeepsPermissions_data()
{
    QTest::addColumn<CSafeSaveFile::Links>("links");
    QTest::newRow("written through links") << CSafeSaveFile::Links::WriteThrough;
    QTest::newRow("links replaced") << CSafeSaveFile::Links::Replace;
}

void TestSafeSaveFile::replacedFileKeepsPermissions()
{
    QFETCH(CSafeSaveFile::Links, links);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("camera.key"));
    QVERIFY(put(path, "old"));
    const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
    QVERIFY(QFile::setPermissions(path, ownerOnly));

    QVERIFY(CSafeSaveFile::writeWhole(path, "new", links));

    QCOMPARE(bytesOf(path), QByteArray("new"));
    // The User bits report what the running user may do rather than the file's mode, so they are
    // masked before the mode is compared with owner read and write.
    QCOMPARE(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser), ownerOnly);
}

void TestSafeSaveFile::symbolicLinkAtTheName_data()
{
    QTest::addColumn<CSafeSaveFile::Links>("links");
    QTest::addColumn<bool>("targetExists");
    QTest::newRow("written through, to an existing file") << CSafeSaveFile::Links::WriteThrough << true;
    QTest::newRow("replaced, leading to an existing file") << CSafeSaveFile::Links::Replace << true;
    QTest::newRow("replaced, leading nowhere yet") << CSafeSaveFile::Links::Replace << false;
}

void TestSafeSaveFile::symbolicLinkAtTheName()
{
    QFETCH(CSafeSaveFile::Links, links);
    QFETCH(bool, targetExists);
    QTemporaryDir dir;
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath(QStringLiteral("someone-elses.txt"));
    if (targetExists)
        QVERIFY(put(target, "theirs"));
    const QString name = dir.filePath(QStringLiteral("Help.pdf"));
    // With targetExists false, the link leads to a file that does not exist yet.
    QVERIFY(QFile::link(target, name));

    QVERIFY(CSafeSaveFile::writeWhole(name, "ours", links));

    QCOMPARE(bytesOf(name), QByteArray("ours"));
    if (links == CSafeSaveFile::Links::WriteThrough) {
        QVERIFY(QFileInfo(name).isSymLink());
        QCOMPARE(bytesOf(target), QByteArray("ours"));
    } else {
        QVERIFY(!QFileInfo(name).isSymLink());
        // The test expects bytesOf to give "<missing>" for an absent file, so with Replace nothing
        // may appear where the link led.
        QCOMPARE(bytesOf(target), targetExists ? QByteArray("theirs") : QByteArray("<missing>"));
    }
    // Only the name itself is in dir, so no temporary file is left beside it.
    QCOMPARE(namesIn(dir.path()), QStringList{"Help.pdf"});
}

void TestSafeSaveFile::missingFolderFails_data()
{
    // Reuses the two Links rows, so both modes must fail the same way.
    replacedFileKeepsPermissions_data();
}

void TestSafeSaveFile::missingFolderFails()
{
    QFETCH(CSafeSaveFile::Links, links);
    QTemporaryDir dir;
    QString why;
    // A path under a folder that does not exist must fail and fill in a reason.
    QVERIFY(!CSafeSaveFile::writeWhole(dir.filePath(QStringLiteral("no/such.txt")), "x", links, &why));
    QVERIFY(!why.isEmpty());
    QVERIFY(!CSafeSaveFile::writeWhole(QString(), "x", links));
    // Neither call creates anything in dir, not even the missing folder.
    QCOMPARE(namesIn(dir.path()), QStringList());
}

QTEST_MAIN(TestSafeSaveFile)
#include "tst_safesavefile.moc"
