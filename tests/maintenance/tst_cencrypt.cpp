// Whole-file transforms: the rotations undo each other byte for byte (checked
// with cmp), the XOR copy undoes itself, a failed copy leaves the target as it
// was, and working-copy names depend on the file name and the configured key only.

#include "maintenance/cencrypt.h"
#include "helperprocess.h"

#include "app/configkeys.h"
#include "app/globals.h"

#include "programfolder.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

using FileCopy = bool (*)(const QString &, const QString &);

// Wraps xorFileCopy in the FileCopy signature with a fixed five-byte key whose bytes include 0x00
// and 0xff, so the table-driven tests can pass it around like the rotations.
bool xorWithTestKey(const QString &source, const QString &target)
{
    return xorFileCopy(source, QByteArrayLiteral("k3y\x00\xff"), target);
}

// The copies named in the case tables.
FileCopy copyNamed(const QString &name)
{
    // Any name other than "right" or "left" falls through to the XOR copy, so a misspelt name in a
    // table row silently tests XOR.
    if (name == QLatin1String("right"))
        return rotateRightFileCopy;
    if (name == QLatin1String("left"))
        return rotateLeftFileCopy;
    return xorWithTestKey;
}

// Seeding the generator with the size makes every run produce the same bytes for a given size, so
// a failing row can be reproduced exactly.
QByteArray randomBytes(int size)
{
    QByteArray bytes(size, '\0');
    QRandomGenerator gen(size);
    for (char &c : bytes)
        c = static_cast<char>(gen.bounded(256));
    return bytes;
}

} // namespace

// Qt Test feeds each *_data slot's rows to the test slot of the same name, and calls init and
// cleanup around every row; initTestCase runs once before all of them.
class TestCEncrypt : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void copiesUndoEachOther_data();
    void copiesUndoEachOther();
    void rotatedBytes_data();
    void rotatedBytes();
    void emptyFileGivesEmptyFile_data();
    void emptyFileGivesEmptyFile();
    void failedCopyLeavesTarget_data();
    void failedCopyLeavesTarget();
    void xorRepeatsKey_data();
    void xorRepeatsKey();
    void hexText_data();
    void hexText();
    void workingCopyNameDependsOnNameOnly_data();
    void workingCopyNameDependsOnNameOnly();
    void longNameScrambledWhole();
    void configuredNameKeyIsUsed();
    void aesMatchesOpenssl_data();
    void aesMatchesOpenssl();
    void aesIsBlockByBlock();
    void aesDecryptKeepsShortTail();
    void keyModes_data();
    void keyModes();
    void workingCopyRoundTrip();
    void workingCopyFailures_data();
    void workingCopyFailures();

private:
    // Returns the path inside the per-row folder, or an empty string if the file can't be opened
    // or not every byte is written.
    QString write(const QString &name, const QByteArray &bytes);
    // A file that can't be opened reads as "<unreadable>", so it compares unequal to any expected
    // content, including an empty one.
    QByteArray read(const QString &path) const;
    // Only a zero exit of cmp -s counts as equal, so a missing file or a failed cmp run gives
    // false.
    static bool sameFiles(const QString &a, const QString &b);
    // openssl's AES-256-ECB of a file whose length is a multiple of 16, without padding.
    static bool opensslEncrypt(const QString &source, const QByteArray &key, const QString &target);

    // Lives for the whole test case and becomes the process's TMPDIR, so working copies made by
    // the code under test land in it and are removed with it.
    QTemporaryDir m_tempRoot;
    // Recreated for every row, so files from one row can never satisfy another row's checks.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Its path is put in g_strAppDir for each row; tests write configuration values through it.
    std::unique_ptr<ProgramFolder> m_folder;
};

void TestCEncrypt::initTestCase()
{
    // Working copies go to a temporary folder of this test's own.
    QVERIFY(m_tempRoot.isValid());
    // TMPDIR has to be set before anything asks QDir::tempPath; the comparison then confirms Qt
    // reports this folder, which later tests rely on when checking where working copies go.
    qputenv("TMPDIR", QFile::encodeName(m_tempRoot.path()));
    QCOMPARE(QDir::tempPath(), QDir(m_tempRoot.path()).canonicalPath());
}

void TestCEncrypt::init()
{
    // Replacing the pointer deletes the previous row's folder, if cleanup didn't already.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_folder = std::make_unique<ProgramFolder>();
    // Each row's key lookups start from a fresh program folder, so a key written in one row can't
    // leak into the next.
    g_strAppDir = m_folder->path();
}

void TestCEncrypt::cleanup()
{
    // The global is cleared before the folder goes, so nothing is left pointing at a deleted path.
    g_strAppDir.clear();
    m_folder.reset();
    m_dir.reset();
}

QString TestCEncrypt::write(const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir->filePath(name);
    QFile f(path);
    // Only a complete write counts as success; a short write returns an empty path.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return QString();
    return path;
}

QByteArray TestCEncrypt::read(const QString &path) const
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

bool TestCEncrypt::sameFiles(const QString &a, const QString &b)
{
    return HelperProcess::execute(QStringLiteral("cmp"), {QStringLiteral("-s"), a, b}) == 0;
}

bool TestCEncrypt::opensslEncrypt(const QString &source, const QByteArray &key,
                                  const QString &target)
{
    // openssl runs as a separate process; timing out after 30 seconds, crashing or exiting with a
    // non-zero code all count as failure.
    HelperProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("enc"), QStringLiteral("-aes-256-ecb"), QStringLiteral("-nopad"),
                   QStringLiteral("-K"), QString::fromLatin1(key.left(32).toHex()),
                   QStringLiteral("-in"), source, QStringLiteral("-out"), target});
    // Only the first 32 of the key's bytes go to openssl, which is what AES-256 takes, so a
    // matching output shows the code under test uses those same 32 bytes.
    return openssl.waitForFinished(30000) && openssl.exitStatus() == QProcess::NormalExit
           && openssl.exitCode() == 0;
}

void TestCEncrypt::copiesUndoEachOther_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("size");

    const QString right = QStringLiteral("right");
    const QString left = QStringLiteral("left");
    const QString xorCopy = QStringLiteral("xor");
    // The 256-byte rows are overwritten in the test with 0..255, so every byte value passes
    // through the transform once.
    QTest::newRow("right then left, every byte value") << right << left << 256;
    QTest::newRow("left then right, every byte value") << left << right << 256;
    // Longer than one read chunk, not a multiple of it.
    QTest::newRow("right then left, 200000 bytes") << right << left << 200000;
    // 200000 bytes span several reads; a rotation that dropped or repeated bytes at a chunk edge
    // would break the round trip.
    QTest::newRow("left then right, 200000 bytes") << left << right << 200000;
    // XOR with the same key applied twice gives back the original bytes.
    QTest::newRow("xor twice, every byte value") << xorCopy << xorCopy << 256;
    // The key position carries on across chunks (5-byte key, 64 KiB chunks).
    QTest::newRow("xor twice, 200000 bytes") << xorCopy << xorCopy << 200000;
}

void TestCEncrypt::copiesUndoEachOther()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(int, size);

    QByteArray bytes = randomBytes(size);
    // For 256 bytes the random content is replaced by a ramp, 0x00 to 0xff, so each value appears
    // exactly once.
    if (size == 256)
        for (int i = 0; i < 256; ++i)
            bytes[i] = static_cast<char>(i);
    const QString original = write(QStringLiteral("original.bin"), bytes);
    const QString middle = m_dir->filePath(QStringLiteral("middle.bin"));
    const QString back = m_dir->filePath(QStringLiteral("back.bin"));

    QVERIFY(copyNamed(first)(original, middle));
    QVERIFY(copyNamed(second)(middle, back));
    // The transformed file must keep the original length; neither copy pads or trims.
    QCOMPARE(QFileInfo(middle).size(), qint64(size));
    // The middle file must differ from the original, so an identity copy can't pass the round
    // trip.
    QVERIFY(!sameFiles(original, middle));
    QVERIFY(sameFiles(original, back));
}

void TestCEncrypt::rotatedBytes_data()
{
    QTest::addColumn<bool>("toRight");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("expected");

    // Rotating 0x01 right by one bit moves its low bit to the top, giving 0x80; rotating left
    // undoes it.
    QTest::newRow("0x01 right") << true << QByteArray("\x01") << QByteArray("\x80");
    QTest::newRow("0x80 left") << false << QByteArray("\x80") << QByteArray("\x01");
    // Left rotation of 'a' (0x61) gives 0xc2, 'b' (0x62) gives 0xc4 and 'c' (0x63) gives 0xc6,
    // since none of them has its top bit set; rotating right restores the letters.
    QTest::newRow("stored help text restored") << true << QByteArray("\xc2\xc4\xc6")
                                               << QByteArray("abc");
    QTest::newRow("help text stored") << false << QByteArray("abc")
                                      << QByteArray("\xc2\xc4\xc6");
    // 0xff and 0x00 are unchanged by any rotation; the explicit length keeps the embedded zero
    // byte in the array.
    QTest::newRow("0xff and 0x00 stay") << true << QByteArray("\xff\x00", 2)
                                        << QByteArray("\xff\x00", 2);
}

void TestCEncrypt::rotatedBytes()
{
    QFETCH(bool, toRight);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, expected);

    const QString source = write(QStringLiteral("in.bin"), input);
    const QString target = m_dir->filePath(QStringLiteral("out.bin"));
    QVERIFY(toRight ? rotateRightFileCopy(source, target) : rotateLeftFileCopy(source, target));
    QCOMPARE(read(target), expected);
}

void TestCEncrypt::emptyFileGivesEmptyFile_data()
{
    QTest::addColumn<QString>("copy");
    QTest::newRow("rotate right") << QStringLiteral("right");
    QTest::newRow("rotate left") << QStringLiteral("left");
    QTest::newRow("xor") << QStringLiteral("xor");
}

// An empty source must still give an existing, empty target, for each of the three copies.
void TestCEncrypt::emptyFileGivesEmptyFile()
{
    QFETCH(QString, copy);
    const QString source = write(QStringLiteral("empty.bin"), QByteArray());
    // A target that held something is emptied.
    const QString target = write(QStringLiteral("target.bin"), QByteArray("old"));
    QVERIFY(copyNamed(copy)(source, target));
    // The target has to exist after the call, not just be missing; a missing file would also
    // report size 0.
    QVERIFY(QFileInfo::exists(target));
    QCOMPARE(QFileInfo(target).size(), qint64(0));
}

void TestCEncrypt::failedCopyLeavesTarget_data()
{
    QTest::addColumn<QString>("copy");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("target");

    const QString right = QStringLiteral("right");
    const QString left = QStringLiteral("left");
    const QString xorCopy = QStringLiteral("xor");
    QTest::newRow("rotate right, missing source") << right << "missing.bin" << "target.bin";
    QTest::newRow("rotate left, missing source") << left << "missing.bin" << "target.bin";
    QTest::newRow("xor, missing source") << xorCopy << "missing.bin" << "target.bin";
    // An empty source name is passed as a null path rather than a path inside the folder.
    QTest::newRow("rotate right, empty source path") << right << "" << "target.bin";
    // The source exists here; only the target can't be created, because its folder is missing.
    QTest::newRow("rotate right, target in a missing folder")
        << right << "source.bin" << "no/such/folder/target.bin";
}

void TestCEncrypt::failedCopyLeavesTarget()
{
    QFETCH(QString, copy);
    QFETCH(QString, source);
    QFETCH(QString, target);

    // source.bin and target.bin are always created, so the folder holds exactly two files before
    // the copy is tried.
    write(QStringLiteral("source.bin"), QByteArray("data"));
    const QByteArray before("previous content");
    write(QStringLiteral("target.bin"), before);
    // An empty row name becomes a null QString rather than a name joined to the folder.
    const QString sourcePath = source.isEmpty() ? QString() : m_dir->filePath(source);
    const QString targetPath = m_dir->filePath(target);

    // Every row is a failure case, so the copy must return false.
    QVERIFY(!copyNamed(copy)(sourcePath, targetPath));
    // target.bin, when present, must still hold its earlier content; in the missing-folder row it
    // is the untouched file beside the real target.
    if (QFileInfo::exists(m_dir->filePath(QStringLiteral("target.bin"))))
        QCOMPARE(read(m_dir->filePath(QStringLiteral("target.bin"))), before);
    // The failed copy must not create the missing source; the file count that follows also
    // includes hidden files, so a leftover temporary file would show up.
    QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("missing.bin"))));
    // Nothing but the two files of the fixture.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

void TestCEncrypt::xorRepeatsKey_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("expected");

    // Five zero bytes XORed with "ab" give the key itself, repeated from the start: a, b, a, b, a.
    QTest::newRow("key repeats") << QByteArray("\x00\x00\x00\x00\x00", 5) << QByteArray("ab")
                                 << QByteArray("ababa");
    // 0x01^0x10 is 0x11 and 0x02^0x20 is 0x22; the key's third byte is never reached.
    QTest::newRow("key longer than text") << QByteArray("\x01\x02", 2) << QByteArray("\x10\x20\x30")
                                          << QByteArray("\x11\x22");
    // An empty key leaves every byte as it was.
    QTest::newRow("empty key leaves bytes")
        << QByteArray("abc") << QByteArray() << QByteArray("abc");
    QTest::newRow("empty text") << QByteArray() << QByteArray("key") << QByteArray();
    // 'a' XOR 'a' is 0x00, and that zero byte stays in the result; the explicit length keeps it in
    // the expected array.
    QTest::newRow("zero result byte kept") << QByteArray("a") << QByteArray("a")
                                           << QByteArray("\x00", 1);
}

void TestCEncrypt::xorRepeatsKey()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, expected);

    // The in-memory and file versions must give the same bytes for the same key.
    QCOMPARE(xorBuffer(text, key), expected);

    const QString source = write(QStringLiteral("text.bin"), text);
    const QString target = m_dir->filePath(QStringLiteral("xor.bin"));
    QVERIFY(xorFileCopy(source, key, target));
    QCOMPARE(read(target), expected);
}

void TestCEncrypt::hexText_data()
{
    QTest::addColumn<QByteArray>("hex");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("written");   // bytesToHex of bytes

    QTest::newRow("lowercase") << QByteArray("00ff7a10") << QByteArray("\x00\xff\x7a\x10", 4)
                               << QByteArray("00ff7a10");
    // Upper-case digits are read, but bytesToHex writes lower case.
    QTest::newRow("uppercase read") << QByteArray("ABCDEF") << QByteArray("\xab\xcd\xef")
                                    << QByteArray("abcdef");
    // Characters that aren't hex digits count as 0: "g1" gives 0x01 and "z-" gives 0x00, which
    // bytesToHex writes back as "0100".
    QTest::newRow("other characters count 0") << QByteArray("g1z-") << QByteArray("\x01\x00", 2)
                                              << QByteArray("0100");
    // An odd digit count drops the last digit: "414" reads only "41", which is 'A'.
    QTest::newRow("last lone digit ignored") << QByteArray("414") << QByteArray("A")
                                             << QByteArray("41");
    QTest::newRow("empty") << QByteArray() << QByteArray() << QByteArray();
}

void TestCEncrypt::hexText()
{
    QFETCH(QByteArray, hex);
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, written);

    QCOMPARE(hexToBytes(hex), bytes);
    QCOMPARE(bytesToHex(bytes), written);
}

void TestCEncrypt::workingCopyNameDependsOnNameOnly_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("same");
    QTest::addColumn<QString>("firstName");   // the name the first path's copy is named after

    QTest::newRow("same name, different folders")
        << "/home/op/a/plan.db" << "/tmp/b/plan.db" << true << "plan.db";
    // The name after the last backslash is used, even where backslash isn't the platform
    // separator.
    QTest::newRow("backslash separator") << "C:\\data\\plan.db" << "plan.db" << true << "plan.db";
    QTest::newRow("mixed separators") << "/x/y\\plan.db" << "/z\\w/plan.db" << true << "plan.db";
    QTest::newRow("different names") << "/a/plan.db" << "/a/plan2.db" << false << "plan.db";
    // Plan.db and plan.db give different working-copy names.
    QTest::newRow("name case counts") << "/a/Plan.db" << "/a/plan.db" << false << "Plan.db";
    // A name outside Latin-1 still gives a pure hex name, because the scrambled bytes come from
    // the encoded file name.
    QTest::newRow("name not Latin-1") << "/a/方案.db" << "/b/方案.db" << true << "方案.db";
}

void TestCEncrypt::workingCopyNameDependsOnNameOnly()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, same);
    QFETCH(QString, firstName);

    // Two paths give the same working-copy name exactly when their file names match, whatever
    // their folders.
    const QString a = scrambledTempFileName(first);
    const QString b = scrambledTempFileName(second);
    QCOMPARE(a == b, same);
    for (const QString &path : {a, b}) {
        QVERIFY2(path.startsWith(QDir::tempPath() + QLatin1Char('/')), qPrintable(path));
        QVERIFY(path.endsWith(QLatin1String(".bin")));
        // Exactly one more slash than in the temp path: the working copy sits directly in that
        // folder, not in a subfolder.
        QCOMPARE(path.count(QLatin1Char('/')), QDir::tempPath().count(QLatin1Char('/')) + 1);
    }
    // The scrambled name decodes back to the file name's bytes with the key.
    const QByteArray hex = QFileInfo(a).completeBaseName().toLatin1();
    QCOMPARE(xorBuffer(hexToBytes(hex), nameScramblingKey()), QFile::encodeName(firstName));
}

void TestCEncrypt::longNameScrambledWhole()
{
    // The 200-character name is not shortened: its 200 bytes give 400 hex digits.
    const QString name = QString(200, QLatin1Char('n'));
    const QString path = scrambledTempFileName(QStringLiteral("/some/folder/") + name);
    const QString hex = QFileInfo(path).completeBaseName();
    QCOMPARE(hex.size(), 400);
    QCOMPARE(QString::fromLatin1(xorBuffer(hexToBytes(hex.toLatin1()), nameScramblingKey())), name);
}

void TestCEncrypt::configuredNameKeyIsUsed()
{
    // The default name key has 15 bytes.
    QCOMPARE(nameScramblingKey().size(), 15);
    const QString before = scrambledTempFileName(QStringLiteral("plan.db"));
    // Writing a new EncryptNameKey changes the very next result, so the key is read from the
    // configuration on each call rather than kept from before.
    m_folder->writeConfig(ConfigKey::EncryptNameKey, QStringLiteral("another key 123"));
    QCOMPARE(nameScramblingKey(), QByteArray("another key 123"));
    const QString after = scrambledTempFileName(QStringLiteral("plan.db"));
    QVERIFY(before != after);
    // The new name decodes with the configured key back to the plain file name.
    QCOMPARE(xorBuffer(hexToBytes(QFileInfo(after).completeBaseName().toLatin1()),
                       QByteArray("another key 123")),
             QByteArray("plan.db"));
}

// Sizes round up to whole 16-byte blocks: 17 and 31 bytes both give 32, and 100001 bytes give 6251
// blocks, 100016 bytes; an empty file stays empty.
void TestCEncrypt::aesMatchesOpenssl_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("encryptedSize");

    QTest::newRow("empty") << 0 << 0;
    QTest::newRow("one block") << 16 << 16;
    QTest::newRow("17 bytes") << 17 << 32;
    QTest::newRow("31 bytes") << 31 << 32;
    // Longer than one read chunk.
    QTest::newRow("100001 bytes") << 100001 << 100016;
}

void TestCEncrypt::aesMatchesOpenssl()
{
    QFETCH(int, size);
    QFETCH(int, encryptedSize);

    // The working-copy key is 60 bytes; openssl is given its first 32.
    const QByteArray key = workingCopyFileKey();
    QCOMPARE(key.size(), 60);
    const QByteArray plain = randomBytes(size);
    // The reference input is the plain data filled with spaces to the block size; openssl with
    // -nopad on that file must give the same bytes as the code's own padding.
    const QByteArray padded = plain + QByteArray(encryptedSize - size, ' ');
    const QString source = write(QStringLiteral("plain.bin"), plain);
    const QString paddedPath = write(QStringLiteral("padded.bin"), padded);
    const QString encrypted = m_dir->filePath(QStringLiteral("encrypted.bin"));
    const QString reference = m_dir->filePath(QStringLiteral("reference.bin"));
    const QString decrypted = m_dir->filePath(QStringLiteral("decrypted.bin"));

    QVERIFY(aesEncryptFile(source, key, encrypted));
    QCOMPARE(QFileInfo(encrypted).size(), qint64(encryptedSize));
    QVERIFY(opensslEncrypt(paddedPath, key, reference));
    QVERIFY(sameFiles(encrypted, reference));

    QVERIFY(aesDecryptFile(encrypted, key, decrypted));
    QVERIFY(sameFiles(decrypted, paddedPath));
}

// Two identical plaintext blocks must give two identical ciphertext blocks, so each block is
// encrypted on its own, with no chaining.
void TestCEncrypt::aesIsBlockByBlock()
{
    const QByteArray block("sixteen bytes!!!");
    const QString source = write(QStringLiteral("two.bin"), block + block);
    const QString target = m_dir->filePath(QStringLiteral("two.enc"));
    QVERIFY(aesEncryptFile(source, workingCopyFileKey(), target));
    const QByteArray encrypted = read(target);
    QCOMPARE(encrypted.size(), 32);
    QCOMPARE(encrypted.left(16), encrypted.mid(16));
    // The ciphertext must differ from the plaintext.
    QVERIFY(encrypted.left(16) != block);
}

// Three bytes after the last whole block aren't decrypted but are copied through: 16 decrypted
// bytes plus "xyz" make 19.
void TestCEncrypt::aesDecryptKeepsShortTail()
{
    const QByteArray key = workingCopyFileKey();
    const QString source = write(QStringLiteral("block.bin"), QByteArray("0123456789abcdef"));
    const QString encrypted = m_dir->filePath(QStringLiteral("block.enc"));
    QVERIFY(aesEncryptFile(source, key, encrypted));
    const QString withTail = write(QStringLiteral("tail.enc"), read(encrypted) + "xyz");
    const QString decrypted = m_dir->filePath(QStringLiteral("tail.dec"));
    QVERIFY(aesDecryptFile(withTail, key, decrypted));
    QCOMPARE(read(decrypted), QByteArray("0123456789abcdefxyz"));
}

void TestCEncrypt::keyModes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("encryptedSize");

    // AES pads to whole blocks and keeps the spaces; the XOR mode keeps the length.
    QTest::newRow("mode 0, AES") << 0 << 16;
    // "plan 42" is 7 bytes; mode 0 fills it to one 16-byte block, while modes 1 and 2 keep all 7
    // bytes.
    QTest::newRow("mode 1, XOR") << 1 << 7;
    QTest::newRow("mode 2, XOR") << 2 << 7;
}

void TestCEncrypt::keyModes()
{
    QFETCH(int, mode);
    QFETCH(int, encryptedSize);

    const QByteArray key = workingCopyFileKey();
    const QByteArray plain("plan 42");
    const QString source = write(QStringLiteral("mode.bin"), plain);
    const QString encrypted = m_dir->filePath(QStringLiteral("mode.enc"));
    const QString decrypted = m_dir->filePath(QStringLiteral("mode.dec"));
    QVERIFY(encryptFileWithKey(source, key, encrypted, mode));
    QCOMPARE(QFileInfo(encrypted).size(), qint64(encryptedSize));
    // No mode may leave the plain text readable in the encrypted file.
    QVERIFY(!read(encrypted).contains("plan"));
    QVERIFY(decryptFileWithKey(encrypted, key, decrypted, mode));
    // For mode 0 the decrypted text is "plan 42" followed by nine spaces; for the XOR modes it is
    // unchanged.
    QCOMPARE(read(decrypted), plain.leftJustified(encryptedSize, ' '));
}

void TestCEncrypt::workingCopyRoundTrip()
{
    // The file key comes from Config.ini.
    const QByteArray key("0123456789012345678901234567890123456789012345678901234567ab");
    // The key written to the configuration is exactly what workingCopyFileKey then returns.
    m_folder->writeConfig(ConfigKey::EncryptFileKey, QString::fromLatin1(key));
    QCOMPARE(workingCopyFileKey(), key);

    const QString plain = write(QStringLiteral("sealed.plain"), QByteArray("first content"));
    const QString sealed = m_dir->filePath(QStringLiteral("sealed.db"));
    QVERIFY(aesEncryptFile(plain, key, sealed));

    // Mode 0 decrypts the sealed file to the scrambled name in the temp folder; the 13 bytes of
    // "first content" come back filled with spaces to 16.
    const QString workingCopy = openWorkingCopy(sealed, 0);
    QCOMPARE(workingCopy, scrambledTempFileName(sealed));
    QCOMPARE(read(workingCopy), QByteArray("first content   "));
    // In the shared temporary folder, the plain copy is its owner's only.
    QCOMPARE(QFileInfo(workingCopy).permissions()
                 & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup
                    | QFileDevice::WriteOther),
             QFileDevice::Permissions());

    // Opening with WriteOnly truncates, so the working copy holds only the 22 new bytes.
    QFile edit(workingCopy);
    QVERIFY(edit.open(QIODevice::WriteOnly));
    edit.write("second content, longer");
    edit.close();
    // Sealing encrypts the working copy over the sealed file and then removes the copy.
    QVERIFY(sealWorkingCopy(sealed));
    QVERIFY(!QFileInfo::exists(workingCopy));

    // Sealed with the configured key, as openssl reads it.
    const QString padded = write(QStringLiteral("expected.plain"),
                                 QByteArray("second content, longer          "));
    // The 22 bytes filled with ten spaces to 32 and encrypted by openssl must equal the sealed
    // file.
    const QString reference = m_dir->filePath(QStringLiteral("expected.enc"));
    QVERIFY(opensslEncrypt(padded, key, reference));
    QVERIFY(sameFiles(sealed, reference));

    // Any mode but 0 only names the working copy.
    QCOMPARE(openWorkingCopy(sealed, 1), workingCopy);
    // The name is returned without any file being written.
    QVERIFY(!QFileInfo::exists(workingCopy));
}

void TestCEncrypt::workingCopyFailures_data()
{
    QTest::addColumn<QString>("step");

    QTest::newRow("open a missing file") << "open missing";
    QTest::newRow("seal into a folder that is gone") << "seal unwritable";
    QTest::newRow("seal without a working copy") << "seal without copy";
}

void TestCEncrypt::workingCopyFailures()
{
    QFETCH(QString, step);

    // A name of its own, so no other row's working copy is in the way.
    const QString name = QStringLiteral("failure-%1.db").arg(QTest::currentDataTag());
    const QString workingCopy = scrambledTempFileName(name);
    // The result is ignored; this only clears a copy left behind by an earlier run.
    QFile::remove(workingCopy);

    if (step == QLatin1String("open missing")) {
        // A missing sealed file gives an empty name and no working copy.
        QCOMPARE(openWorkingCopy(m_dir->filePath(name), 0), QString());
        QVERIFY(!QFileInfo::exists(workingCopy));
    } else if (step == QLatin1String("seal unwritable")) {
        QFile copy(workingCopy);
        QVERIFY(copy.open(QIODevice::WriteOnly));
        copy.write("the only current contents");
        copy.close();
        // Sealing into a folder that doesn't exist fails, and the working copy is left as it was,
        // since it then holds the only current contents.
        QVERIFY(!sealWorkingCopy(m_dir->filePath(QStringLiteral("gone/") + name)));
        QCOMPARE(read(workingCopy), QByteArray("the only current contents"));
        // The copy is removed here because this row, not the code under test, created it.
        QFile::remove(workingCopy);
    } else {
        // Sealing without a working copy fails and leaves the sealed file untouched.
        const QString file = write(name, QByteArray("kept as it is"));
        QVERIFY(!sealWorkingCopy(file));
        QCOMPARE(read(file), QByteArray("kept as it is"));
    }
}

// Runs with a QCoreApplication only; none of these tests needs widgets.
QTEST_GUILESS_MAIN(TestCEncrypt)
#include "tst_cencrypt.moc"
