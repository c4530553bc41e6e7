/*
 * Opens the project through CDataBaseProject for one call of body and closes it on every path
 * after a successful open. Writes run inside a transaction that any failure rolls back; reads run
 * without one.
 */
#include "app/projecttransaction.h"

#include "app/cdatabaseproject.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>

bool runProjectTransaction(const QString &projectFile, const std::function<bool(QSqlQuery &)> &body)
{
    // An empty name would open a temporary database that nothing reads again.
    if (projectFile.isEmpty())
        return false;
    CDataBaseProject db(projectFile);
    if (!db.isOpen())
        return false;
    if (!db.database.transaction()) {
        db.close();
        return false;
    }
    bool ok = body(db.query);
    if (ok)
        ok = db.database.commit();
    // Both errors are logged because either a statement of body or the commit itself may be what
    // failed.
    if (!ok) {
        qWarning() << "Project rows not stored:" << db.query.lastError().text()
                   << db.database.lastError().text();
        db.database.rollback();
    }
    // Finishing the query before closing tells the driver that no more rows will be fetched from
    // its last statement.
    db.query.finish();
    db.close();
    return ok;
}

bool runProjectRead(const QString &projectFile, const std::function<bool(CDataBaseProject &)> &body)
{
    if (projectFile.isEmpty())
        return false;
    CDataBaseProject db(projectFile);
    if (!db.isOpen())
        return false;
    const bool ok = body(db);
    db.query.finish();
    db.close();
    return ok;
}
