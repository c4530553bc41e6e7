#pragma once
// How user passwords are kept in the project's CUser table. Every password
// the program writes is stored as a salted one-way hash in a text that names
// its own method:
//
//     pbkdf2-sha256$<rounds>$<salt, base64>$<digest, base64>
//
// Project files of earlier versions hold passwords as plain text; such a
// value still verifies, by exact comparison, and is replaced by the hash form
// once it has verified at a login. No function here logs or shows a password.

#include <QString>

namespace UserPassword {

// Config.ini: the password of the built-in administrator "ADMIN", read only
// when a project without users gets that account.
extern const QString kInitialAdminPasswordKey;     // "Users/InitialAdminPassword"
extern const QString kDefaultInitialAdminPassword; // "vexol"
// Config.ini: the PBKDF2 rounds of newly stored hashes (stored hashes carry
// their own count, so a change never locks anybody out).
extern const QString kHashRoundsKey;               // "Users/PasswordHashRounds"
constexpr int kDefaultHashRounds = 100000;
constexpr int kMinHashRounds = 1000;
constexpr int kMaxHashRounds = 10000000;

// The stored form of plain: a fresh random salt, the rounds of the setting.
QString hash(const QString &plain);
// The same with a given round count (clamped to the bounds above).
QString hash(const QString &plain, int rounds);

// Whether stored is in the hash form (and therefore never compared as text).
bool isHashed(const QString &stored);

// Whether typed is the password stored: through the hash for a value in the
// hash form, by exact equality for any other (older, plain) value.
bool verify(const QString &typed, const QString &stored);

// The initial administrator password of the installation (the setting, or
// its default when Config.ini has none).
QString initialAdminPassword();

} // namespace UserPassword
