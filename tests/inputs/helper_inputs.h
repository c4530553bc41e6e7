#pragma once
// The input tree's world for a test: its own program folder (Config.ini) and
// project file, the program-wide registries emptied, a user level the tree
// reads, and scan records registered the way a port scan leaves them.

#include "programfolder.h"

#include <QString>

#include <memory>

class CDataInput;
class CTreeWidgetSignal;

class InputTreeFixture
{
public:
    InputTreeFixture();
    ~InputTreeFixture();

    ProgramFolder &folder() { return m_folder; }
    // The current project file (not created until a tree or a test opens it).
    QString projectFile() const;

    // A tree as the main window's form builds it, on the current project.
    std::unique_ptr<CTreeWidgetSignal> makeTree() const;

    // The level the tree reads as the logged-in user's (0 at start).
    void setUserLevel(int level);

    // A record of the last port scan for port (name tr("NoName") unless given).
    static CDataInput *scanInput(int port, int cardType = 5, const QString &name = QString());

private:
    ProgramFolder m_folder;
};
