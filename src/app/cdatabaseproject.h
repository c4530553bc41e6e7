#pragma once
// The project file: one SQLite database reached through the program's single
// named connection "PjrDBConnection". A caller builds a wrapper on its stack
// for one operation, begins a transaction when it writes, runs its statements
// on `query`, commits and calls close(). Wrappers are used one at a time:
// building one re-opens the shared connection on its own path.
//
// The wrapper also brings files written by earlier versions up to the current
// columns (the upgrade members) and rewrites the wall rows when the wall
// layout changes.

#include "app/globals.h"

#include <QObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

class CDataBaseProject : public QObject
{
    Q_OBJECT

public:
    static constexpr int kWallCount = 5;   // walls 1 to 5; index 0 is wall 1
    static const char *const kConnectionName;

    // Opens `path` (the file is created when it does not exist), creates the
    // missing tables and commits; a file that has every table is only read.
    // A file that cannot be opened, is not an
    // SQLite database or cannot take the tables leaves the connection closed:
    // every statement on `query` fails and openSucceeded() is false.
    explicit CDataBaseProject(const QString &path = g_strProjectFile);
    ~CDataBaseProject() override;

    QSqlDatabase database;
    QSqlQuery query;

    // True when the file is a readable project: opened, its schema read and
    // every table present after construction.
    bool openSucceeded() const { return m_bOpenSucceeded; }
    bool isOpen() const { return m_bOpenSucceeded && database.isOpen(); }

    // Reads every page of the file; false for a damaged (for instance
    // truncated) file whose schema alone still reads. Project open uses it
    // before it accepts a file; the everyday wrappers do not pay for it.
    bool checkIntegrity();

    void close();

    // Runs the CREATE TABLE IF NOT EXISTS statements of every table in order
    // and commits; false (and rolled back) when one of them fails.
    bool createTables();

    // Column upgrades for files of earlier versions: each probes for its
    // column and adds the missing columns at the end of the table, then
    // commits the connection's open transaction (the caller's, if it began one).
    void upgradeOpenWindowGeometry();
    void upgradeScreenMargin();
    void upgradePlanJointScreenNames();
    void upgradePlanJointDescribe();
    void createTitleMarqueeTable();
    void upgradeUserLimit();
    void upgradeUserTreeLimit();
    void upgradeUserOutputLimit();
    void upgradeInputColor();

    // Wall-row writers. Each runs as one unit: every statement is checked and
    // on a failure all of its changes are undone and false is returned (the
    // file keeps its previous rows). Inside a caller's transaction the unit is
    // a savepoint of it; on success the open transaction is committed.
    bool updateWallResolutions(const int (&widths)[kWallCount], const int (&heights)[kWallCount]);
    bool updateWallGrids(const int (&rows)[kWallCount], const int (&columns)[kWallCount],
                         const int (&margins)[kWallCount]);
    // Rebuilds the direct-connect cells of all walls (rows x columns cells
    // per wall, numbered from 0) and drops the stored open windows.
    bool rebuildDirectConnectionCells(const int (&rows)[kWallCount], const int (&columns)[kWallCount]);

private:
    bool m_bOpenSucceeded = false;
};
