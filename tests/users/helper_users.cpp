/*
 * Sets up the users tests' world, one fixture per test function. The constructor points the
 * program-wide globals at a fresh program folder and project file, replaces the application status
 * object, and writes the low hash-round setting. It then brings the project's user table up to the
 * three rights columns. widget() builds the main window only on first use and publishes it as
 * g_pWidget. addInput and addOutput register items with the global managers while the fixture
 * keeps ownership; the destructor unregisters each of them before they are freed.
 */
#include "helper_users.h"

#include "app/cappstatus.h"
#include "app/cdatainput.h"
#include "app/cdatamatrixoutput.h"
#include "app/cdatamatrixoutputmgr.h"
#include "app/ctreewidgetsignalmgr.h"
#include "app/cdatabaseproject.h"
#include "app/globals.h"
#include "app/startup.h"
#include "mainwindow/widget.h"
#include "matrix/citemmatrix.h"
#include "users/userpassword.h"

#include "sqlite3tool.h"

#include <QTreeWidgetItem>

// Q_INIT_RESOURCE declares its function in the enclosing namespace: keep
// this at global scope.
static void initOnce()
{
    // A static flag: resources and global managers are set up once per process, while a fixture is
    // built for every test function.
    static bool done = false;
    if (done)
        return;
    done = true;
    Q_INIT_RESOURCE(corvexa);
    createGlobalManagers();
}

UsersFixture::UsersFixture()
{
    initOnce();
    g_strAppDir = m_folder.path();
    m_projectFile = m_folder.projectFolder() + QStringLiteral("users.QXW");
    g_strProjectFile = m_projectFile;
    // The previous fixture's status object is deleted here, so each test starts from fresh
    // application state.
    delete g_pAppStatus;
    g_pAppStatus = new CAppStatus;
    m_folder.writeConfig(UserPassword::kHashRoundsKey, kTestHashRounds);
    // The project file with its tables and the rights columns, as start-up
    // and the login leave it.
    CDataBaseProject db(m_projectFile);
    db.upgradeUserLimit();
    db.upgradeUserTreeLimit();
    db.upgradeUserOutputLimit();
    db.close();
}

UsersFixture::~UsersFixture()
{
    // Items leave the managers' registries before their unique_ptrs free them, so no manager keeps
    // a pointer to a deleted item.
    for (const auto &item : m_inputItems) {
        g_pTreeWidgetSignalMgr->removeInput(item.get());
        g_pTreeWidgetSignalMgr->removeItem(item.get());
    }
    for (const auto &cell : m_outputCells) {
        g_pDataMatrixOutputMgr->removeOutput(cell.get());
        g_pDataMatrixOutputMgr->removeItem(cell.get());
    }
    // The global is cleared before the window is destroyed, so g_pWidget never points at a freed
    // window.
    g_pWidget = nullptr;
    m_widget.reset();
    g_strProjectFile.clear();
    g_strAppDir.clear();
}

QString UsersFixture::sql(const QString &statement) const
{
    return sqlite3Text(m_projectFile, statement);
}

Widget &UsersFixture::widget()
{
    if (!m_widget) {
        m_widget = std::make_unique<Widget>();
        g_pWidget = m_widget.get();
    }
    return *m_widget;
}

void UsersFixture::addInput(const QString &text, int port)
{
    m_inputItems.push_back(std::make_unique<QTreeWidgetItem>(QStringList{text}));
    QTreeWidgetItem *item = m_inputItems.back().get();
    g_pTreeWidgetSignalMgr->items.append(item);
    // A port of 0 registers a bare tree item with no input record.
    if (port != 0) {
        auto *input = new CDataInput;
        input->port = port;
        input->name = text;
        g_pTreeWidgetSignalMgr->setInput(item, input);
    }
}

void UsersFixture::addOutput(const QString &name, int port)
{
    m_outputCells.push_back(std::make_unique<CItemMatrix>());
    CItemMatrix *cell = m_outputCells.back().get();
    g_pDataMatrixOutputMgr->items.append(cell);
    auto *output = new CDataMatrixOutput;
    output->outputPort = port;
    output->name = name;
    g_pDataMatrixOutputMgr->setOutput(cell, output);
}
