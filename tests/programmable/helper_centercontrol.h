#pragma once
// Fixtures of the center-control tests: simulator project files (".KRB") made
// with the sqlite3 program, results read back with it, files compared with cmp.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "filecontent.h"
#include "sqlite3tool.h"

// True when cmp finds both files byte-equal.
bool sameBytes(const QString &a, const QString &b);

// A simulator export: the tables General, ImageList, Project, ProjectEx and
// SetOfPages (those in `omit` left out), ColorInfo when designTool is set, one
// ProjectEx row ("192.168.1.50", "7") and the rows of extraSql.
bool makeSimulatorProject(const QString &path, const QString &extraSql = QString(),
                          const QStringList &omit = {}, bool designTool = false);

// Pages (1, type 1) and (2, type 3), object 5 on page 1, images (1, 0, "P1"),
// (5, 1, "x"), (5, 2, "y"), (2, 0, "P2").
extern const char kTwoPagesSql[];

// The texts of a message box as ModalAnswerer saw them, one per label, trimmed.
QStringList boxTexts(const QString &seenText);

// A stand-in simulator at stubPath: writes its working folder, the number of
// its arguments and each argument, one a line, to recordPath (whole, once done).
bool makeSimulatorStub(const QString &stubPath, const QString &recordPath);

// Every file below folder (relative paths, sorted), folders marked with "/".
QStringList treeOf(const QString &folder);
