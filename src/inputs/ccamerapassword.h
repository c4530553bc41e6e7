#pragma once
// The protected form of a camera password in the camera-list files. The key
// is made once per installation from the system's random source and kept in
// the program folder in a file only its owner may read ("camera.key"); no
// key is written in the program. The form is "kx1:" followed by base64 of a
// random 16-byte nonce, the password's UTF-8 bytes enciphered with an
// HMAC-SHA256 key stream, and a 16-byte HMAC-SHA256 tag over both.

#include <QString>

namespace CameraPassword {

// The protected form of password; false (and nothing in protectedText) when
// the key can neither be read nor made.
bool protect(const QString &password, QString *protectedText);

// The password a file holds: a value in the protected form whose tag this
// installation's key confirms gives the password; any other value (a
// password written in clear, a value protected elsewhere) is taken as it
// stands.
QString reveal(const QString &stored);

// Whether text has the outward shape of the protected form.
bool looksProtected(const QString &text);

// The key file of the installation (program folder + "camera.key").
QString keyFilePath();

} // namespace CameraPassword
