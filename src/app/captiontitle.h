#pragma once
// A dialog's window title follows its caption, the text in its own title
// bar: when it is shown and after every change of language. The program's
// dialogs are frameless and draw their caption themselves; the window title
// is what window lists, task switchers and screen readers name them by.

#include <QString>

class QLabel;
class QWidget;

namespace CaptionTitle {

// From now on window's title is titleOf(caption's text); an empty caption
// leaves the title as it is. A window follows one caption at a time.
void follow(QWidget *window, QLabel *caption);

// The caption window's title follows, or null.
QLabel *captionOf(const QWidget *window);

// A caption's text as a window title: trimmed, line breaks as blanks,
// without a closing colon.
QString titleOf(const QString &captionText);

} // namespace CaptionTitle
