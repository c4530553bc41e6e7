/*
 * Keeps the registered instance guard in a file-local pointer that releaseInstanceGuard and endNow
 * read; setInstanceGuard must be called before an exit can release the guard.
 */
#include "app/programexit.h"

#include "app/cdatabaseproject.h"
#include "app/cinstanceguard.h"
#include "app/configkeys.h"
#include "app/unguessablefolders.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSqlDatabase>

#include <cstdio>
#include <cstdlib>

namespace {
namespace programexit {

CInstanceGuard *g_pRunningGuard = nullptr;

} // namespace programexit
} // namespace

namespace ProgramExit {

void setInstanceGuard(CInstanceGuard *guard)
{
    programexit::g_pRunningGuard = guard;
}

void releaseInstanceGuard()
{
    if (programexit::g_pRunningGuard)
        programexit::g_pRunningGuard->release();
}

void endNow(int code)
{
    // Checked first so that a program which never opened the project connection does not create
    // one; passing false keeps database() from opening it.
    if (QSqlDatabase::contains(QLatin1String(CDataBaseProject::kConnectionName))) {
        QSqlDatabase db = QSqlDatabase::database(QLatin1String(CDataBaseProject::kConnectionName), false);
        if (db.isOpen())
            db.close();
    }
    releaseInstanceGuard();
    // No destructor runs after this: what they would remove goes now.
    UnguessableFolders::removeMade();
    // std::_Exit flushes no stdio buffers, so pending output is written here.
    std::fflush(nullptr);
    std::_Exit(code);
}

bool startNewInstance()
{
    return QProcess::startDetached(QCoreApplication::applicationFilePath(), QStringList(), programFolder());
}

} // namespace ProgramExit
