/*
 * Fills the two drawers in their section order and keeps pointers to their headers and trees for
 * lookups, wall switching and retranslation. buildMatrixDrawer and buildJointDrawer must both run
 * before the other members are used: the getters return null until then, and selectWall and
 * retranslate dereference the stored pointers. The wall arrays hold wall w at index w - 1. Since
 * Drawer::addItem clicks each header it adds, the section added last in each drawer ends up open.
 */
#include "mainwindow/cplandrawers.h"

#include "mainwindow/drawer.h"
#include "matrix/ctreewidgetgroup.h"
#include "plans/ctreewidgetjointplan.h"
#include "plans/ctreewidgetjointplandev.h"
#include "plans/ctreewidgetmatrixplandev.h"
#include "plans/ctreewidgetplan.h"

#include <QCoreApplication>
#include <QPushButton>

namespace {
namespace cplandrawers {

// The headers' texts belong to the main window's catalogue.
QString text(const char *source)
{
    return QCoreApplication::translate("Widget", source);
}

QString wallHeaderText(int wall)
{
    // The argument is filled in after translation, so a translation must keep the %1. Wall 3, for
    // example, gets 3 in place of it.
    return text("Profiles Wall%1(Device)").arg(wall);
}

QPushButton *saveButton()
{
    // Each call makes a new button, which has no parent until a drawer's layout takes it.
    return new QPushButton(QIcon(QStringLiteral(":/images/buttons/iconSave.png")), text("Save"));
}

} // namespace cplandrawers
} // namespace

CPlanDrawers::CPlanDrawers(Drawer *matrixPage, Drawer *jointPage, QObject *parent)
    : QObject(parent), m_pMatrixPage(matrixPage), m_pJointPage(jointPage)
{
}

void CPlanDrawers::buildMatrixDrawer()
{
    m_pBtnMatrixPlanPc = new QPushButton(cplandrawers::text("Profiles(PC)"));
    m_pTreeMatrixPlan = new CTreeWidgetPlan;
    m_pMatrixPage->addItem(m_pBtnMatrixPlanPc, m_pTreeMatrixPlan);
    m_pBtnMatrixPlanDev = new QPushButton(cplandrawers::text("Profiles(Device)"));
    m_pTreeMatrixPlanDev = new CTreeWidgetMatrixPlanDev;
    m_pMatrixPage->addItem(m_pBtnMatrixPlanDev, m_pTreeMatrixPlanDev);
    m_pBtnGroup = new QPushButton(cplandrawers::text("GroupLinkage"));
    m_pTreeGroup = new CTreeWidgetGroup;
    m_pMatrixPage->addItem(m_pBtnGroup, m_pTreeGroup);
    m_pBtnSaveMatrixPlan = cplandrawers::saveButton();
    m_pMatrixPage->addButton(m_pBtnSaveMatrixPlan);
}

void CPlanDrawers::buildJointDrawer()
{
    m_pBtnJointPlanPc = new QPushButton(cplandrawers::text("Profiles(PC)"));
    m_pTreeJointPlan = new CTreeWidgetJointPlan;
    m_pJointPage->addItem(m_pBtnJointPlanPc, m_pTreeJointPlan);
    // Walls 1 to 5 fill indices 0 to 4, and each tree is given its wall number. Wall 5's section
    // is added last, so it is the open one after the build.
    for (int wall = 1; wall <= kWallCount; ++wall) {
        auto *header = new QPushButton(cplandrawers::wallHeaderText(wall));
        auto *tree = new CTreeWidgetJointPlanDev(wall);
        m_wallHeaders[size_t(wall - 1)] = header;
        m_jointPlanDevTrees[size_t(wall - 1)] = tree;
        m_pJointPage->addItem(header, tree);
    }
    m_pBtnSaveJointPlan = cplandrawers::saveButton();
    m_pJointPage->addButton(m_pBtnSaveJointPlan);
}

CTreeWidgetJointPlanDev *CPlanDrawers::jointPlanDevTree(int wall) const
{
    // Wall 0 or 6, for example, gives null.
    return wall >= 1 && wall <= kWallCount ? m_jointPlanDevTrees[size_t(wall - 1)] : nullptr;
}

void CPlanDrawers::selectWall(int wall)
{
    // All wall headers are hidden first, so an out-of-range wall leaves none of them shown.
    for (QPushButton *header : m_wallHeaders)
        header->hide();
    if (wall >= 1 && wall <= kWallCount) {
        QPushButton *header = m_wallHeaders[size_t(wall - 1)];
        // Emitting the header's own signal makes it the sender that Drawer::sl_btnClicked looks up
        // to find the page.
        header->show();
        // The drawer opens the section of the header that was clicked.
        emit header->clicked(false);
    }
    // Runs for every wall number, in range or not.
    m_pTreeJointPlan->filterByCurrentWall();
}

// Uses the same source texts as the builds, so the captions match those the builds set.
void CPlanDrawers::retranslate()
{
    m_pBtnMatrixPlanPc->setText(cplandrawers::text("Profiles(PC)"));
    m_pBtnMatrixPlanDev->setText(cplandrawers::text("Profiles(Device)"));
    m_pBtnGroup->setText(cplandrawers::text("GroupLinkage"));
    m_pBtnSaveMatrixPlan->setText(cplandrawers::text("Save"));
    m_pBtnJointPlanPc->setText(cplandrawers::text("Profiles(PC)"));
    for (int wall = 1; wall <= kWallCount; ++wall)
        m_wallHeaders[size_t(wall - 1)]->setText(cplandrawers::wallHeaderText(wall));
    m_pBtnSaveJointPlan->setText(cplandrawers::text("Save"));
}
