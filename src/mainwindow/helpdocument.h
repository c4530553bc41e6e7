#pragma once
// The help document delivered beside the program: a stored copy whose bytes
// are each rotated left by one bit, and the readable copy restored from it
// the first time help is asked for and kept from then on.

#include <QString>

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
// no readable copy behind.
Restore restore(const QString &folder);

} // namespace HelpDocument
