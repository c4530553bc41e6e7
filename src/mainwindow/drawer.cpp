#include "mainwindow/drawer.h"

#include <QPainter>
#include <QPushButton>
#include <QStyleOption>
#include <QVBoxLayout>

namespace {
const char kDefaultStyle[] =
    "QPushButton[drawer_type='drawer_button'][active=false]{ padding: 5px; color:white; border:1px solid #67696b; background-color: #67696b;}"
    "QPushButton[drawer_type='drawer_button'][active=false]:hover { padding: 5px; color:white; border:1px solid #585858; background-color: #585858;}"
    "QPushButton[drawer_type='drawer_button'][active=true] { padding: 5px; color:white; border:1px solid #090303; background-color: #090303;}"
    "QScrollArea{ border: 0px; background-color: lightblue; }";

void prepareButton(QPushButton *button)
{
    button->setFixedHeight(30);
    button->setFont(QFont(QStringLiteral("Arial"), 9));
    button->setProperty("active", false);
    button->setProperty("drawer_type", "drawer_button");
}
} // namespace

Drawer::Drawer(QWidget *parent) : QWidget(parent), m_pLayout(new QVBoxLayout(this))
{
    m_pLayout->setContentsMargins(0, 0, 0, 0);
    m_pLayout->setSpacing(1);
}

void Drawer::addItem(QPushButton *button, QWidget *page)
{
    m_pLayout->addWidget(button);
    m_pLayout->addWidget(page);
    prepareButton(button);
    m_buttons.append(button);
    m_pages.append(page);
    m_pageOfButton.insert(button, page);
    page->setProperty("drawer_type", "drawer_widget");
    page->setMinimumHeight(400);
    connect(button, &QPushButton::clicked, this, &Drawer::sl_btnClicked);
    button->click();
}

void Drawer::addButton(QPushButton *button)
{
    m_pLayout->addWidget(button);
    prepareButton(button);
    button->setProperty("btntype", "save");
    button->setProperty("tr", button->text());
    m_buttons.append(button);
}

void Drawer::setDrawerStyle(const QString &style)
{
    setStyleSheet(style.isEmpty() ? QString::fromLatin1(kDefaultStyle) : style);
}

void Drawer::sl_btnClicked()
{
    auto *button = qobject_cast<QPushButton *>(sender());
    if (!button)
        return;
    QWidget *page = m_pageOfButton.value(button, nullptr);
    if (!page)
        return;
    for (QPushButton *b : qAsConst(m_buttons))
        b->setProperty("active", false);
    for (QWidget *p : qAsConst(m_pages))
        p->hide();
    button->setProperty("active", true);
    page->show();
    setDrawerStyle(QString());
}

void Drawer::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
