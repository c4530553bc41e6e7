#pragma once
// How readable a text is where the operator sees it: the contrast ratio
// (1 to 21, as the web content guidelines count it; 4.5 and more reads well
// at normal sizes) between the text and what lies behind it, measured on
// the rendered window. The program's dialogs draw their backgrounds from
// images and style sheets, so only the picture tells.

#include <QColor>
#include <QRect>

class QLabel;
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

// A label's text against what is drawn behind it, where a background may
// change under the text (a gradient, an image).
struct TextOnBackground {
    double ratio = 1.0;   // the least contrast anywhere behind the text
    QColor text;          // the colour of the letters' strokes
    QColor background;    // the background colour where the contrast is least
    QRect letters;        // where the letters are drawn, in the label
};

// The label's window rendered with the label's text and without it: the
// pixels that differ are the letters; the text colour is the one that
// stands out most from what lies behind it, and it is measured against
// every background pixel inside the letters' bounding box. A label that
// shows no text has ratio 1.
TextOnBackground ofText(QLabel *label);

} // namespace TextContrast
