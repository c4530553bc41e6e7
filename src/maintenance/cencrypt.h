#pragma once
// Whole-file byte transforms: the one-bit rotations that keep the help
// document in its stored form, a repeating-key XOR copy, hexadecimal helpers,
// AES-256 file encryption (ECB, blocks padded with spaces, the plain length not
// recorded) and the working copies that a sealed file is opened into.
//
// Every routine that writes a file reads the source as raw bytes and writes the
// target whole: when the source or the target cannot be opened, or anything
// fails on the way, the target keeps what it held before and the routine
// returns false.

#include "app/csafesavefile.h"

#include <QByteArray>
#include <QString>

// Every byte rotated right by one bit (0x01 becomes 0x80); undoes rotateLeftFileCopy.
bool rotateRightFileCopy(const QString &source, const QString &target);
// The same; links: whether a symbolic link at target's name is written through or replaced.
bool rotateRightFileCopy(const QString &source, const QString &target, CSafeSaveFile::Links links);
// Every byte rotated left by one bit (0x80 becomes 0x01); undoes rotateRightFileCopy.
bool rotateLeftFileCopy(const QString &source, const QString &target);

// Every byte XOR the key's bytes, the key repeating from its start; an empty
// key copies the file unchanged. Applied twice with one key, gives the source back.
bool xorFileCopy(const QString &source, const QByteArray &key, const QString &target);
// One byte per text byte: text byte XOR key byte, the key repeating.
QByteArray xorBuffer(const QByteArray &text, const QByteArray &key);

// 0 to 15 for 0-9, A-F and a-f; 0 for any other character.
int hexDigitValue(char c);
// Two digits per byte, high digit first; a last digit without its pair is ignored.
QByteArray hexToBytes(const QByteArray &hex);
// Lowercase, two digits per byte, high digit first.
QByteArray bytesToHex(const QByteArray &bytes);

// The working copy of a file: the temporary folder, then the hexadecimal text
// of the file name scrambled with the name key, then ".bin". Only the name
// counts (the part after the last "/" or "\"), so files of one name in
// different folders share one working copy.
QString scrambledTempFileName(const QString &filePath);

// AES-256 over 16-byte blocks, each on its own. The key's first 32 bytes are
// the cipher key (a shorter key is filled with zero bytes). Encryption pads the
// last block with spaces; decryption keeps the spaces (the plain length is not
// recorded), and a trailing part shorter than a block is copied unchanged.
bool aesEncryptFile(const QString &source, const QByteArray &key, const QString &target);
bool aesDecryptFile(const QString &source, const QByteArray &key, const QString &target);

// Mode 0: AES with the key's first 32 bytes; any other mode: XOR copy with the whole key.
bool encryptFileWithKey(const QString &source, const QByteArray &key, const QString &target,
                        int mode);
bool decryptFileWithKey(const QString &source, const QByteArray &key, const QString &target,
                        int mode);

// The working-copy path of filePath. With mode 0 the file is first decrypted
// into it with the file key; an empty result means that decryption failed.
QString openWorkingCopy(const QString &filePath, int mode);
// Encrypts the working copy back into filePath with the file key and deletes
// it. When the file cannot be written the working copy, then the only current
// copy of its contents, is kept and the result is false; otherwise the result
// is whether the deletion succeeded.
bool sealWorkingCopy(const QString &filePath);

// The keys, from Config.ini (defaults when the keys are absent).
QByteArray nameScramblingKey();
QByteArray workingCopyFileKey();
