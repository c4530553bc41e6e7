/*
 * Cuts state-reply fields out of text: an exact-count split, base-16 numbers, the input/output
 * direction, and MAC addresses read in decimal or colon-hexadecimal form and written back as
 * upper-case hexadecimal. macRecord builds on splitExactly, hexNumber and ReplyConversion::number.
 */
#include "protocol/replyfields.h"

#include "protocol/replyconversion.h"

namespace ReplyFields {

bool splitExactly(const QString &text, const QString &separator, int count, QStringList &parts)
{
    const QStringList found = text.split(separator);
    if (found.size() != count)
        return false;
    parts = found;
    return true;
}

int hexNumber(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 16);
    return ok ? value : 0;
}

int direction(const QString &part)
{
    return part.contains(QLatin1String("In")) ? 1 : 2;
}

int direction(QLatin1String part)
{
    // Scans each adjacent pair of characters, so a part shorter than two characters gives 2.
    for (int i = 0; i + 1 < part.size(); ++i) {
        if (part.at(i) == QLatin1Char('I') && part.at(i + 1) == QLatin1Char('n'))
            return 1;
    }
    return 2;
}

bool macRecord(const QString &value, const QString &decimalSeparator, MacRecord &mac)
{
    constexpr int kBytes = int(std::tuple_size<MacRecord>::value);
    QStringList parts;
    // The decimal form is tried first, so "0,17,34,51,68,85" with "," gives {0,17,34,51,68,85}.
    if (splitExactly(value, decimalSeparator, kBytes, parts)) {
        for (int i = 0; i < kBytes; ++i)
            mac[std::size_t(i)] = ReplyConversion::number(parts.at(i));
        return true;
    }
    if (splitExactly(value, QStringLiteral(":"), kBytes, parts)) {
        // A part that is not hexadecimal becomes 0, yet the record still counts as read.
        for (int i = 0; i < kBytes; ++i)
            mac[std::size_t(i)] = hexNumber(parts.at(i));
        return true;
    }
    return false;
}

QString macText(const MacRecord &mac)
{
    QStringList parts;
    for (int byte : mac)
        parts.append(QStringLiteral("%1").arg(uint(byte), 2, 16, QLatin1Char('0')).toUpper());
    return parts.join(QLatin1Char(':'));
}

} // namespace ReplyFields
