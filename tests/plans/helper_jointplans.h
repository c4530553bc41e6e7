#pragma once
// The splice-plan tests' fixture: a main window logged in as administrator on
// a project file of its own whose five walls are 2 x 2, 2 x 2, 1 x 1, 2 x 5
// and 1 x 1 screens of 1280 x 720, with the means to lay out a wall, open
// windows on it and save it as a plan the way the tree does.

#include "helper_mainwindow.h"

#include "app/cwallstore.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class CItemOpenWindow;
class CPlanJoint;
class CPlanJointMgr;
class CSceneOpenWindow;
class CTreeWidgetJointPlan;
class Widget;

class JointPlanFixture
{
public:
    JointPlanFixture();
    ~JointPlanFixture();

    bool ok = false;
    QString project;
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<MainWindowFixture> window;

    Widget &widget() const;
    CTreeWidgetJointPlan *tree() const;
    CSceneOpenWindow *scene(int wall) const;
    void setWallName(int wall, const QString &name);
    // Gives wall rows x columns screens (every wall emptied) and makes it current.
    void prepareWall(int wall, int rows, int columns);
    // Makes wall current without touching the walls.
    void showWall(int wall);
    // "ID,input,layer,x,y,width,height,no live video,locked" on the wall.
    void openWindow(int wall, const QString &record);
    // buildNewPlan and writeNewPlanRows in one transaction, as a new plan is saved.
    bool saveNew(const QString &name);
    // The tree's item texts (only the shown ones when visibleOnly).
    QStringList treeTexts(bool visibleOnly) const;
    // A new main window, as the next start builds it (its tree loads the plans).
    void rebuildWindow();
    // Makes a new empty project file (plan columns brought up to date).
    static void makeProject(const QString &path);

private:
    void dropWallWindows();
};

CPlanJointMgr *wallPlans(int wall);
// The plan's window copies as values (none without a plan).
QList<WallWindowRecord> copiesOf(const CPlanJoint *plan);
