#pragma once
// The help document delivered beside the program: a stored copy whose bytes
// are each rotated left by one bit, and the readable copy restored from it
// the first time help is asked for and kept from then on.

#include <QString>

#include <functional>

class QObject;

namespace HelpDocument {

inline const QString kStoredName = QStringLiteral("CorvexaHelpDocument.pdf");
inline const QString kRestoredName = QStringLiteral("Corvexa Help Document.pdf");

enum class Restore {
    Ready,        // the readable copy exists (it was there, or has just been written)
    NoDocument,   // neither copy exists
    Failed,       // the stored copy could not be read or the copy not written
};

// The readable copy in folder ("/" at the end): kept when it exists,
// otherwise written whole from the stored copy; a write cut short leaves
// no readable copy behind. A symbolic link of the copy's name is replaced
// by the copy; nothing is ever written where it leads.
Restore restore(const QString &folder);

// How long xdg-open must have run before a failure of it no longer means
// that nothing could open the file: where it runs the viewer itself, it ends
// when the viewer does, and ends with a failure code when the viewer
// crashes, however long the guide was shown before.
constexpr int kViewerSettledMs = 5000;

// Opens the file at path in the desktop's viewer for it. failed runs, on
// the GUI thread and possibly later, when nothing could open it. Linux
// desktops open files through xdg-open, which ends with a failure code
// when the desktop knows no program for the file or the program it started
// fails; such a failure counts only within kViewerSettledMs of the start.
// Without xdg-open, Qt's other ways of opening a document are tried, which
// tell only whether one could be started. Whatever runs for the opening
// lives under owner.
void openInViewer(const QString &path, QObject *owner, const std::function<void()> &failed);

} // namespace HelpDocument
