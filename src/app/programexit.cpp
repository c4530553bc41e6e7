#include "app/programexit.h"

#include "app/cdatabaseproject.h"
#include "app/cinstanceguard.h"
#include "app/configkeys.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSqlDatabase>

#include <cstdio>
#include <cstdlib>

namespace {

CInstanceGuard *g_pRunningGuard = nullptr;

} // namespace

namespace ProgramExit {

void setInstanceGuard(CInstanceGuard *guard)
{
    g_pRunningGuard = guard;
}

void releaseInstanceGuard()
{
    if (g_pRunningGuard)
        g_pRunningGuard->release();
}

void endNow(int code)
{
    if (QSqlDatabase::contains(QLatin1String(CDataBaseProject::kConnectionName))) {
        QSqlDatabase db = QSqlDatabase::database(QLatin1String(CDataBaseProject::kConnectionName), false);
        if (db.isOpen())
            db.close();
    }
    releaseInstanceGuard();
    std::fflush(nullptr);
    std::_Exit(code);
}

bool startNewInstance()
{
    return QProcess::startDetached(QCoreApplication::applicationFilePath(), QStringList(), programFolder());
}

} // namespace ProgramExit
