#pragma once
// The screen power grids in the project file: the rows of
// CScreenDirectConnection, one per screen cell of a wall (wall 1 to 5, row and
// column from 0, state 1 on, 0 off). Every writer is one checked transaction:
// on a failure nothing of it stays in the file and false is returned.

#include <QList>
#include <QString>

class QSqlQuery;

struct DirectConnectCell
{
    int nRow = 0;
    int nColumn = 0;
    bool bOn = false;
};

class CDirectConnectStore
{
public:
    // The cells of wall, ordered by row, then column. False (and no cells)
    // when the file is not a readable project.
    static bool readWall(const QString &projectFile, int wall, QList<DirectConnectCell> &cells);
    // Inserts rows × columns cells of wall, all off.
    static bool insertGrid(const QString &projectFile, int wall, int rows, int columns);
    // Sets the state of the listed cells (row and column; bOn is ignored) of wall.
    static bool setCellStates(const QString &projectFile, int wall,
                              const QList<DirectConnectCell> &cells, bool on);
    // Sets the state of every cell of wall.
    static bool setWallState(const QString &projectFile, int wall, bool on);

    // For a caller that runs its own transaction on the project: inserts the
    // cells of wall with their states through query; false at the first
    // statement that fails.
    static bool insertCells(QSqlQuery &query, int wall, const QList<DirectConnectCell> &cells);
};
