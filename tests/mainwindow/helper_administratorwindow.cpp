/*
 * Makes and selects an empty project file, logs the window in as Administrators with nothing
 * counted as modified, and drops the device link at teardown.
 */
#include "helper_administratorwindow.h"

#include "app/cdatabaseproject.h"
#include "app/cprojectmodified.h"
#include "app/globals.h"
#include "link/cdlgcommunicate.h"
#include "mainwindow/widget.h"

// This runs first because EmptyProject is listed as the first base, so the file exists before the
// window is built.
EmptyProject::EmptyProject(const QString &path)
{
    {
        CDataBaseProject db(path);
        db.close();
    }
    g_strProjectFile = path;
}

EmptyProject::~EmptyProject()
{
    if (g_pProjectModified)
        g_pProjectModified->clear();
}

AdministratorWindow::AdministratorWindow(const QString &project) : EmptyProject(project)
{
    login(QStringLiteral("Administrators"));
    g_pProjectModified->clear();
}

AdministratorWindow::~AdministratorWindow()
{
    if (g_pWidget)
        widget().dlgCommunicate()->disconnectDevice();
}
