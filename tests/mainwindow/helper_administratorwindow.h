#pragma once
// A main window on an empty project of its own, logged in as an
// administrator, with nothing of the project modified: the start of the
// ribbon's and the EDID button's tests. At its end the window's link is
// dropped before the window goes, and the project-modified flags are
// cleared once it has gone.

#include "helper_mainwindow.h"

#include <QString>

// The project file, made (empty) and chosen before the window is built.
class EmptyProject
{
protected:
    explicit EmptyProject(const QString &path);
    ~EmptyProject();
};

class AdministratorWindow : private EmptyProject, public MainWindowFixture
{
public:
    // project: the file to make, in a folder of the test's own.
    explicit AdministratorWindow(const QString &project);
    ~AdministratorWindow();
    AdministratorWindow(const AdministratorWindow &) = delete;
    AdministratorWindow &operator=(const AdministratorWindow &) = delete;
};
