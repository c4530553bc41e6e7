#pragma once
// The pieces of the main window's title while a link is made, up or lost:
// product, version, then the state word ("(Connected)", "(Disconnect)", ...).

namespace LinkTitle {
inline constexpr char kProduct[] = "Mireltra Switchers ";
inline constexpr char kVersion[] = "V1.0.22(05)";
inline constexpr char kSeparator[] = " ";
} // namespace LinkTitle
