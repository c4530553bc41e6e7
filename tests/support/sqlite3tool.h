#pragma once
// Reads and writes project files with the sqlite3 command-line program, so a
// test checks what is on disk without the code under test.

#include <QString>

struct Sqlite3Result
{
    bool ok = false;
    QString output;
    QString errors;
};

// Runs sql (statements or a dot command) on file with the sqlite3 program.
Sqlite3Result sqlite3(const QString &file, const QString &sql);

// The output of sql on file without its trailing line breaks, or a text
// beginning "<sqlite3 failed" with the program's errors.
QString sqlite3Text(const QString &file, const QString &sql);
