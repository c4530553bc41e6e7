#pragma once
// The screen mapping in the project file: one CScreenGroupSetting row per
// screen of every wall (wall index 0-4, screen index from 0, output port or
// 0 for a screen without port).

#include <QList>
#include <QString>

struct ScreenGroupRow
{
    int wallIndex = 0;   // wall - 1
    int cellIndex = 0;   // screen - 1, row by row
    int output = 0;      // output port, 0 none
};

class CScreenGroupStore
{
public:
    static constexpr int kWallCount = 5;

    // Replaces every row of the table by rows, in one transaction: false,
    // with the file as it was, when the file is not a readable project or a
    // statement fails.
    static bool save(const QString &projectFile, const QList<ScreenGroupRow> &rows);

    // Reads the rows of walls 0 to 4, each wall's rows in the order the
    // database gives them. False, with rows emptied, when the file is not a
    // readable project or a statement fails.
    static bool load(const QString &projectFile, QList<ScreenGroupRow> &rows);
};
