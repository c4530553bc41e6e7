/*
 * Locates the center-control area below the program folder and guards operations on it. Project
 * names are checked so each becomes exactly one folder level below that area. Paths are checked so
 * only existing folders strictly inside it qualify. The simulator program found there is started
 * detached on a project, and any failure is shown to the operator. File copies are handed to the
 * project file's copy routine.
 */
#include "programmable/centercontrolfiles.h"

#include "app/cdlginputormessage.h"
#include "app/globals.h"
#include "app/projectfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

bool copyFileToPath(const QString &source, QString target, bool replace)
{
    // The project's copy follows the same rules.
    return ProjectFile::copyFile(source, target, replace);
}

namespace CenterControl {

QString folder()
{
    // g_strAppDir is joined without adding a separator, so it has to end in one.
    return g_strAppDir + QStringLiteral("CenterControl/");
}

QString projectFolder(const QString &projectName)
{
    return folder() + projectName;
}

bool isValidProjectName(const QString &projectName)
{
    // Refusing separators and dot names keeps projectFolder() one level deep. For example, "a/b",
    // "..\x" and ".." are all rejected.
    return !projectName.isEmpty() && projectName != QLatin1String(".")
           && projectName != QLatin1String("..") && !projectName.contains(QLatin1Char('/'))
           && !projectName.contains(QLatin1Char('\\'));
}

bool isInsideCenterControl(const QString &path)
{
    const QFileInfo info(path);
    // canonicalFilePath is empty for a path that does not exist, so a missing root or path gives
    // false. Appending "/" excludes the root itself and a sibling such as "CenterControlOld".
    const QString root = QFileInfo(folder()).canonicalFilePath();
    const QString canonical = info.canonicalFilePath();
    return info.isDir() && !root.isEmpty() && !canonical.isEmpty()
           && canonical.startsWith(root + QLatin1Char('/'));
}

bool startSimulator(const QString &projectName, QWidget *parent)
{
    const QString program = folder() + QStringLiteral("Simulator.exe");
    QString problem;
    // Both messages carry %1, which is filled with the program's native path below. The dialog is
    // modal, so this function returns only after the operator dismisses it.
    if (!QFileInfo(program).isFile())
        problem = QCoreApplication::translate("CenterControl",
                                              "The center control simulator %1 cannot be found.");
    else if (!QProcess::startDetached(program, {projectName}, folder()))
        problem = QCoreApplication::translate("CenterControl",
                                              "The center control simulator %1 cannot be started.");
    if (problem.isEmpty())
        return true;
    CDlgInputOrMessage box(CDlgInputOrMessage::Information,
                           QCoreApplication::translate("CenterControl", "Error"),
                           problem.arg(QDir::toNativeSeparators(program)), QString(), parent);
    box.exec();
    return false;
}

} // namespace CenterControl
