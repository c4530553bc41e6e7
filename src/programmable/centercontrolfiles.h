#pragma once
// Files and folders of the center-control projects below the program folder's
// "CenterControl": the project folders, the copy of an imported file and the
// start of the center-control simulator.

#include <QString>

class QWidget;

// Copies source to target whole (backslashes of target count as "/"). Does
// nothing when both are the same text or the source does not exist; an
// existing target is replaced only when replace is true, otherwise the copy
// fails. A copy that fails leaves the target as it was. True when the target
// holds the copy.
bool copyFileToPath(const QString &source, QString target, bool replace);

namespace CenterControl {

// The program folder's "CenterControl/", where the registry, the simulator and
// the project folders live.
QString folder();
// folder() + name, without a trailing "/".
QString projectFolder(const QString &projectName);

// A project name becomes a folder name directly below folder(): empty names,
// "." and ".." and names holding a separator are refused.
bool isValidProjectName(const QString &projectName);
// True when path is an existing folder whose canonical path lies strictly
// inside folder(), so removing it cannot reach anything outside.
bool isInsideCenterControl(const QString &path);

// Starts folder() + "Simulator.exe" on the project, the name as its only
// argument and folder() as working folder. A missing program or one that does
// not start is reported to the operator ("Error") and yields false.
bool startSimulator(const QString &projectName, QWidget *parent = nullptr);

} // namespace CenterControl
