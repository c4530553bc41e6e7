// The block cipher against the example vectors of the AES standard (128-,
// 192- and 256-bit keys, both directions), and its shared tables built safely
// when the first two key set-ups run on two threads at once.

#include "maintenance/rijndael.h"

#include <QtTest>

#include <thread>

namespace {

// The same single 16-byte block is encrypted under every key.
const QByteArray kPlain = QByteArray::fromHex("00112233445566778899aabbccddeeff");

// A refused key returns a readable text instead of an output block, so a failed comparison shows
// why. The bit count is bytes times 8, for example 32 bytes gives 256.
QByteArray encrypted(const QByteArray &key, const QByteArray &block)
{
    rijndael cipher;
    if (!cipher.makeKey(reinterpret_cast<const unsigned char *>(key.constData()), key.size() * 8))
        return QByteArray("<no key>");
    QByteArray out(16, '\0');
    cipher.encryptBlock(reinterpret_cast<const unsigned char *>(block.constData()),
                        reinterpret_cast<unsigned char *>(out.data()));
    return out;
}

} // namespace

class TestRijndael : public QObject
{
    Q_OBJECT

private slots:
    // First: it must run the program's first key set-ups.
    void firstKeySetUpOnTwoThreads();
    void standardVectors_data();
    void standardVectors();
    void otherKeyLengthsRefused_data();
    void otherKeyLengthsRefused();
    void name();
};

void TestRijndael::firstKeySetUpOnTwoThreads()
{
    const QByteArray key = QByteArray::fromHex(
        "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
    // Each thread writes only its own element, and the results are read only after both joins.
    QByteArray results[2];
    // The two threads start with no synchronisation and each has its own cipher object, so only
    // the shared tables are common to them. Both results must equal the 256-bit vector.
    std::thread a([&] { results[0] = encrypted(key, kPlain); });
    std::thread b([&] { results[1] = encrypted(key, kPlain); });
    a.join();
    b.join();
    const QByteArray expected = QByteArray::fromHex("8ea2b7ca516745bfeafc49904b496089");
    QCOMPARE(results[0].toHex(), expected.toHex());
    QCOMPARE(results[1].toHex(), expected.toHex());
}

void TestRijndael::standardVectors_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("cipherText");

    QTest::newRow("128-bit key") << QByteArray::fromHex("000102030405060708090a0b0c0d0e0f")
                                 << QByteArray::fromHex("69c4e0d86a7b0430d8cdb78070b4c55a");
    QTest::newRow("192-bit key")
        << QByteArray::fromHex("000102030405060708090a0b0c0d0e0f1011121314151617")
        << QByteArray::fromHex("dda97ca4864cdfe06eaf70a0ec0d7191");
    QTest::newRow("256-bit key")
        << QByteArray::fromHex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f")
        << QByteArray::fromHex("8ea2b7ca516745bfeafc49904b496089");
}

void TestRijndael::standardVectors()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, cipherText);

    rijndael cipher;
    QVERIFY(cipher.makeKey(reinterpret_cast<const unsigned char *>(key.constData()),
                           key.size() * 8));
    QByteArray out(16, '\0');
    cipher.encryptBlock(reinterpret_cast<const unsigned char *>(kPlain.constData()),
                        reinterpret_cast<unsigned char *>(out.data()));
    QCOMPARE(out.toHex(), cipherText.toHex());

    QByteArray back(16, '\0');
    // The standard ciphertext is decrypted rather than the computed one, so decryption is checked
    // on its own.
    cipher.decryptBlock(reinterpret_cast<const unsigned char *>(cipherText.constData()),
                        reinterpret_cast<unsigned char *>(back.data()));
    QCOMPARE(back.toHex(), kPlain.toHex());

    // In place, as the file routines use it.
    QByteArray block = kPlain;
    // Input and output are the same pointer, so each routine must tolerate the block changing
    // under it.
    auto *bytes = reinterpret_cast<unsigned char *>(block.data());
    cipher.encryptBlock(bytes, bytes);
    QCOMPARE(block.toHex(), cipherText.toHex());
    cipher.decryptBlock(bytes, bytes);
    QCOMPARE(block.toHex(), kPlain.toHex());
}

void TestRijndael::otherKeyLengthsRefused_data()
{
    QTest::addColumn<int>("bits");
    QTest::newRow("0") << 0;
    QTest::newRow("64") << 64;
    QTest::newRow("160") << 160;
    QTest::newRow("257") << 257;
    QTest::newRow("512") << 512;
}

void TestRijndael::otherKeyLengthsRefused()
{
    QFETCH(int, bits);
    // 64 bytes is 512 bits, enough key material for the largest length tested, so any refusal
    // comes from the bit count alone.
    const QByteArray key(64, '\x5a');
    rijndael cipher;
    QVERIFY(!cipher.makeKey(reinterpret_cast<const unsigned char *>(key.constData()), bits));
    // Without a key the output stays as it was.
    QByteArray out(16, 'x');
    cipher.encryptBlock(reinterpret_cast<const unsigned char *>(kPlain.constData()),
                        reinterpret_cast<unsigned char *>(out.data()));
    QCOMPARE(out, QByteArray(16, 'x'));
}

void TestRijndael::name()
{
    QCOMPARE(rijndaelName(), QStringLiteral("rijndael"));
}

QTEST_GUILESS_MAIN(TestRijndael)
#include "tst_rijndael.moc"
