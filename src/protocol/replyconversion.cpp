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

int number(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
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
