#pragma once
// The users tests' world: a program folder of their own with a project file,
// the program-wide registries and application state, and (on demand) a main
// window as start-up builds it. Config.ini asks for few hash rounds, so the
// sanitizer build hashes passwords quickly; the stored form is the same.

#include "programfolder.h"

#include <QString>

#include <memory>
#include <vector>

class CItemMatrix;
class QTreeWidgetItem;

class Widget;

class UsersFixture
{
public:
    UsersFixture();
    ~UsersFixture();

    ProgramFolder &folder() { return m_folder; }
    QString projectFile() const { return m_projectFile; }
    // Runs sql on the project file with the sqlite3 program; the output text.
    QString sql(const QString &statement) const;

    // The main window (g_pWidget), built on first use.
    Widget &widget();

    // Registers an input tree item with that text (and an input record with
    // that port unless port is 0) or an output cell, in registration order.
    void addInput(const QString &text, int port);
    void addOutput(const QString &name, int port);

    static constexpr int kTestHashRounds = 1000;

private:
    ProgramFolder m_folder;
    QString m_projectFile;
    std::unique_ptr<Widget> m_widget;
    std::vector<std::unique_ptr<QTreeWidgetItem>> m_inputItems;
    std::vector<std::unique_ptr<CItemMatrix>> m_outputCells;
};
