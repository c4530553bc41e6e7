/*
 * Builds an accordion: a vertical layout of header buttons, each followed by its page, with extra
 * buttons after them. Each header's click goes to sl_btnClicked, which hides every page, shows the
 * clicked header's page and marks that header with the "active" property the default style sheet
 * matches on. m_mapPages links headers to pages. Buttons from addButton are only in m_listButtons,
 * so they are prepared and styled but never open a page.
 */
#include "mainwindow/drawer.h"

#include <QFont>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <QVBoxLayout>

namespace {
namespace drawer {

const int kButtonHeight = 30;
const int kPageMinimumHeight = 400;

QFont drawerButtonFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(9);
    return font;
}

} // namespace drawer
} // namespace

const QString &Drawer::defaultDrawerStyle()
{
    // Built once, on first use; its selectors match the "drawer_type" and "active" properties that
    // prepareButton sets.
    static const QString style = QStringLiteral(
        "QPushButton[drawer_type='drawer_button'][active=false]{ padding: 5px; color:white; "
        "border:1px solid #67696b; background-color: #67696b;}"
        "QPushButton[drawer_type='drawer_button'][active=false]:hover { padding: 5px; color:white; "
        "border:1px solid #585858; background-color: #585858;}"
        "QPushButton[drawer_type='drawer_button'][active=true] { padding: 5px; color:white; "
        "border:1px solid #090303; background-color: #090303;}"
        "QScrollArea{ border: 0px; background-color: lightblue; }");
    return style;
}

Drawer::Drawer(QWidget *parent) : QWidget(parent), m_pLayout(new QVBoxLayout(this))
{
    m_pLayout->setContentsMargins(0, 0, 0, 0);
    m_pLayout->setSpacing(1);
}

// Buttons and pages are children of the drawer and go with it.
Drawer::~Drawer() = default;

void Drawer::prepareButton(QPushButton *button)
{
    button->setFixedHeight(drawer::kButtonHeight);
    button->setFont(drawer::drawerButtonFont());
    button->setProperty("active", false);
    button->setProperty("drawer_type", "drawer_button");
}

void Drawer::addItem(QPushButton *button, QWidget *page)
{
    m_pLayout->addWidget(button);
    m_pLayout->addWidget(page);
    prepareButton(button);
    m_listButtons.append(button);
    m_listPages.append(page);
    m_mapPages.insert(button, page);
    page->setProperty("drawer_type", "drawer_widget");
    page->setMinimumHeight(drawer::kPageMinimumHeight);
    // The connection must exist before the click below, or the new page would not open.
    connect(button, &QPushButton::clicked, this, &Drawer::sl_btnClicked);
    // The item added last is the open one.
    button->click();
}

void Drawer::addItem(QWidget *page)
{
    auto *button = new QPushButton(tr("New Widget Title"), this);
    addItem(button, page);
    button->setFixedHeight(drawer::kButtonHeight);
}

void Drawer::addButton(QPushButton *button)
{
    m_pLayout->addWidget(button);
    m_listButtons.append(button);
    prepareButton(button);
    // The "tr" property keeps the caption the button had when it was added.
    button->setProperty("btntype", "save");
    button->setProperty("tr", button->text());
}

void Drawer::setDrawerStyle(const QString &styleSheet)
{
    // An empty sheet selects the default style.
    setStyleSheet(styleSheet.isEmpty() ? defaultDrawerStyle() : styleSheet);
}

void Drawer::sl_btnClicked()
{
    auto *clicked = qobject_cast<QPushButton *>(sender());
    if (!clicked)
        return;
    // A sender with no page in the map, such as a button from addButton, changes nothing.
    QWidget *page = m_mapPages.value(clicked, nullptr);
    if (!page)
        return;
    for (QPushButton *button : qAsConst(m_listButtons))
        button->setProperty("active", false);
    for (QWidget *other : qAsConst(m_listPages))
        other->hide();
    clicked->setProperty("active", true);
    page->show();
    // Setting the sheet again makes the changed properties take effect.
    setDrawerStyle(QString());
}

void Drawer::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    // Lets a style-sheet background show on the drawer itself.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    // Without this primitive, a plain QWidget subclass would not paint a style-sheet background.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
