#pragma once
// How readable a text is where the operator sees it: the contrast ratio
// (1 to 21, as the web content guidelines count it; 4.5 and more reads well
// at normal sizes) between the text and what lies behind it, measured on
// the rendered window. The program's dialogs draw their backgrounds from
// images and style sheets, so only the picture tells.

#include <QColor>
#include <QRect>

class QWidget;

namespace TextContrast {

// The window of w rendered, cut to area (in w's coordinates; the whole of
// w when empty): the most frequent colour there is taken as the background
// and the colour farthest from it in luminance as the text.
double of(QWidget *w, const QRect &area = QRect());

// The background colour found there (for looks, such as a dark combo box).
QColor backgroundOf(QWidget *w, const QRect &area = QRect());

// The contrast ratio of two colours.
double ratio(const QColor &a, const QColor &b);

} // namespace TextContrast
