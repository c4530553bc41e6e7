#include "protocol/replyconversion.h"

#include <QStringList>

namespace ReplyConversion {

QString text(const QByteArray &bytes, TextEncoding encoding)
{
    const int end = bytes.indexOf('\0');
    const QByteArray upToZero = end < 0 ? bytes : bytes.left(end);
    return encoding == TextEncoding::Utf8 ? QString::fromUtf8(upToZero)
                                          : QString::fromLatin1(upToZero);
}

namespace {
namespace replyconversion {

// Most numbers the device sends are a few plain digits: read them directly.
// Nine digits cannot overflow an int, so the value is the one toInt gives.
// Anything else (a sign, blanks, more digits, other characters) is left to
// toInt.
bool plainDigits(const QChar *chars, int size, int &value)
{
    if (size < 1 || size > 9)
        return false;
    int v = 0;
    for (int i = 0; i < size; ++i) {
        const ushort c = chars[i].unicode();
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (c - '0');
    }
    value = v;
    return true;
}

} // namespace replyconversion
} // namespace

int number(const QString &text)
{
    return number(QStringRef(&text));
}

int number(const QStringRef &text)
{
    int value = 0;
    if (replyconversion::plainDigits(text.constData(), text.size(), value))
        return value;
    bool ok = false;
    value = text.toInt(&ok, 10);
    return ok ? value : 0;
}

int trimmedNumber(const char *begin, const char *end)
{
    while (begin != end && isBlank(*begin))
        ++begin;
    while (end != begin && isBlank(end[-1]))
        --end;
    const int size = int(end - begin);
    if (size >= 1 && size <= 9) {
        int value = 0;
        const char *c = begin;
        for (; c != end && *c >= '0' && *c <= '9'; ++c)
            value = value * 10 + (*c - '0');
        if (c == end)
            return value;
    }
    return number(QString::fromLatin1(begin, size));
}

bool plainDecimal(const char *begin, const char *end, float &value)
{
    // Digits d with k of them after the point stand for d / 10^k; with d
    // below 2^53 and k at most 15 both are exact doubles, so the one
    // division is rounded once, as the text's conversion to a double is;
    // the float is then taken from that double, as decimal() takes it.
    constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7,
                                       1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    qint64 digits = 0;
    int count = 0;
    int afterPoint = -1;
    for (const char *c = begin; c != end; ++c) {
        if (*c == '.' && afterPoint < 0 && count > 0) {
            afterPoint = 0;
            continue;
        }
        if (*c < '0' || *c > '9' || ++count > 15)
            return false;
        digits = digits * 10 + (*c - '0');
        if (afterPoint >= 0)
            ++afterPoint;
    }
    if (count == 0 || afterPoint == 0)
        return false;
    value = float(double(digits) / kPowersOfTen[afterPoint < 0 ? 0 : afterPoint]);
    return true;
}

int leadingNumber(const QString &text, int n)
{
    return number(text.left(n));
}

float decimal(const QString &text)
{
    bool ok = false;
    const float value = text.toFloat(&ok);
    return ok ? value : 0.0f;
}

QList<int> list(const QString &text, QChar separator)
{
    QList<int> values;
    const QStringList parts = text.split(separator);
    for (const QString &part : parts)
        values.append(number(part.trimmed()));
    return values;
}

QString dottedAddress(const QString &text)
{
    QString dotted = text;
    dotted.replace(QLatin1Char(','), QLatin1Char('.'));
    return dotted;
}

} // namespace ReplyConversion
