/*
 * Makes and checks the stored text of a password. hash takes a random salt and a round count,
 * derives a PBKDF2-SHA256 digest and joins the tag, the rounds and both Base64 parts with '$'.
 * verify parses a stored text back into those parts and derives the typed password again with the
 * same salt and rounds. A stored text that does not parse is compared as plain text. New round
 * counts come from the config setting and are clamped to the header's bounds.
 */
#include "users/userpassword.h"

#include "app/configkeys.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>
#include <QVector>

namespace UserPassword {

const QString kInitialAdminPasswordKey = QStringLiteral("Users/InitialAdminPassword");
const QString kDefaultInitialAdminPassword = QStringLiteral("vexol");
const QString kHashRoundsKey = QStringLiteral("Users/PasswordHashRounds");

namespace {
namespace userpassword {

const QString kTag = QStringLiteral("pbkdf2-sha256");
const QChar kSeparator = QLatin1Char('$');
constexpr int kSaltBytes = 16;
constexpr int kDigestBytes = 32;

struct HashParts
{
    int rounds = 0;
    QByteArray salt;
    QByteArray digest;
};

QByteArray derive(const QString &plain, const QByteArray &salt, int rounds)
{
    // The password is taken as UTF-8, and the digest is always 32 bytes.
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, plain.toUtf8(), salt,
                                              rounds, kDigestBytes);
}

bool decodeBase64(const QString &text, QByteArray *out)
{
    const auto result = QByteArray::fromBase64Encoding(text.toLatin1(),
                                                       QByteArray::AbortOnBase64DecodingErrors);
    // With the abort option, any character outside Base64 makes the decoding fail.
    if (!result)
        return false;
    *out = result.decoded;
    return true;
}

// The parts of a value in the hash form; false for anything else.
bool parse(const QString &stored, HashParts *parts)
{
    const QStringList fields = stored.split(kSeparator);
    if (fields.size() != 4 || fields.at(0) != kTag)
        return false;
    bool ok = false;
    const int rounds = fields.at(1).toInt(&ok);
    // The count must also be written in canonical form: "0100000" reads as 100000, but
    // QString::number gives "100000", so it is rejected.
    if (!ok || rounds < kMinHashRounds || rounds > kMaxHashRounds
        || fields.at(1) != QString::number(rounds))
        return false;
    // The salt must decode to at least 8 bytes and the digest to exactly 32.
    if (!decodeBase64(fields.at(2), &parts->salt) || parts->salt.size() < 8)
        return false;
    if (!decodeBase64(fields.at(3), &parts->digest) || parts->digest.size() != kDigestBytes)
        return false;
    parts->rounds = rounds;
    return true;
}

// Compares without stopping at the first difference, so the time taken does
// not tell how much of a guess was right.
bool sameBytes(const QByteArray &a, const QByteArray &b)
{
    // Digests here are always 32 bytes, so returning early on a size mismatch gives away nothing
    // about the content.
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (int i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return diff == 0;
}

} // namespace userpassword
} // namespace

QString hash(const QString &plain, int rounds)
{
    // For example, 500 becomes 1000 and 20000000 becomes 10000000.
    rounds = qBound(kMinHashRounds, rounds, kMaxHashRounds);
    QVector<quint32> words(userpassword::kSaltBytes / 4);
    // The 16 salt bytes are filled as four 32-bit words from the system generator.
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    const QByteArray salt(reinterpret_cast<const char *>(words.constData()), userpassword::kSaltBytes);
    return userpassword::kTag + userpassword::kSeparator + QString::number(rounds) + userpassword::kSeparator
           + QString::fromLatin1(salt.toBase64()) + userpassword::kSeparator
           + QString::fromLatin1(userpassword::derive(plain, salt, rounds).toBase64());
}

QString hash(const QString &plain)
{
    const auto ini = openConfig();
    bool ok = false;
    int rounds = ini->value(kHashRoundsKey, kDefaultHashRounds).toInt(&ok);
    // A setting that is not a number falls back to 100000; a number out of bounds is clamped by
    // the other overload.
    if (!ok)
        rounds = kDefaultHashRounds;
    return hash(plain, rounds);
}

bool isHashed(const QString &stored)
{
    userpassword::HashParts parts;
    return userpassword::parse(stored, &parts);
}

bool verify(const QString &typed, const QString &stored)
{
    userpassword::HashParts parts;
    if (!userpassword::parse(stored, &parts))
        return typed == stored;
    return userpassword::sameBytes(userpassword::derive(typed, parts.salt, parts.rounds), parts.digest);
}

QString initialAdminPassword()
{
    const auto ini = openConfig();
    return ini->value(kInitialAdminPasswordKey, kDefaultInitialAdminPassword).toString();
}

} // namespace UserPassword
