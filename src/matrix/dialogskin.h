#pragma once
// The skin shared by the matrix view's text and colour dialogs: a rounded
// inner panel on the translucent window, a gradient title frame with the
// title label and the image close button.

#include <QString>

class QFrame;
class QLabel;
class QPushButton;
class QWidget;

namespace DialogSkin {

// The inner panel "widgetMain" with its background image and text colour.
QWidget *makeMainPanel(QWidget *dialog);
// The title frame "titleframe" holding title (31 high) and close (34 x 31),
// without margin.
QFrame *makeTitleFrame(QWidget *parent, QLabel *title, QPushButton *close);

} // namespace DialogSkin
