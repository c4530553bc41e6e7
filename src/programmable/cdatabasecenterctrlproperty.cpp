/*
 * Keeps the center-control project registry in an SQLite file. The constructor opens the file on a
 * named connection and makes sure the table exists. Every write goes through execWrite as its own
 * bound-value transaction, and the readers reuse the same single query object. A null query marks
 * a registry that failed to open or was closed. Every method tests it first, so such an object
 * runs nothing.
 */
#include "programmable/cdatabasecenterctrlproperty.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

// Every object uses this one connection name, so a second object reuses and reconfigures the
// connection of the first.
const char *const CDataBaseCenterCtrlProperty::kConnectionName = "CenterCtrlDBConnection";

namespace {
namespace cdatabasecenterctrlproperty {

// Files of other installations carry exactly this declaration ("VCHAR" included).
const char *const kCreateStatement =
    "CREATE TABLE IF NOT EXISTS CCenterCtrlProperty ("
    "cccp_ID INTEGER PRIMARY KEY AUTOINCREMENT, "
    "cccp_ProjectName VCHAR NOT NULL UNIQUE, "
    "cccp_HostIP VCHAR, "
    "cccp_DeviceID VCHAR)";

} // namespace cdatabasecenterctrlproperty
} // namespace

CDataBaseCenterCtrlProperty::CDataBaseCenterCtrlProperty(const QString &filePath)
    : m_filePath(filePath)
{
    const QString name = QLatin1String(kConnectionName);
    // An existing connection is fetched without opening it, because open is only called after its
    // file name has been set.
    database = QSqlDatabase::contains(name)
                   ? QSqlDatabase::database(name, false)
                   : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    database.setDatabaseName(filePath);
    if (!database.open()) {
        m_openError = database.lastError().text();
        qWarning() << "center-control registry" << filePath << "cannot be opened:" << m_openError;
        return;
    }
    // SQLite opens a file lazily: a folder, an unreadable file or one that is
    // no database only fails at the first statement, here the table's.
    database.transaction();
    query = new QSqlQuery(database);
    const bool created = createTable();
    if (created && database.commit())
        return;
    // When createTable succeeded, the failure was the commit, so the reason is on the connection;
    // otherwise it is on the query's statement.
    m_openError = created ? database.lastError().text() : query->lastError().text();
    qWarning() << "center-control registry" << filePath << "cannot be opened:" << m_openError;
    database.rollback();
    // close nulls the query, and that null is what isOpen and every operation test.
    close();
}

CDataBaseCenterCtrlProperty::CDataBaseCenterCtrlProperty(QObject *parent) : QObject(parent) {}

CDataBaseCenterCtrlProperty::~CDataBaseCenterCtrlProperty()
{
    close();
}

bool CDataBaseCenterCtrlProperty::createTable()
{
    // With IF NOT EXISTS this is harmless on a file that already has the table, so it runs on
    // every open.
    return query && query->exec(QLatin1String(cdatabasecenterctrlproperty::kCreateStatement));
}

bool CDataBaseCenterCtrlProperty::execWrite(const QString &statement, const QVariantList &values)
{
    if (!query)
        return false;
    // Values bind in order to the ? placeholders. An UPDATE or DELETE that matches no row still
    // executes and returns true.
    database.transaction();
    query->prepare(statement);
    for (const QVariant &value : values)
        query->addBindValue(value);
    if (!query->exec()) {
        qWarning() << "center-control registry:" << query->lastError().text();
        // The rollback ends this write's transaction, so the next write can begin its own.
        database.rollback();
        return false;
    }
    // The result is the commit's, so a statement that ran but could not be committed still reports
    // false.
    return database.commit();
}

bool CDataBaseCenterCtrlProperty::updateHostIP(const QString &hostIP, const QString &projectName)
{
    return execWrite(QStringLiteral("UPDATE CCenterCtrlProperty SET cccp_HostIP = ? "
                                    "WHERE cccp_ProjectName = ?"),
                     {hostIP, projectName});
}

bool CDataBaseCenterCtrlProperty::updateDeviceID(const QString &deviceID,
                                                 const QString &projectName)
{
    return execWrite(QStringLiteral("UPDATE CCenterCtrlProperty SET cccp_DeviceID = ? "
                                    "WHERE cccp_ProjectName = ?"),
                     {deviceID, projectName});
}

bool CDataBaseCenterCtrlProperty::insertProject(const QString &projectName, const QString &hostIP,
                                                const QString &deviceID)
{
    return execWrite(QStringLiteral("INSERT INTO CCenterCtrlProperty "
                                    "(cccp_ProjectName, cccp_HostIP, cccp_DeviceID) "
                                    "VALUES (?, ?, ?)"),
                     {projectName, hostIP, deviceID});
}

bool CDataBaseCenterCtrlProperty::deleteProject(const QString &projectName)
{
    return execWrite(
        QStringLiteral("DELETE FROM CCenterCtrlProperty WHERE cccp_ProjectName = ?"),
        {projectName});
}

int CDataBaseCenterCtrlProperty::projectCount()
{
    // COUNT(*) always yields exactly one row, so a failed exec or a missing row means the table
    // could not be read.
    if (!query || !query->exec(QStringLiteral("SELECT COUNT(*) FROM CCenterCtrlProperty"))
        || !query->next())
        return -1;
    return query->value(0).toInt();
}

QList<CDataBaseCenterCtrlProperty::Project> CDataBaseCenterCtrlProperty::projects()
{
    QList<Project> list;
    if (!query
        || !query->exec(QStringLiteral("SELECT cccp_ProjectName, cccp_HostIP, cccp_DeviceID "
                                       "FROM CCenterCtrlProperty")))
        return list;
    // Each row becomes a Project in the SELECT's column order. A NULL host or device column
    // becomes an empty string.
    while (query->next())
        list.append({query->value(0).toString(), query->value(1).toString(),
                     query->value(2).toString()});
    return list;
}

void CDataBaseCenterCtrlProperty::close()
{
    // Deleting a null pointer does nothing, so close can run twice, as after a failed constructor
    // followed by the destructor.
    delete query;
    query = nullptr;
    // isValid is false for the empty wrapper, which never attached a connection.
    if (database.isValid())
        database.close();
}
