#pragma once
// The side panel's two drawers: matrix plans (PC, device) and output groups
// on one page, splice plans (PC, then one device section per wall) on the
// other, each with its "Save" button. Headers and trees belong to the
// drawers; this object keeps a pointer to each and keeps the splice drawer
// on the selected wall.

#include <QObject>

#include <array>

class Drawer;
class CTreeWidgetGroup;
class CTreeWidgetJointPlan;
class CTreeWidgetJointPlanDev;
class CTreeWidgetMatrixPlanDev;
class CTreeWidgetPlan;
class QPushButton;

class CPlanDrawers : public QObject
{
    Q_OBJECT
public:
    static constexpr int kWallCount = 5;

    CPlanDrawers(Drawer *matrixPage, Drawer *jointPage, QObject *parent = nullptr);

    // "Profiles(PC)", "Profiles(Device)", "GroupLinkage", then "Save";
    // the group section is left open.
    void buildMatrixDrawer();
    // "Profiles(PC)", one device section per wall, then "Save".
    void buildJointDrawer();

    // Shows the wall's device section alone among the walls and opens it
    // (walls 1 to 5), then filters the PC splice plans by the current wall.
    void selectWall(int wall);
    // Sets the headers' captions in the current language.
    void retranslate();

    CTreeWidgetPlan *matrixPlanTree() const { return m_pTreeMatrixPlan; }
    CTreeWidgetMatrixPlanDev *matrixPlanDevTree() const { return m_pTreeMatrixPlanDev; }
    CTreeWidgetGroup *groupTree() const { return m_pTreeGroup; }
    CTreeWidgetJointPlan *jointPlanTree() const { return m_pTreeJointPlan; }
    // Null outside walls 1 to 5.
    CTreeWidgetJointPlanDev *jointPlanDevTree(int wall) const;
    QPushButton *saveMatrixPlanButton() const { return m_pBtnSaveMatrixPlan; }
    QPushButton *saveJointPlanButton() const { return m_pBtnSaveJointPlan; }

private:
    Drawer *m_pMatrixPage;
    Drawer *m_pJointPage;
    CTreeWidgetPlan *m_pTreeMatrixPlan = nullptr;
    CTreeWidgetMatrixPlanDev *m_pTreeMatrixPlanDev = nullptr;
    CTreeWidgetGroup *m_pTreeGroup = nullptr;
    QPushButton *m_pBtnMatrixPlanPc = nullptr;
    QPushButton *m_pBtnMatrixPlanDev = nullptr;
    QPushButton *m_pBtnGroup = nullptr;
    QPushButton *m_pBtnSaveMatrixPlan = nullptr;
    CTreeWidgetJointPlan *m_pTreeJointPlan = nullptr;
    QPushButton *m_pBtnJointPlanPc = nullptr;
    std::array<CTreeWidgetJointPlanDev *, kWallCount> m_jointPlanDevTrees{};
    std::array<QPushButton *, kWallCount> m_wallHeaders{};
    QPushButton *m_pBtnSaveJointPlan = nullptr;
};
