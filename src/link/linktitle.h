#pragma once
// The main window's title while a link is made, up or lost: product, version,
// then the state word ("(Connected)", "(Disconnect)", ...). The state word is
// looked up in the translation context of the part that announced it; the
// product and version have no translation.

#include <QString>

namespace LinkTitle {
inline constexpr char kProduct[] = "Mireltra Switchers ";
inline constexpr char kVersion[] = "V1.0.22(05)";
inline constexpr char kSeparator[] = " ";

// One state word: its source text and the translation context it belongs to.
struct StateWord
{
    const char *context = nullptr;
    const char *source = nullptr;
};

// The whole title for a state word, in the language installed now.
QString text(const StateWord &word);
} // namespace LinkTitle
