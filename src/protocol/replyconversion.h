#pragma once
// Conversions of the values cut out of device replies. The device writes
// every value as text; a reply's row names one of these conversions.

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QString>
#include <QStringRef>

namespace ReplyConversion {

// How the bytes of a reply's text are read.
enum class TextEncoding { Latin1, Utf8 };

// The bytes up to the first zero byte, read in the given encoding.
QString text(const QByteArray &bytes, TextEncoding encoding = TextEncoding::Latin1);

// A whole decimal number; a text that is not one gives 0.
int number(const QString &text);
int number(const QStringRef &text);

// The Latin-1 bytes [begin, end) with the blanks around them dropped (the
// characters trimmed() drops), read as number() reads a text.
int trimmedNumber(const char *begin, const char *end);

// The Latin-1 bytes [begin, end) as decimal() reads a text, when they are
// plain digits with at most one '.' inside them (at most 15 digits): true
// and the value; false for anything else.
bool plainDecimal(const char *begin, const char *end, float &value);

// Whether trimmed() drops this Latin-1 character.
inline bool isBlank(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return u == 0x20 || (u >= 0x09 && u <= 0x0d) || u == 0x85 || u == 0xa0;
}

// The first n characters as a whole decimal number.
int leadingNumber(const QString &text, int n);

// A decimal number; a text that is not one gives 0.
float decimal(const QString &text);

// The text split at every separator, empty parts included; each part trimmed
// and read as a whole decimal number.
QList<int> list(const QString &text, QChar separator = QLatin1Char(','));

// The device writes addresses with ',' between their numbers; the program
// shows them dotted.
QString dottedAddress(const QString &text);

} // namespace ReplyConversion
