#include "inputs/ccamerapassword.h"

#include "app/configkeys.h"
#include "app/csafesavefile.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

namespace CameraPassword {

namespace {
namespace ccamerapassword {

const QLatin1String kPrefix("kx1:");
constexpr int kKeySize = 32;
constexpr int kNonceSize = 16;
constexpr int kTagSize = 16;

QByteArray hmac(const QByteArray &key, const QByteArray &message)
{
    return QMessageAuthenticationCode::hash(message, key, QCryptographicHash::Sha256);
}

QByteArray randomBytes(int count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes.data()),
                                          count / int(sizeof(quint32)));
    return bytes;
}

// The installation key, or empty when there is none (or it is damaged).
QByteArray readKey()
{
    QFile file(keyFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray key = file.read(kKeySize + 1);
    return key.size() == kKeySize ? key : QByteArray();
}

// Made once: written whole, readable and writable by its owner only.
QByteArray readOrMakeKey()
{
    const QByteArray existing = readKey();
    if (!existing.isEmpty())
        return existing;
    // A damaged key is not replaced: older files need it. An empty file
    // holds no key (a write cut short by a full disk): it is made again.
    const QFileInfo keyFile(keyFilePath());
    if (keyFile.exists() && keyFile.size() > 0)
        return QByteArray();
    const QByteArray key = randomBytes(kKeySize);
    CSafeSaveFile file(keyFilePath());
    if (!file.open() || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || !file.write(key) || !file.commit())
        return QByteArray();
    return key;
}

// The two keys derived from the installation key.
QByteArray cipherKey(const QByteArray &key) { return hmac(key, "camera password cipher"); }
QByteArray tagKey(const QByteArray &key) { return hmac(key, "camera password tag"); }

// Enciphers and deciphers alike: XOR with HMAC(key, nonce | block counter).
QByteArray applyKeyStream(const QByteArray &key, const QByteArray &nonce, QByteArray data)
{
    const QByteArray streamKey = cipherKey(key);
    for (int offset = 0, block = 0; offset < data.size(); ++block) {
        QByteArray counter(4, '\0');
        counter[0] = char(block >> 24);
        counter[1] = char(block >> 16);
        counter[2] = char(block >> 8);
        counter[3] = char(block);
        const QByteArray stream = hmac(streamKey, nonce + counter);
        for (int i = 0; i < stream.size() && offset < data.size(); ++i, ++offset)
            data[offset] = char(data.at(offset) ^ stream.at(i));
    }
    return data;
}

QByteArray tagOf(const QByteArray &key, const QByteArray &nonceAndCipher)
{
    return hmac(tagKey(key), nonceAndCipher).left(kTagSize);
}

} // namespace ccamerapassword
} // namespace

QString keyFilePath()
{
    return programFolder() + QStringLiteral("camera.key");
}

bool looksProtected(const QString &text)
{
    return text.startsWith(ccamerapassword::kPrefix);
}

bool protect(const QString &password, QString *protectedText)
{
    const QByteArray key = ccamerapassword::readOrMakeKey();
    if (key.isEmpty())
        return false;
    const QByteArray nonce = ccamerapassword::randomBytes(ccamerapassword::kNonceSize);
    const QByteArray body = nonce + ccamerapassword::applyKeyStream(key, nonce, password.toUtf8());
    *protectedText = ccamerapassword::kPrefix + QString::fromLatin1((body + ccamerapassword::tagOf(key, body)).toBase64());
    return true;
}

QString reveal(const QString &stored)
{
    if (!looksProtected(stored))
        return stored;
    const QByteArray key = ccamerapassword::readKey();
    const auto decoded = QByteArray::fromBase64Encoding(stored.mid(ccamerapassword::kPrefix.size()).toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (key.isEmpty() || !decoded || decoded.decoded.size() < ccamerapassword::kNonceSize + ccamerapassword::kTagSize)
        return stored;
    const QByteArray body = decoded.decoded.left(decoded.decoded.size() - ccamerapassword::kTagSize);
    // The file is read locally: the time a comparison takes tells nobody anything.
    if (ccamerapassword::tagOf(key, body) != decoded.decoded.right(ccamerapassword::kTagSize))
        return stored;
    return QString::fromUtf8(ccamerapassword::applyKeyStream(key, body.left(ccamerapassword::kNonceSize), body.mid(ccamerapassword::kNonceSize)));
}

} // namespace CameraPassword
