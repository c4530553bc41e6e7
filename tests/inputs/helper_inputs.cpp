/*
 * Sets up, for each test fixture, the program-wide state the input tree reads. Resources and
 * global managers are made once per process; each fixture gets its own program folder and project
 * path, a new CAppStatus, emptied modified and port registries, and a user level the tree reads
 * through a lambda over a file-scope variable. scanInput registers a CDataInput with the port
 * manager.
 */
#include "helper_inputs.h"

#include "app/cappstatus.h"
#include "app/cdatainput.h"
#include "app/cprojectmodified.h"
#include "app/ctreewidgetsignalmgr.h"
#include "app/cusableportmgr.h"
#include "app/globals.h"
#include "app/startup.h"
#include "inputs/ctreewidgetsignal.h"

// Q_INIT_RESOURCE declares its function in the enclosing namespace: keep
// this at global scope.
static void initOnce()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    Q_INIT_RESOURCE(corvexa);
    createGlobalManagers();
}

namespace {
int g_testUserLevel = 0;
}

InputTreeFixture::InputTreeFixture()
{
    initOnce();
    g_strAppDir = m_folder.path();
    g_strProjectFile = m_folder.projectFolder() + QStringLiteral("test.QXW");
    // The previous fixture's status is freed here, not in the destructor, so each fixture starts
    // with a fresh one.
    delete g_pAppStatus;
    g_pAppStatus = new CAppStatus;
    g_pProjectModified->clear();
    g_pUsablePortMgr->clear();
    g_testUserLevel = 0;
    CTreeWidgetSignal::setUserLevelSource([] { return g_testUserLevel; });
}

InputTreeFixture::~InputTreeFixture()
{
    g_strAppDir.clear();
    g_strProjectFile.clear();
}

QString InputTreeFixture::projectFile() const
{
    return g_strProjectFile;
}

std::unique_ptr<CTreeWidgetSignal> InputTreeFixture::makeTree() const
{
    return std::make_unique<CTreeWidgetSignal>();
}

void InputTreeFixture::setUserLevel(int level)
{
    g_testUserLevel = level;
}

CDataInput *InputTreeFixture::scanInput(int port, int cardType, const QString &name)
{
    auto *input = new CDataInput;
    input->cardType = cardType;
    if (!name.isEmpty())
        input->name = name;
    g_pUsablePortMgr->inputPorts.append(port);
    g_pUsablePortMgr->setInputPort(port, input);
    return input;
}
