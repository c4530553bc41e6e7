#pragma once
// Fields of the device's state and splice replies: a reply's text is cut into
// parts at a separator and each part read as the reply's row says. These sit
// on top of the shared conversions of replyconversion.h.

#include <QString>
#include <QStringList>

#include <array>

namespace ReplyFields {

// Six numbers of a MAC address, one per byte, in the order of the reply.
using MacRecord = std::array<int, 6>;

// The text split at `separator` (empty parts kept) when that gives exactly
// `count` parts; false, with `parts` untouched, otherwise.
bool splitExactly(const QString &text, const QString &separator, int count, QStringList &parts);

// A whole number in base 16; a text that is not one gives 0.
int hexNumber(const QString &text);

// 1 (input) when the direction part contains "In", otherwise 2 (output).
int direction(const QString &part);
int direction(QLatin1String part);

// Six decimal numbers joined by `decimalSeparator`, or else six hexadecimal
// numbers joined by ':'. False, with `mac` untouched, when it is neither.
bool macRecord(const QString &value, const QString &decimalSeparator, MacRecord &mac);

// The record as the network dialogs show it: each number as at least two
// upper-case hexadecimal digits, joined by ':'.
QString macText(const MacRecord &mac);

} // namespace ReplyFields
