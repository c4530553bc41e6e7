#include "mainwindow/cdlgcolor.h"

#include <QLabel>
#include <QPushButton>

namespace {
namespace cdlgcolor {

// The toolkit's English texts and the program's own in their place. A text
// the toolkit shows translated is left as it is.
struct Retext
{
    bool button;
    const char *found;
    const char *replacement;
};

const Retext kRetexts[] = {
    {true, "&Pick Screen Color", "Capture Screen Color"},
    {true, "&Add to Custom Colors", "Add To Custom Color"},
    {false, "&Basic colors", "Base Color"},
    {false, "&Custom colors", "Add To Custom Color"},
};

void retext(QObject *child)
{
    auto *button = qobject_cast<QPushButton *>(child);
    auto *label = qobject_cast<QLabel *>(child);
    if (!button && !label)
        return;
    const QString text = button ? button->text() : label->text();
    for (const Retext &r : kRetexts) {
        if (r.button != (button != nullptr) || text != QLatin1String(r.found))
            continue;
        if (button)
            button->setText(QString::fromLatin1(r.replacement));
        else
            label->setText(QString::fromLatin1(r.replacement));
        return;
    }
}

} // namespace cdlgcolor
} // namespace

CDlgColor::CDlgColor(QWidget *parent) : QColorDialog(parent)
{
    // Embedded in the board, so never the platform's own dialog.
    setOption(QColorDialog::DontUseNativeDialog);
    setOption(QColorDialog::NoButtons);
    const auto kids = children();
    for (QObject *child : kids)
        cdlgcolor::retext(child);
}
