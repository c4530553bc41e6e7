#pragma once
// The project file as a file: the name an export gets, whether two names are
// one file, copying it whole, telling a readable project from anything else,
// and the version stamp an export leaves in it.

#include <QString>

namespace ProjectFile {

// The version an export stamps into CProjectEx.
extern const char *const kVersion;
// The suffix of new project names and the file dialogs' filter.
extern const char *const kSuffix;
extern const char *const kFilter;   // untranslated; callers pass it through tr()

// The export name of a chosen name: a name whose last three characters are
// "qxw" in any case ends in lower-case "qxw"; any other name gets ".QXW"
// appended ("backup" -> "backup.QXW", "x.QXW" -> "x.qxw", "a.txt" -> "a.txt.QXW").
QString exportName(const QString &chosen);

// True when both names lead to one existing file (symbolic links and "."
// and ".." resolved); false when either does not exist.
bool sameFile(const QString &a, const QString &b);

// Copies source to target through a temporary file beside target that is
// renamed over it once written whole, so target is never missing or half
// written. Backslashes in target become "/". Returns false, copying nothing,
// when source and target are one file, source does not exist, target exists
// and overwrite is false, or a read or write fails.
bool copyFile(const QString &source, const QString &target, bool overwrite);

// True when path is an SQLite file whose every page reads ("PRAGMA
// quick_check"), opened read-only so nothing is written to a file that is
// refused. reason receives the database's complaint on refusal.
bool isReadableProject(const QString &path, QString *reason = nullptr);

// Writes kVersion into CProjectEx of the project at path unless the table
// already holds a row; one transaction. False when the file does not open or
// a statement fails (nothing written then).
bool stampVersion(const QString &path);

} // namespace ProjectFile
