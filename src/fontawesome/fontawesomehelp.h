#pragma once
// The icon font compiled into the program (":/fontawesome/fa.ttf").

#include <QString>

// The program-wide icon-font family, empty until initFontAwesome fills it.
QString &fontAwesomeFamily();

// Adds the compiled-in icon font to the application fonts and stores its
// first family in family.
void initFontAwesome(QString &family);
