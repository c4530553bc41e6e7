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

} // namespace

int number(const QString &text)
{
    return number(QStringRef(&text));
}

int number(const QStringRef &text)
{
    int value = 0;
    if (plainDigits(text.constData(), text.size(), value))
        return value;
    bool ok = false;
    value = text.toInt(&ok, 10);
    return ok ? value : 0;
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
