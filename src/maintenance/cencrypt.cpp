/*
 * Every file routine runs through transformFile: it reads the source in 64 KiB chunks, hands each
 * chunk to a routine-specific lambda, and writes the results through a CSafeSaveFile that replaces
 * the target only on commit. The rotations and the XOR work byte by byte. The AES routines work in
 * 16-byte blocks with a cipher keyed once per file. Working copies combine these: the path comes
 * from the scrambled file name, openWorkingCopy decrypts the file into it with the file key, and
 * sealWorkingCopy encrypts it back and deletes it. Both keys are read from the configuration on
 * every call.
 */
#include "maintenance/cencrypt.h"

#include "app/configkeys.h"
#include "app/csafesavefile.h"
#include "maintenance/rijndael.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <functional>

namespace {
namespace cencrypt {

// Used when Config.ini names no key; the same everywhere a working-copy name is derived.
const char *const kDefaultNameKey = "K4QhhLgLWf7RtgO";
// Used when Config.ini names no file key; sealing and opening must use the same.
const char *const kDefaultFileKey =
    "Fu68JcEMwseXKeFe7qTp0fzB6FPhlXYcQJw13dLiyj960WsyuBin2hkL4zGD";

// The AES block in bytes. Full chunks are a multiple of it, so only the last chunk can need
// padding.
const int kBlockSize = 16;
// 32 bytes make the 256-bit key handed to makeKey.
const int kAesKeyBytes = 32;

const qint64 kChunkSize = 64 * 1024;   // a multiple of the cipher's block size

// Hands the source to transform in chunks of kChunkSize bytes (the last one
// shorter, flagged) and writes what it returns to the target, which is
// replaced only when everything has been read and written.
using ChunkTransform = std::function<QByteArray(const QByteArray &chunk, bool last)>;

bool transformFile(const QString &source, const QString &target, const ChunkTransform &transform,
                   CSafeSaveFile::Links links = CSafeSaveFile::Links::WriteThrough)
{
    QFile in(source);
    // An empty source path is refused before any file is touched.
    if (source.isEmpty() || !in.open(QIODevice::ReadOnly))
        return false;
    // Every early return below skips commit(), so the target keeps its old contents.
    CSafeSaveFile out(target, links);
    if (!out.open())
        return false;
    for (;;) {
        QByteArray chunk;
        chunk.reserve(static_cast<int>(kChunkSize));
        // read() may return fewer bytes than asked, so reading goes on until the chunk is full or
        // the source yields nothing. This keeps every chunk except the last at exactly kChunkSize
        // bytes.
        while (chunk.size() < kChunkSize) {
            const QByteArray part = in.read(kChunkSize - chunk.size());
            if (part.isEmpty())
                break;
            chunk += part;
        }
        // An empty read also happens on an error, so the error is checked before a short chunk is
        // taken as the end of the file.
        if (in.error() != QFileDevice::NoError)
            return false;
        // A short chunk marks the end. A file whose size is a multiple of the chunk size ends with
        // an empty last chunk: 131072 bytes give chunks of 65536, 65536 and 0 bytes.
        const bool last = chunk.size() < kChunkSize;
        if (!out.write(transform(chunk, last)))
            return false;
        if (last)
            break;
    }
    return out.commit();
}

// Takes its bytes by value and returns the mapped copy.
QByteArray mapBytes(QByteArray bytes, unsigned char (*map)(unsigned char))
{
    for (char &c : bytes)
        c = static_cast<char>(map(static_cast<unsigned char>(c)));
    return bytes;
}

unsigned char rotateRight(unsigned char b)
{
    // The low bit moves to the top. For example, 0x03 becomes 0x81.
    return static_cast<unsigned char>((b >> 1) | ((b << 7) & 0xFF));
}

unsigned char rotateLeft(unsigned char b)
{
    // The top bit moves to the bottom. For example, 0x81 becomes 0x03, which undoes rotateRight.
    return static_cast<unsigned char>(((b << 1) & 0xFF) | (b >> 7));
}

// XOR with the key repeating; index carries the key position from one call to the next.
void xorInPlace(QByteArray &bytes, const QByteArray &key, int &index)
{
    // With an empty key the bytes stay unchanged, and key.at(0) is never reached.
    if (key.isEmpty())
        return;
    for (char &c : bytes) {
        c = static_cast<char>(c ^ key.at(index));
        if (++index >= key.size())
            index = 0;
    }
}

// The cipher key: the key's first 32 bytes, zero bytes after a shorter key.
bool keyedCipher(rijndael &cipher, const QByteArray &key)
{
    QByteArray bytes = key.left(kAesKeyBytes);
    // Example: a 10-byte key gets 22 zero bytes, while a 40-byte key is cut to its first 32.
    bytes.append(QByteArray(kAesKeyBytes - bytes.size(), '\0'));
    return cipher.makeKey(reinterpret_cast<const unsigned char *>(bytes.constData()),
                          kAesKeyBytes * 8);
}

QByteArray configuredKey(const QString &configKey, const char *fallback)
{
    // The configured text, or the fallback when the entry is absent, taken as Latin-1 bytes.
    return openConfig()->value(configKey, QString::fromLatin1(fallback)).toString().toLatin1();
}

} // namespace cencrypt
} // namespace

bool rotateRightFileCopy(const QString &source, const QString &target)
{
    // Without a links argument, a symbolic link at the target is written through.
    return rotateRightFileCopy(source, target, CSafeSaveFile::Links::WriteThrough);
}

bool rotateRightFileCopy(const QString &source, const QString &target, CSafeSaveFile::Links links)
{
    return cencrypt::transformFile(
        source, target,
        [](const QByteArray &chunk, bool) { return cencrypt::mapBytes(chunk, cencrypt::rotateRight); },
        links);
}

bool rotateLeftFileCopy(const QString &source, const QString &target)
{
    return cencrypt::transformFile(source, target, [](const QByteArray &chunk, bool) {
        return cencrypt::mapBytes(chunk, cencrypt::rotateLeft);
    });
}

bool xorFileCopy(const QString &source, const QByteArray &key, const QString &target)
{
    // The lambda captures index by reference, so the key position carries over between chunks.
    // With a 3-byte key, the first 65536-byte chunk ends after key byte 0, and the next chunk
    // starts at key byte 1.
    int index = 0;
    return cencrypt::transformFile(source, target, [&key, &index](QByteArray chunk, bool) {
        cencrypt::xorInPlace(chunk, key, index);
        return chunk;
    });
}

QByteArray xorBuffer(const QByteArray &text, const QByteArray &key)
{
    QByteArray out = text;
    int index = 0;
    cencrypt::xorInPlace(out, key, index);
    return out;
}

int hexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    // Any other character counts as 0, so "zz" gives the byte 0x00.
    return 0;
}

QByteArray hexToBytes(const QByteArray &hex)
{
    // The size is halved, rounding down: "abc" gives one byte.
    QByteArray out(hex.size() / 2, '\0');
    for (int i = 0; i < out.size(); ++i)
        out[i] = static_cast<char>((hexDigitValue(hex.at(2 * i)) << 4)
                                   | hexDigitValue(hex.at(2 * i + 1)));
    return out;
}

QByteArray bytesToHex(const QByteArray &bytes)
{
    return bytes.toHex();
}

QString scrambledTempFileName(const QString &filePath)
{
    // When there is no separator, cut is -1 and mid(0) keeps the whole path as the name.
    const int cut = std::max(filePath.lastIndexOf(QLatin1Char('/')),
                             filePath.lastIndexOf(QLatin1Char('\\')));
    // The name is turned into bytes in the local 8-bit file-name encoding before scrambling.
    const QByteArray name = QFile::encodeName(filePath.mid(cut + 1));
    QString folder = QDir::tempPath();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    // The hex text is twice as long as the name: a 5-byte name gives 10 digits, then ".bin".
    return folder + QString::fromLatin1(bytesToHex(xorBuffer(name, nameScramblingKey())))
           + QStringLiteral(".bin");
}

QByteArray nameScramblingKey()
{
    return cencrypt::configuredKey(ConfigKey::EncryptNameKey, cencrypt::kDefaultNameKey);
}

QByteArray workingCopyFileKey()
{
    return cencrypt::configuredKey(ConfigKey::EncryptFileKey, cencrypt::kDefaultFileKey);
}

bool aesEncryptFile(const QString &source, const QByteArray &key, const QString &target)
{
    rijndael cipher;
    if (!cencrypt::keyedCipher(cipher, key))
        return false;
    return cencrypt::transformFile(source, target, [&cipher](QByteArray chunk, bool last) {
        // Only the last chunk is padded. A 20-byte last chunk gets 12 spaces and becomes two
        // blocks, while an empty last chunk stays empty.
        if (last && chunk.size() % cencrypt::kBlockSize != 0)
            chunk.append(QByteArray(cencrypt::kBlockSize - chunk.size() % cencrypt::kBlockSize, ' '));
        auto *bytes = reinterpret_cast<unsigned char *>(chunk.data());
        // Each block is encrypted in place on its own, so equal plain blocks give equal cipher
        // blocks.
        for (int i = 0; i < chunk.size(); i += cencrypt::kBlockSize)
            cipher.encryptBlock(bytes + i, bytes + i);
        return chunk;
    });
}

bool aesDecryptFile(const QString &source, const QByteArray &key, const QString &target)
{
    rijndael cipher;
    if (!cencrypt::keyedCipher(cipher, key))
        return false;
    // Full chunks are a multiple of the block size, so a block never spans two chunks.
    return cencrypt::transformFile(source, target, [&cipher](QByteArray chunk, bool) {
        auto *bytes = reinterpret_cast<unsigned char *>(chunk.data());
        // Only the last chunk can end in a part shorter than a block: it stays as it is.
        for (int i = 0; i + cencrypt::kBlockSize <= chunk.size(); i += cencrypt::kBlockSize)
            cipher.decryptBlock(bytes + i, bytes + i);
        return chunk;
    });
}

bool encryptFileWithKey(const QString &source, const QByteArray &key, const QString &target,
                        int mode)
{
    // A non-zero mode picks XOR, which is its own inverse, so decryptFileWithKey makes the same
    // call.
    return mode != 0 ? xorFileCopy(source, key, target) : aesEncryptFile(source, key, target);
}

bool decryptFileWithKey(const QString &source, const QByteArray &key, const QString &target,
                        int mode)
{
    return mode != 0 ? xorFileCopy(source, key, target) : aesDecryptFile(source, key, target);
}

QString openWorkingCopy(const QString &filePath, int mode)
{
    const QString workingCopy = scrambledTempFileName(filePath);
    // In XOR mode the path is returned without creating or filling the file.
    if (mode != 0)
        return workingCopy;
    // The temporary folder is shared by every user of the machine: the plain
    // copy is readable by its owner only (the decryption keeps the permissions
    // of the file it replaces).
    const bool existed = QFileInfo::exists(workingCopy);
    QFile copy(workingCopy);
    // Opening read-write creates the file if it is absent. The owner-only permissions are set
    // before any plain bytes are written into it.
    if (!copy.open(QIODevice::ReadWrite)
        || !copy.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return QString();
    copy.close();
    if (!decryptFileWithKey(filePath, workingCopyFileKey(), workingCopy, 0)) {
        if (!existed)
            QFile::remove(workingCopy);
        return QString();
    }
    return workingCopy;
}

bool sealWorkingCopy(const QString &filePath)
{
    const QString workingCopy = scrambledTempFileName(filePath);
    // On failure the working copy is left in place and false is returned.
    if (!encryptFileWithKey(workingCopy, workingCopyFileKey(), filePath, 0))
        return false;
    return QFile::remove(workingCopy);
}
