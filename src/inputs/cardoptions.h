#pragma once
// The two-way card options of the HDMI, HDBaseT and HD card dialogs: the
// first option goes to the device with the analog-audio command, the second
// with the digital-audio command, and the HDMI and HDBaseT dialogs remember
// the last choice per port in Config.ini ("1" first, "2" second; a missing
// key counts as "1"), since the device cannot report it.

#include <QString>

class CBaseHost;
class QRadioButton;

namespace CardOptions {

using Sender = void (CBaseHost::*)(uint port);

// True when the key (with the port in place of %1) names the first option.
bool firstOptionStored(const QString &keyFormat, int port);

// Sends the command of the checked option for port, then stores "1" or "2"
// under the key (none when keyFormat is empty). Nothing when neither is
// checked; true when a command went out.
bool sendChecked(const QRadioButton *first, const QRadioButton *second, Sender sendFirst,
                 Sender sendSecond, int port, const QString &keyFormat);

} // namespace CardOptions
