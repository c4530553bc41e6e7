#pragma once
// Whole-file byte transforms: the one-bit rotations that keep the help
// document in its stored form, a repeating-key XOR copy, hexadecimal helpers
// and the scrambled names of working copies.
//
// Every routine that writes a file reads the source as raw bytes and writes the
// target whole: when the source or the target cannot be opened, or anything
// fails on the way, the target keeps what it held before and the routine
// returns false.

#include <QByteArray>
#include <QString>

// Every byte rotated right by one bit (0x01 becomes 0x80); undoes rotateLeftFileCopy.
bool rotateRightFileCopy(const QString &source, const QString &target);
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

// The name-scrambling key, from Config.ini (a default when the key is absent).
QByteArray nameScramblingKey();
