#pragma once
// What a splice plan holds for the wall: its windows as plain values, taken
// from the plan at once so that a recall never reads the plan again while it
// waits, and the plan's instruction text with the file it is appended to.

#include "app/cwallstore.h"

#include <QByteArray>
#include <QList>
#include <QString>

class CItemOpenWindow;
class CPlanJoint;

namespace JointPlanWindows {

// A window's values as the project and the plans keep them: ID, input, layer,
// scene position and size, live-video and lock flags.
WallWindowRecord valuesOf(const CItemOpenWindow &window);

// The windows of the plan, in list order: its plain copies, or the windows
// of a window manager's list (empty entries and a plan without windows give
// none).
QList<WallWindowRecord> take(const CPlanJoint &plan);

// The plan's instruction lines for wall: "<#VIR%1,%2,%3>" with the plan's rows
// and columns, then one "<#OPEN%1,%2,%3,%4,%5,%6,%7,%8>" per window with the
// geometry multiplied by 4 and then truncated (device pixels). Every line
// ends in CR LF; the text is Latin-1.
QByteArray instructions(int wall, int rows, int columns, const QList<WallWindowRecord> &windows);

// Writes the file's former content followed by bytes, as a whole through a
// temporary file that replaces it, so a failure leaves the file as it was.
// False when the former content cannot be read or the file cannot be written.
bool appendToFile(const QString &path, const QByteArray &bytes);

} // namespace JointPlanWindows
