/*
 * Builds fixtures for the programmable tests and compares what they leave behind.
 * makeSimulatorProject writes a SQLite project with a chosen set of tables, which kTwoPagesSql can
 * fill. makeSimulatorStub writes a shell script that records how it was run. treeOf, sameBytes and
 * boxTexts turn folders, files and message text into values a test can compare.
 */
#include "helper_centercontrol.h"
#include "helperprocess.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

// This SQL fills only General, ImageList and SetOfPages. So it suits makeSimulatorProject as
// extraSql, as long as none of those three is omitted.
const char kTwoPagesSql[] =
    "INSERT INTO SetOfPages VALUES (1, 1), (2, 3);"
    "INSERT INTO General VALUES (5, 1, 0);"
    "INSERT INTO ImageList VALUES (1, 0, X'5031'), (5, 1, X'78'), (5, 2, X'79'), (2, 0, X'5032');";

// cmp -s exits 0 only for identical files. Any difference, or a missing file, gives false.
bool sameBytes(const QString &a, const QString &b)
{
    return HelperProcess::execute(QStringLiteral("cmp"), {QStringLiteral("-s"), a, b}) == 0;
}

bool makeSimulatorProject(const QString &path, const QString &extraSql, const QStringList &omit,
                          bool designTool)
{
    // A table is created unless its name is in omit. ProjectEx comes with one row. ColorInfo is
    // added only for designTool. extraSql runs last, after the tables it fills exist.
    const struct
    {
        const char *table;
        const char *create;
    } tables[] = {
        {"General", "CREATE TABLE General (ID INTEGER, MPageID INTEGER, SPageID INTEGER);"},
        {"ImageList", "CREATE TABLE ImageList (ImgGroupID INTEGER, ImageID INTEGER, "
                      "ListResources BLOB);"},
        {"Project", "CREATE TABLE Project (Name TEXT);"},
        {"ProjectEx", "CREATE TABLE ProjectEx (Project_HostIP TEXT, Project_DeviceID TEXT);"
                      "INSERT INTO ProjectEx VALUES ('192.168.1.50', '7');"},
        {"SetOfPages", "CREATE TABLE SetOfPages (PageID INTEGER, PageType INTEGER);"},
    };
    QString sql;
    for (const auto &t : tables)
        if (!omit.contains(QLatin1String(t.table)))
            sql += QLatin1String(t.create);
    if (designTool)
        sql += QStringLiteral("CREATE TABLE ColorInfo (Color TEXT);");
    sql += extraSql;
    return sqlite3(path, sql).ok;
}

// The list holds relative paths, hidden entries included, with "/" after each directory. It is
// sorted so two trees compare equal whatever order the iterator walks them.
QStringList treeOf(const QString &folder)
{
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    const QDir root(folder);
    while (it.hasNext()) {
        it.next();
        entries << root.relativeFilePath(it.filePath())
                       + (it.fileInfo().isDir() ? QStringLiteral("/") : QString());
    }
    entries.sort();
    return entries;
}

// Each line of the box text becomes one trimmed entry. Blank lines stay as empty strings.
QStringList boxTexts(const QString &seenText)
{
    QStringList texts = seenText.split(QLatin1Char('\n'));
    for (QString &text : texts)
        text = text.trimmed();
    return texts;
}

// The stub writes its working directory, its argument count, then each argument on its own line to
// a .tmp file, and renames it onto recordPath. A reader thus never sees a partial record. The stub
// is owner-only rwx.
bool makeSimulatorStub(const QString &stubPath, const QString &recordPath)
{
    return FileContent::put(stubPath, QStringLiteral("#!/bin/sh\n"
                                              "{ pwd; echo \"$#\"; printf '%s\\n' \"$@\"; } > '%1.tmp'\n"
                                              "mv '%1.tmp' '%1'\n")
                                   .arg(recordPath)
                                   .toUtf8())
           && QFile::setPermissions(stubPath,
                                    QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
