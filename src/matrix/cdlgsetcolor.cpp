/*
 * Lets the operator pick one or two RGB colours, the current and the preview, each with a spin box
 * and a slider per channel and a swatch that shows the result. The constructor only sets the
 * frameless look. initUi must be called with a group count and a purpose before anything is built;
 * until then the colour setters do nothing and the getters read black. Spin boxes and sliders
 * drive each other, and either one repaints its group's swatch. The swatch button opens a colour
 * board, Default loads the purpose's colours, and Yes or Cancel end the dialog as accepted or
 * rejected.
 */
#include "matrix/cdlgsetcolor.h"

#include "mainwindow/cdlgcolorboard.h"
#include "matrix/dialogskin.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
namespace cdlgsetcolor {

// Default colours by purpose: current, then preview.
struct DefaultColours {
    // Matched against the purpose given to initUi; for a purpose not in the table, Default leaves
    // the colours as they are.
    int purpose;
    QColor current;
    QColor preview;
};
const DefaultColours kDefaults[] = {
    {1, QColor(0, 0, 0), QColor(235, 245, 251)},
    {2, QColor(199, 221, 235), QColor(235, 245, 251)},
};

// Used both for the row labels and for object names: group Cur with channel R gives m_pSpinCurR
// and m_pSliderCurR.
const char *const kChannelNames[3] = {"R", "G", "B"};

} // namespace cdlgsetcolor
} // namespace

CDlgSetColor::CDlgSetColor(QWidget *parent) : CFramelessDialog(parent)
{
    applyFramelessWindow(windowFlags());
    // Sets the text colour for the dialog and, through style sheet inheritance, for its children.
    setStyleSheet(QStringLiteral("color:rgb(3,67,115)"));
}

void CDlgSetColor::buildGroup(Group &group, const QString &name, const QString &title)
{
    group.box = new QGroupBox(title);
    group.box->setObjectName(QStringLiteral("groupBox") + name);
    auto *rows = new QGridLayout(group.box);
    rows->setContentsMargins(10, 4, 10, 4);
    rows->setVerticalSpacing(2);
    for (int c = 0; c < 3; ++c) {
        const QString channel = QLatin1String(cdlgsetcolor::kChannelNames[c]);
        group.labels[c] = new QLabel(channel + QLatin1Char(':'));
        group.spins[c] = new QSpinBox;
        group.spins[c]->setObjectName(QStringLiteral("m_pSpin%1%2").arg(name, channel));
        group.spins[c]->setRange(0, 255);
        group.sliders[c] = new QSlider(Qt::Horizontal);
        group.sliders[c]->setObjectName(QStringLiteral("m_pSlider%1%2").arg(name, channel));
        group.sliders[c]->setRange(0, 255);
        rows->addWidget(group.labels[c], c, 0);
        rows->addWidget(group.spins[c], c, 1);
        rows->addWidget(group.sliders[c], c, 2);
        // Spin and slider set each other; the loop ends because setValue emits valueChanged only
        // when the value changes.
        connect(group.spins[c], qOverload<int>(&QSpinBox::valueChanged), group.sliders[c],
                &QSlider::setValue);
        connect(group.sliders[c], &QSlider::valueChanged, group.spins[c], &QSpinBox::setValue);
    }
    group.swatch = new QPushButton;
    group.swatch->setObjectName(QStringLiteral("m_pBtn%1Color").arg(name));
    group.swatch->setFixedSize(100, 100);
    // Not auto-default, so Enter still reaches Yes, the dialog's default button.
    group.swatch->setAutoDefault(false);
}

void CDlgSetColor::initUi(int nGroups, int nPurpose)
{
    // A count or purpose of 0 or less builds nothing, and the spins stay null.
    if (nGroups <= 0 || nPurpose <= 0)
        return;
    m_nGroups = nGroups;
    m_nPurpose = nPurpose;
    stopDrag();

    buildGroup(m_cur, QStringLiteral("Cur"), tr("Current port background color"));
    buildGroup(m_pre, QStringLiteral("Pre"), tr("Preview port background color"));
    m_pBtnYes = new QPushButton(tr("Yes"));
    m_pBtnYes->setObjectName(QStringLiteral("m_pBtnYes"));
    m_pBtnYes->setDefault(true);
    m_pBtnCancel = new QPushButton(tr("Cancel"));
    m_pBtnCancel->setObjectName(QStringLiteral("m_pBtnCancel"));
    m_pBtnDefault = new QPushButton(tr("Default"));
    m_pBtnDefault->setObjectName(QStringLiteral("m_pBtnDefault"));
    m_pBtnClose = new QPushButton;
    m_pBtnClose->setObjectName(QStringLiteral("m_pBtnClose"));
    for (QPushButton *button : {m_pBtnCancel, m_pBtnDefault, m_pBtnClose})
        button->setAutoDefault(false);
    // Purpose 1 gets the font-and-colour title; any other purpose gets the background title.
    auto *title = new QLabel(nPurpose == 1 ? tr("Change font and color") : tr("Change background color"));
    title->setObjectName(QStringLiteral("m_pLabelTitle"));
    title->setIndent(8);

    for (int c = 0; c < 3; ++c) {
        connect(m_cur.spins[c], qOverload<int>(&QSpinBox::valueChanged), this, &CDlgSetColor::sl_changeCurColor);
        connect(m_cur.sliders[c], &QSlider::valueChanged, this, &CDlgSetColor::sl_changeCurColor);
        connect(m_pre.spins[c], qOverload<int>(&QSpinBox::valueChanged), this, &CDlgSetColor::sl_changePreColor);
        connect(m_pre.sliders[c], &QSlider::valueChanged, this, &CDlgSetColor::sl_changePreColor);
    }
    connect(m_pBtnYes, &QPushButton::clicked, this, &CDlgSetColor::sl_sure);
    connect(m_pBtnCancel, &QPushButton::clicked, this, &CDlgSetColor::sl_cancel);
    connect(m_pBtnDefault, &QPushButton::clicked, this, &CDlgSetColor::sl_DefaultColor);
    connect(m_cur.swatch, &QPushButton::clicked, this, &CDlgSetColor::sl_BtnCurColor);
    connect(m_pre.swatch, &QPushButton::clicked, this, &CDlgSetColor::sl_BtnPreColor);
    // The shared close button: its click closes the dialog with 0, as Cancel.
    applyDialogLook(nullptr, nullptr, m_pBtnClose);
    keepFromDragging({m_pBtnYes, m_pBtnCancel, m_pBtnDefault, m_cur.swatch, m_pre.swatch});

    // Done after the connections: each spin goes from 0 to 50, which raises valueChanged and
    // paints both swatches. A caller's setColor afterwards replaces the grey.
    setGroupColor(m_cur, 50, 50, 50);
    setGroupColor(m_pre, 50, 50, 50);
    title->installEventFilter(this);
    m_pBtnClose->installEventFilter(this);

    QWidget *panel = DialogSkin::makeMainPanel(this);
    QFrame *titleFrame = DialogSkin::makeTitleFrame(panel, title, m_pBtnClose);

    auto *boxes = new QVBoxLayout;
    boxes->setSpacing(5);
    // Narrow side margins leave the group boxes room for their titles.
    boxes->setContentsMargins(10, 6, 6, 4);
    boxes->addWidget(m_cur.box);
    boxes->addWidget(m_pre.box);
    auto *swatches = new QVBoxLayout;
    swatches->setSpacing(0);
    swatches->setContentsMargins(2, 10, 6, 10);
    swatches->addWidget(m_cur.swatch);
    swatches->addWidget(m_pre.swatch);
    auto *middle = new QHBoxLayout;
    middle->addLayout(boxes);
    middle->addLayout(swatches);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(10, 4, 10, 6);
    buttons->addStretch();
    buttons->addWidget(m_pBtnDefault);
    buttons->addWidget(m_pBtnYes);
    buttons->addWidget(m_pBtnCancel);

    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(0);
    column->addWidget(titleFrame);
    column->addLayout(middle);
    column->addLayout(buttons);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->addWidget(panel);

    // One group hides the preview box and swatch and uses the shorter height; any count above 1
    // shows both.
    if (nGroups == 1) {
        m_pre.swatch->hide();
        m_pre.box->hide();
        setFixedSize(340, 200);
    } else {
        setFixedSize(340, 300);
    }

    const QFont arial(QStringLiteral("Arial"), 9);
    // The channel rows are tight in 200 and 300 pixels: they share the font.
    setFont(arial);
    for (QWidget *w : {static_cast<QWidget *>(title), static_cast<QWidget *>(m_cur.box),
                       static_cast<QWidget *>(m_pre.box), static_cast<QWidget *>(m_cur.swatch),
                       static_cast<QWidget *>(m_pre.swatch), static_cast<QWidget *>(m_pBtnDefault),
                       static_cast<QWidget *>(m_pBtnClose)})
        w->setFont(arial);
}

void CDlgSetColor::setGroupColor(Group &group, int red, int green, int blue)
{
    if (!group.spins[0])
        return;
    // Setting the spins is enough: their signals move the sliders and repaint the swatch.
    group.spins[0]->setValue(red);
    group.spins[1]->setValue(green);
    group.spins[2]->setValue(blue);
}

QColor CDlgSetColor::groupColor(const Group &group)
{
    if (!group.spins[0])
        return QColor(0, 0, 0);
    return QColor(group.spins[0]->value(), group.spins[1]->value(), group.spins[2]->value(), 255);
}

void CDlgSetColor::refreshSwatch(Group &group)
{
    const QColor c = groupColor(group);
    // The swatch is coloured through a style sheet built from the spin values; 50,50,50 gives
    // background-color: rgb(50,50,50).
    group.swatch->setStyleSheet(
        tr("background-color: rgb(%1,%2,%3)").arg(c.red()).arg(c.green()).arg(c.blue()));
}

void CDlgSetColor::setColor(int red, int green, int blue)
{
    setGroupColor(m_cur, red, green, blue);
}

void CDlgSetColor::setPreColor(int red, int green, int blue)
{
    setGroupColor(m_pre, red, green, blue);
}

QColor CDlgSetColor::getColor() const
{
    return groupColor(m_cur);
}

QColor CDlgSetColor::getPreColor() const
{
    return groupColor(m_pre);
}

void CDlgSetColor::sl_changeCurColor()
{
    refreshSwatch(m_cur);
}

void CDlgSetColor::sl_changePreColor()
{
    refreshSwatch(m_pre);
}

void CDlgSetColor::sl_DefaultColor()
{
    // Purpose 2, for example, sets the current colour to 199,221,235 and the preview to
    // 235,245,251. The swatches are repainted afterwards in every case.
    for (const cdlgsetcolor::DefaultColours &d : cdlgsetcolor::kDefaults) {
        if (d.purpose != m_nPurpose)
            continue;
        setColor(d.current.red(), d.current.green(), d.current.blue());
        setPreColor(d.preview.red(), d.preview.green(), d.preview.blue());
    }
    refreshSwatch(m_cur);
    refreshSwatch(m_pre);
}

void CDlgSetColor::chooseOnBoard(Group &group)
{
    CDlgColorBoard board(this);
    const QColor now = groupColor(group);
    // The board opens on the group's present colour; a rejected board changes nothing.
    board.setColor(now.red(), now.green(), now.blue());
    if (board.exec() != QDialog::Accepted)
        return;
    int red = 0;
    int green = 0;
    int blue = 0;
    board.getColor(red, green, blue);
    // Set through the spins, so the sliders and the swatch follow the chosen colour.
    setGroupColor(group, red, green, blue);
}

void CDlgSetColor::sl_BtnCurColor()
{
    chooseOnBoard(m_cur);
}

void CDlgSetColor::sl_BtnPreColor()
{
    chooseOnBoard(m_pre);
}

void CDlgSetColor::sl_sure()
{
    done(QDialog::Accepted);
}

void CDlgSetColor::sl_cancel()
{
    done(QDialog::Rejected);
}

bool CDlgSetColor::eventFilter(QObject *watched, QEvent *event)
{
    // A double-click on the title or the close button must not reach them.
    if (event->type() == QEvent::MouseButtonDblClick)
        return true;
    // All other events go on to the base dialog's filter.
    return CFramelessDialog::eventFilter(watched, event);
}
