#pragma once
// The lists the port property dialogs offer, by card-type code: the card
// types an input or output card can be switched to, and the resolutions of
// inputs and outputs. Entries marked for translation are translated in the
// context of the dialog that shows them.

#include <QString>
#include <QStringList>

namespace PropertyLists {

// The card-type list of an input (context "CDlgInPropery") and of an output
// (context "CDlgOutputProperty"); empty for a code without entries.
QStringList inputCardTypes(int cardType);
QStringList outputCardTypes(int cardType);

// The 19 input resolutions, the last "noinput" translated.
QStringList inputResolutions();
// The resolutions of one output by its card type, "unknow" last.
QStringList outputResolutions(int cardType);
// The 21 resolutions the several-outputs dialog sets.
QStringList multiOutputResolutions();

// Whether the input dialog sends card-type and switch-type choices for a
// card of this type (the multi-format input cards).
bool inputCardTypeSwitchable(int cardType);
// Whether the one-output dialog sends "$<port><format>Out!" for it.
bool outputCardFormatSwitchable(int cardType);
// VGA and YUV outputs switch their signal type between the two.
bool outputSignalTypeSwitchable(int cardType);
// Card types whose input resolution can be set (VGA, YUV, CV).
bool inputResolutionSettable(int cardType);
// The card-type code of a signal-type index (0 VGA, 1 YUV, 2 YC, 3 CV), else 0.
int signalTypeCode(int index);

} // namespace PropertyLists
