#pragma once
// The icon font compiled into the program (":/fontawesome/fa.ttf"). Painters
// build a font from fontAwesomeFamily() and draw one-character icon texts.

#include <QChar>
#include <QString>

// Adds the compiled-in icon font to the application fonts and keeps its first
// family. Called once at start-up, after the resources are registered; a
// missing font stops the program.
void initFontAwesome();

// The icon font's family, empty until initFontAwesome() has run.
const QString &fontAwesomeFamily();

// The one-character text that draws the icon with this code point.
QString fontAwesomeIconText(QChar code);
