#include "mainwindow/ctoolbarbutton.h"

#include <QEvent>

CToolBarButton::CToolBarButton(QWidget *parent) : QToolButton(parent)
{
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
}

void CToolBarButton::loadIconSet(const QString &path)
{
    m_normal.load(path);
    QString stem = path;
    stem.remove(QStringLiteral(".png"));
    m_hover.load(stem + QStringLiteral("_hover.png"));
    m_checked.load(stem + QStringLiteral("_checked.png"));
    m_disabled.load(stem + QStringLiteral("_disabled.png"));
}

// Every change puts the disabled image in place, then the entries asked for.
void CToolBarButton::setIconEntries(const QPixmap &offImage, const QPixmap &onImage)
{
    QIcon shown = icon();
    if (!m_disabled.isNull())
        shown.addPixmap(m_disabled, QIcon::Disabled, QIcon::Off);
    if (!offImage.isNull())
        shown.addPixmap(offImage, QIcon::Normal, QIcon::Off);
    if (!onImage.isNull())
        shown.addPixmap(onImage, QIcon::Normal, QIcon::On);
    setIcon(shown);
}

void CToolBarButton::setButtonChecked(bool checked)
{
    setChecked(checked);
    if (checked)
        setIconEntries(QPixmap(), m_checked);
    else
        setIconEntries(m_normal);
}

void CToolBarButton::setButtonDisabled(bool disabled)
{
    setDisabled(disabled);
    setIconEntries(disabled ? m_disabled : m_normal);
}

void CToolBarButton::enterEvent(QEvent *event)
{
    setIconEntries(isEnabled() && !isChecked() ? m_hover : m_normal);
    event->accept();
}

void CToolBarButton::leaveEvent(QEvent *event)
{
    setIconEntries(m_normal);
    event->accept();
}
