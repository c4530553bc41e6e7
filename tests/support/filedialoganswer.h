#pragma once
// Answers an open file dialog (Qt's own widgets, as the tests run them) the
// way an operator does: the file list takes the focus, the file is chosen,
// the name box shows its name, and the dialog is accepted.
//
// The focus matters: while the name box has it, QFileDialog::selectFile
// leaves the box's text alone, and the dialog would take the name the box
// held before (or none, and stay open). A dialog shown moments ago is often
// not active yet, so the fault shows only where the answer comes late.

#include <QString>

class QWidget;

namespace FileDialogAnswer {

// Chooses path (absolute) in dialog and accepts it. Returns what went wrong,
// naming path, or an empty string when the dialog took path and closed. A
// dialog still open after the answer, and any box it opened over itself, are
// closed before this returns, so the caller's exec() ends at once.
QString choose(QWidget *dialog, const QString &path);

// choose(), and a fault fails the running test at once with its text.
bool chooseOrFail(QWidget *dialog, const QString &path);

} // namespace FileDialogAnswer
