/*
 * Checks dotted IPv4 addresses and TCP ports digit by digit. Each address part must be one to
 * three ASCII digits and each port one to five, within its maximum, so signs, inner blanks and hex
 * are refused.
 */
#include "link/netaddresscheck.h"

#include <QStringList>

namespace NetAddressCheck {

namespace {
namespace netaddresscheck {

constexpr int kOctets = 4;
constexpr int kOctetMax = 255;
constexpr int kPortMax = 65535;

// Only the digits 0-9, at most maxDigits of them, and at most maxValue.
bool isDecimal(const QString &text, int maxDigits, int maxValue, int *value)
{
    if (text.isEmpty() || text.size() > maxDigits)
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    *value = text.toInt();
    return *value <= maxValue;
}

} // namespace netaddresscheck
} // namespace

bool isIPv4Address(const QString &text, QString *canonical)
{
    // Only outer blanks are trimmed, so "1. 2.3.4" fails because the blank stays inside its part.
    const QStringList parts = text.trimmed().split(QLatin1Char('.'));
    if (parts.size() != netaddresscheck::kOctets)
        return false;
    QStringList numbers;
    for (const QString &part : parts) {
        int value = 0;
        if (!netaddresscheck::isDecimal(part, 3, netaddresscheck::kOctetMax, &value))
            return false;
        numbers << QString::number(value);
    }
    if (canonical)
        *canonical = numbers.join(QLatin1Char('.'));
    return true;
}

bool isTcpPort(const QString &text)
{
    int value = 0;
    return netaddresscheck::isDecimal(text.trimmed(), 5, netaddresscheck::kPortMax, &value);
}

} // namespace NetAddressCheck
