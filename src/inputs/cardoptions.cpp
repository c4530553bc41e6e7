/*
 * Reads and applies the stored two-way card choice. firstOptionStored counts a missing key as "1".
 * sendChecked sends the checked option's command through g_pBaseHost and records "1" or "2".
 */
#include "inputs/cardoptions.h"

#include "app/configkeys.h"
#include "link/cbasehost.h"

#include <QRadioButton>

namespace CardOptions {

bool firstOptionStored(const QString &keyFormat, int port)
{
    const auto ini = openConfig();
    return ini->value(keyFormat.arg(port), QStringLiteral("1")).toString().toInt() == 1;
}

bool sendChecked(const QRadioButton *first, const QRadioButton *second, Sender sendFirst,
                 Sender sendSecond, int port, const QString &keyFormat)
{
    const bool isFirst = first->isChecked();
    if (!isFirst && !second->isChecked())
        return false;
    // Without a host the command is skipped, yet the choice is still stored and true is returned.
    if (g_pBaseHost)
        (g_pBaseHost->*(isFirst ? sendFirst : sendSecond))(uint(port));
    if (!keyFormat.isEmpty()) {
        const auto ini = openConfig();
        ini->setValue(keyFormat.arg(port), isFirst ? QStringLiteral("1") : QStringLiteral("2"));
        ini->sync();
    }
    return true;
}

} // namespace CardOptions
