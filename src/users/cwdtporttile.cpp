/*
 * Builds a port tile, a picture button above a centred name label in a vertical layout, and keeps
 * the picture and the label colour in step with `selected`. setSelected changes the state without
 * a signal, while toggle, reached through a subclass's picture-click slot, also emits
 * si_changeStyle. showState is the one place that turns the state into a look.
 */
#include "users/cwdtporttile.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
namespace cwdtporttile {
const QColor kNameColour(45, 45, 45);
const QColor kSelectedNameColour(28, 113, 180);
} // namespace cwdtporttile
} // namespace

CWdtPortTile::CWdtPortTile(const Look &look, QWidget *parent)
    : QWidget(parent), m_look(look), nameLabel(new QLabel(this)), pictureButton(new QPushButton(this))
{
    auto *layout = new QVBoxLayout(this);
    pictureButton->setFixedSize(54, 59);
    // Without focus, a click on the picture does not take keyboard focus away from the dialog.
    pictureButton->setFocusPolicy(Qt::NoFocus);
    nameLabel->setFixedSize(m_look.labelWidth, 17);
    nameLabel->setAlignment(Qt::AlignCenter);
    layout->addWidget(pictureButton, 0, Qt::AlignHCenter);
    layout->addWidget(nameLabel, 0, Qt::AlignHCenter);
    // `selected` starts false, so the tile first shows its unselected picture and dark name.
    showState();
}

void CWdtPortTile::setName(const QString &text)
{
    // An empty text keeps whatever name the label already shows.
    if (!text.isEmpty())
        nameLabel->setText(text);
}

QString CWdtPortTile::name() const
{
    return nameLabel->text();
}

void CWdtPortTile::setSelected(bool flag)
{
    selected = flag;
    showState();
}

void CWdtPortTile::toggle()
{
    selected = !selected;
    showState();
    // The signal follows the redraw, so a listener sees the tile already in its new look.
    emit si_changeStyle(selected);
}

void CWdtPortTile::showState()
{
    // The label draws with WindowText; Text is set as well for views that read it.
    QPalette palette = nameLabel->palette();
    const QColor colour = selected ? cwdtporttile::kSelectedNameColour : cwdtporttile::kNameColour;
    palette.setColor(QPalette::All, QPalette::Text, colour);
    palette.setColor(QPalette::All, QPalette::WindowText, colour);
    nameLabel->setPalette(palette);
    // The Look chosen by the state gives the picture path, which becomes the button's border
    // image.
    pictureButton->setStyleSheet(QStringLiteral("QPushButton{border-image:url(%1);}")
                                     .arg(QLatin1String(selected ? m_look.selectedPicture : m_look.picture)));
}
