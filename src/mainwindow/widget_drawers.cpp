// The side panel with its two plan drawers, the button that folds it, and
// the full-screen mode with its tip.

#include "mainwindow/widget.h"

#include "ui_widget.h"

#include "app/cappstatus.h"
#include "app/globals.h"
#include "mainwindow/cdlgfullscreentip.h"
#include "mainwindow/drawer.h"
#include "matrix/ctreewidgetgroup.h"
#include "plans/ctreewidgetjointplan.h"
#include "plans/ctreewidgetjointplandev.h"
#include "plans/ctreewidgetmatrixplandev.h"
#include "plans/ctreewidgetplan.h"

#include <QPropertyAnimation>
#include <QPushButton>

namespace {

const char kShowHideStyle[] =
    "QPushButton[showorhide='hide']{border-top-right-radius: 10px; border-bottom-right-radius: 10px; color: white; background-color: #505050;}"
    "QPushButton[showorhide='hide']:hover{border-top-right-radius: 10px; border-bottom-right-radius: 10px; color: blue; background-color: #404040;}"
    "QPushButton[showorhide='show']{border-top-left-radius: 10px; border-bottom-left-radius: 10px; color: white; background-color: #505050;}"
    "QPushButton[showorhide='show']:hover{border-top-left-radius: 10px; border-bottom-left-radius: 10px; color: blue; background-color: #404040;}";

const char kRestoreStyle[] =
    "QPushButton {border-image: url(:/images/window/window-restore.png);}"
    "QPushButton:hover {border-image: url(:/images/window/window-restore-hover.png);}"
    "QPushButton:pressed {border-image: url(:/images/window/window-restore-press.png);}";

QPushButton *saveButton(const QString &text)
{
    return new QPushButton(QIcon(QStringLiteral(":/images/buttons/iconSave.png")), text);
}

} // namespace

void Widget::initMatrixDrawer()
{
    Drawer *drawer = ui->pageMatrix;
    m_pBtnMatrixPlanPc = new QPushButton(tr("Profiles(PC)"));
    m_pTreeMatrixPlan = new CTreeWidgetPlan;
    drawer->addItem(m_pBtnMatrixPlanPc, m_pTreeMatrixPlan);
    m_pBtnMatrixPlanDev = new QPushButton(tr("Profiles(Device)"));
    m_pTreeMatrixPlanDev = new CTreeWidgetMatrixPlanDev;
    drawer->addItem(m_pBtnMatrixPlanDev, m_pTreeMatrixPlanDev);
    m_pBtnGroup = new QPushButton(tr("GroupLinkage"));
    m_pTreeGroup = new CTreeWidgetGroup;
    drawer->addItem(m_pBtnGroup, m_pTreeGroup);
    m_pBtnSaveMatrixPlan = saveButton(tr("Save"));
    drawer->addButton(m_pBtnSaveMatrixPlan);
}

void Widget::initJointDrawer()
{
    Drawer *drawer = ui->pageJoint;
    m_pBtnJointPlanPc = new QPushButton(tr("Profiles(PC)"));
    m_pTreeJointPlan = new CTreeWidgetJointPlan;
    drawer->addItem(m_pBtnJointPlanPc, m_pTreeJointPlan);
    for (int wall = 1; wall <= kWallCount; ++wall) {
        auto *header = new QPushButton(tr("Profiles Wall%1(Device)").arg(wall));
        auto *tree = new CTreeWidgetJointPlanDev(wall);
        m_wallDrawerHeaders[size_t(wall - 1)] = header;
        m_jointPlanDevTrees[size_t(wall - 1)] = tree;
        drawer->addItem(header, tree);
    }
    m_pBtnSaveJointPlan = saveButton(tr("Save"));
    drawer->addButton(m_pBtnSaveJointPlan);
    selectWallPlanDrawer(m_nCurrentWall);
}

QPushButton *Widget::wallDrawerHeader(int wall) const
{
    return wall >= 1 && wall <= kWallCount ? m_wallDrawerHeaders[size_t(wall - 1)] : nullptr;
}

void Widget::selectWallPlanDrawer(int wall)
{
    if (getScreenWallName(wall).isEmpty())
        return;
    for (QPushButton *header : m_wallDrawerHeaders)
        header->hide();
    if (QPushButton *header = wallDrawerHeader(wall)) {
        header->show();
        emit header->clicked(false);
    }
    m_pTreeJointPlan->filterByCurrentWall();
}

void Widget::initDrawerToggleButton()
{
    m_pBtnShowHidePlan = new QPushButton(ui->planWidget);
    m_pBtnShowHidePlan->setObjectName(QStringLiteral("btnShowHidePlan"));
    m_pBtnShowHidePlan->setFixedSize(20, 60);
    m_pBtnShowHidePlan->setIcon(QIcon(QStringLiteral(":/images/hideplan.png")));
    m_pBtnShowHidePlan->setProperty("showorhide", "hide");
    m_pBtnShowHidePlan->setStyleSheet(QString::fromLatin1(kShowHideStyle));
    connect(m_pBtnShowHidePlan, &QPushButton::clicked, this, &Widget::sl_btnShowHideStackedWidget_clicked);
    ui->planWidget->installEventFilter(this);
}

void Widget::sl_btnShowHideStackedWidget_clicked()
{
    const bool folded = ui->pageJoint->isHidden() && ui->pageMatrix->isHidden();
    ui->planWidget->setMaximumWidth(folded ? 200 : 20);
    ui->pageJoint->setVisible(folded);
    ui->pageMatrix->setVisible(folded);
    m_pBtnShowHidePlan->setIcon(QIcon(folded ? QStringLiteral(":/images/hideplan.png")
                                             : QStringLiteral(":/images/showplan.png")));
    m_pBtnShowHidePlan->setProperty("showorhide", folded ? "hide" : "show");
    // Property selectors are matched when the style sheet is set.
    m_pBtnShowHidePlan->setStyleSheet(m_pBtnShowHidePlan->styleSheet());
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
    ui->btnRestore->setStyleSheet(QString::fromLatin1(kRestoreStyle));
    m_bFullScreen = false;
    m_pFullScreenTip->stopHideTimer();
    if (m_pFullScreenTip->isVisible())
        m_pFullScreenTip->done(0);
}

void Widget::showFullScreenTip()
{
    m_pFullScreenTip->move((width() - m_pFullScreenTip->width()) / 2, 100);
    m_pFullScreenTip->show();
    m_pFullScreenTip->startHideTimer();
}

void Widget::slideOutFullScreenTip()
{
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
    m_pFullScreenTip->done(0);
}
