// The side panel with its two plan drawers, the button that folds it, and
// the full-screen mode with its tip.

#include "mainwindow/widget.h"

#include "ui_widget.h"

#include "mainwindow/cdlgfullscreentip.h"
#include "mainwindow/cplandrawers.h"

#include <QPropertyAnimation>
#include <QPushButton>

namespace {
namespace widget_drawers {

// A dynamic property "showorhide" picks the rule. 'hide' rounds the right corners, and 'show'
// rounds the left corners, so the button's shape follows the state it toggles to.
const char kShowHideStyle[] =
    "QPushButton[showorhide='hide']{border-top-right-radius: 10px; border-bottom-right-radius: 10px; color: white; background-color: #505050;}"
    "QPushButton[showorhide='hide']:hover{border-top-right-radius: 10px; border-bottom-right-radius: 10px; color: blue; background-color: #404040;}"
    "QPushButton[showorhide='show']{border-top-left-radius: 10px; border-bottom-left-radius: 10px; color: white; background-color: #505050;}"
    "QPushButton[showorhide='show']:hover{border-top-left-radius: 10px; border-bottom-left-radius: 10px; color: blue; background-color: #404040;}";

// Set on the restore button when full screen ends, because the window is left maximised then.
const char kRestoreStyle[] =
    "QPushButton {border-image: url(:/images/window/window-restore.png);}"
    "QPushButton:hover {border-image: url(:/images/window/window-restore-hover.png);}"
    "QPushButton:pressed {border-image: url(:/images/window/window-restore-press.png);}";

} // namespace widget_drawers
} // namespace

void Widget::initMatrixDrawer()
{
    m_pPlanDrawers->buildMatrixDrawer();
}

void Widget::initJointDrawer()
{
    // The drawers are built first so the current wall's plan drawer can be selected right away.
    m_pPlanDrawers->buildJointDrawer();
    selectWallPlanDrawer(m_nCurrentWall);
}

// A wall without a name leaves the drawer as it was.
void Widget::selectWallPlanDrawer(int wall)
{
    if (getScreenWallName(wall).isEmpty())
        return;
    m_pPlanDrawers->selectWall(wall);
}

CTreeWidgetPlan *Widget::getMatrixPlanTree() const
{
    return m_pPlanDrawers->matrixPlanTree();
}

CTreeWidgetJointPlan *Widget::getJointPlanTree() const
{
    return m_pPlanDrawers->jointPlanTree();
}

CTreeWidgetMatrixPlanDev *Widget::getMatrixPlanDevTree() const
{
    return m_pPlanDrawers->matrixPlanDevTree();
}

CTreeWidgetJointPlanDev *Widget::getJointPlanDevTree(int wall) const
{
    return m_pPlanDrawers->jointPlanDevTree(wall);
}

CTreeWidgetGroup *Widget::getGroupTree() const
{
    return m_pPlanDrawers->groupTree();
}

void Widget::initDrawerToggleButton()
{
    // A 20 by 60 button parented to the plan panel. The panel's events go to this window's
    // eventFilter.
    m_pBtnShowHidePlan = new QPushButton(ui->planWidget);
    m_pBtnShowHidePlan->setObjectName(QStringLiteral("btnShowHidePlan"));
    m_pBtnShowHidePlan->setFixedSize(20, 60);
    m_pBtnShowHidePlan->setIcon(QIcon(QStringLiteral(":/images/hideplan.png")));
    m_pBtnShowHidePlan->setProperty("showorhide", "hide");
    m_pBtnShowHidePlan->setStyleSheet(QString::fromLatin1(widget_drawers::kShowHideStyle));
    connect(m_pBtnShowHidePlan, &QPushButton::clicked, this, &Widget::sl_btnShowHideStackedWidget_clicked);
    ui->planWidget->installEventFilter(this);
}

void Widget::sl_btnShowHideStackedWidget_clicked()
{
    // The panel counts as folded only when both pages are hidden. A click on a folded panel shows
    // both pages and widens it to 200 px. Otherwise it hides them and narrows the panel to 20 px,
    // the button's own width.
    const bool folded = ui->pageJoint->isHidden() && ui->pageMatrix->isHidden();
    ui->planWidget->setMaximumWidth(folded ? 200 : 20);
    ui->pageJoint->setVisible(folded);
    ui->pageMatrix->setVisible(folded);
    m_pBtnShowHidePlan->setIcon(QIcon(folded ? QStringLiteral(":/images/hideplan.png")
                                             : QStringLiteral(":/images/showplan.png")));
    m_pBtnShowHidePlan->setProperty("showorhide", folded ? "hide" : "show");
    // Property selectors are matched when the style sheet is set.
    m_pBtnShowHidePlan->setStyleSheet(m_pBtnShowHidePlan->styleSheet());
    // Keeps the button above the pages that were just shown, so it stays clickable.
    m_pBtnShowHidePlan->raise();
}

void Widget::on_btnFullScreen_clicked()
{
    if (m_bFullScreen)
        exitFullScreen();
    else
        enterFullScreen();
}

void Widget::enterFullScreen()
{
    // The title bar, tabs and plan panel are hidden before going full screen, leaving only the
    // working area.
    ui->windowTitleFrame->hide();
    ui->tabWidget->hide();
    ui->planWidget->hide();
    showFullScreen();
    m_bFullScreen = true;
    showFullScreenTip();
}

// Leaving full screen always ends maximised.
void Widget::exitFullScreen()
{
    ui->windowTitleFrame->show();
    ui->tabWidget->show();
    ui->planWidget->show();
    showMaximized();
    ui->btnRestore->setStyleSheet(QString::fromLatin1(widget_drawers::kRestoreStyle));
    m_bFullScreen = false;
    // Stops the pending hide timer so it cannot slide a tip that is no longer wanted. A tip still
    // showing is closed at once.
    m_pFullScreenTip->stopHideTimer();
    if (m_pFullScreenTip->isVisible())
        m_pFullScreenTip->done(0);
}

void Widget::showFullScreenTip()
{
    // Centres the tip horizontally, 100 px below the top. For example, a window 1920 wide and a
    // tip 400 wide put it at x 760. The move also undoes the off-screen position left by a
    // previous slide-out.
    m_pFullScreenTip->move((width() - m_pFullScreenTip->width()) / 2, 100);
    m_pFullScreenTip->show();
    m_pFullScreenTip->startHideTimer();
}

// The tip's timer repeats; a tip that has already gone has nothing to slide.
void Widget::slideOutFullScreenTip()
{
    if (!m_pFullScreenTip->isVisible())
        return;
    // The animation is parented to the tip and deleted when it stops. Over 500 ms it moves the tip
    // up until its bottom edge reaches the top of the screen, keeping x and width.
    auto *animation = new QPropertyAnimation(m_pFullScreenTip, "geometry", m_pFullScreenTip);
    const QRect from = m_pFullScreenTip->geometry();
    animation->setDuration(500);
    animation->setStartValue(from);
    animation->setEndValue(QRect(from.x(), -from.height(), from.width(), from.height()));
    connect(animation, &QPropertyAnimation::finished, this, &Widget::sl_animationFinished);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void Widget::sl_animationFinished()
{
    // Closes the tip once it has slid out of view.
    m_pFullScreenTip->done(0);
}
