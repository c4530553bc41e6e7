#pragma once
// Checks of the network address and port an operator types before anything
// is stored or tried: an IPv4 address of four decimal numbers from 0 to 255
// separated by dots, and a TCP port from 0 to 65535.

#include <QString>

namespace NetAddressCheck {

// "192.168.1.200" is an address; "abc.999.1.1", "256.1.1.1", "1.2.3",
// "1.2.3.4.5" and "" are not. Surrounding blanks are allowed. On success
// canonical (when given) receives the address without blanks or leading zeros.
bool isIPv4Address(const QString &text, QString *canonical = nullptr);

// A decimal number from 0 to 65535, surrounding blanks allowed.
bool isTcpPort(const QString &text);

} // namespace NetAddressCheck
