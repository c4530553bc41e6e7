/*
 * Keeps four pixmaps loaded from one base path and writes the one that suits the button's state
 * into its QIcon. writeIcon updates the existing icon rather than building a new one, so any entry
 * it does not write keeps its earlier image.
 */
#include "mainwindow/ctoolbarbutton.h"

#include <QEvent>
#include <QIcon>

CToolBarButton::CToolBarButton(QWidget *parent) : QToolButton(parent)
{
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
}

void CToolBarButton::loadIconSet(const QString &normalImagePath)
{
    m_pixNormal = QPixmap(normalImagePath);
    QString base = normalImagePath;
    // Every ".png" is removed; for example ":/a/b.png" becomes ":/a/b", and then ":/a/b_hover.png"
    // is loaded.
    base.remove(QStringLiteral(".png"));
    m_pixHover = QPixmap(base + QStringLiteral("_hover.png"));
    m_pixChecked = QPixmap(base + QStringLiteral("_checked.png"));
    m_pixDisabled = QPixmap(base + QStringLiteral("_disabled.png"));
}

void CToolBarButton::writeIcon(const QPixmap &offImage, const QPixmap &onImage)
{
    QIcon current = icon();
    // An image of the same size replaces the entry of its mode and state.
    if (!m_pixDisabled.isNull())
        current.addPixmap(m_pixDisabled, QIcon::Disabled, QIcon::Off);
    if (!offImage.isNull())
        current.addPixmap(offImage, QIcon::Normal, QIcon::Off);
    if (!onImage.isNull())
        current.addPixmap(onImage, QIcon::Normal, QIcon::On);
    setIcon(current);
}

void CToolBarButton::setButtonChecked(bool checked)
{
    // Checking a button that was not made checkable would do nothing.
    if (checked && !isCheckable())
        setCheckable(true);
    setChecked(checked);
    // Checked writes the checked image as the On state; unchecked restores the normal image as
    // Off.
    if (checked)
        writeIcon(QPixmap(), m_pixChecked);
    else
        writeIcon(m_pixNormal);
}

void CToolBarButton::setButtonDisabled(bool disabled)
{
    setDisabled(disabled);
    writeIcon(disabled ? m_pixDisabled : m_pixNormal);
}

void CToolBarButton::enterEvent(QEvent *event)
{
    // Only an enabled, unchecked button shows the hover image.
    const bool showHover = isEnabled() && !isChecked();
    writeIcon(showHover ? m_pixHover : m_pixNormal);
    event->accept();
}

void CToolBarButton::leaveEvent(QEvent *event)
{
    writeIcon(m_pixNormal);
    event->accept();
}
