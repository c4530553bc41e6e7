/*
 * Reads and writes the output groups in the project file through SQL on the project's named
 * connection. Each write entry point hands one lambda to runProjectTransaction and returns its
 * result, so a false from any statement inside reports the failure. deleteRows and insertRows are
 * the statement steps those lambdas share, and rewrite chains both inside one call. load goes
 * through runProjectRead instead, joining groups to their members by the stored bytes of the name.
 */
#include "matrix/cgrouptablestore.h"

#include "app/cdatabaseproject.h"
#include "app/projecttransaction.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

namespace {
namespace cgrouptablestore {

// A second statement on the project's connection, beside the wrapper's query.
QSqlQuery secondQuery()
{
    // False asks for the existing connection without opening it. A second query is needed because
    // one QSqlQuery holds one prepared statement, and the group and member inserts alternate row
    // by row.
    return QSqlQuery(QSqlDatabase::database(QLatin1String(CDataBaseProject::kConnectionName), false));
}

} // namespace cgrouptablestore
} // namespace

namespace CGroupTableStore {

bool deleteRows(QSqlQuery &query)
{
    // The second delete runs only when the first succeeds.
    return query.exec(QStringLiteral("DELETE FROM CGroupItem"))
           && query.exec(QStringLiteral("DELETE FROM CGroupItemData"));
}

bool insertRows(QSqlQuery &query, const QList<CGroupTableRow> &groups)
{
    // Two statements prepared once; each group is one row of the first and
    // one row of the second per member.
    QSqlQuery members = cgrouptablestore::secondQuery();
    if (!query.prepare(QStringLiteral(
            "INSERT INTO CGroupItem (cgi_Name,cgi_CurColor,cgi_PreColor) VALUES (?,?,?)"))
        || !members.prepare(QStringLiteral(
            "INSERT INTO CGroupItemData (cgid_Name,cgid_InPort,cgid_OutPort) VALUES (?,?,?)")))
        return false;
    // An empty list prepares both statements and writes nothing; duplicate names are written as
    // separate groups.
    for (const CGroupTableRow &group : groups) {
        query.bindValue(0, group.name);
        // name() writes the colour as #rrggbb with any alpha dropped, so (199, 221, 235) is stored
        // as #c7ddeb.
        query.bindValue(1, group.current.name());
        query.bindValue(2, group.preview.name());
        if (!query.exec())
            return false;
        for (int port : group.ports) {
            members.bindValue(0, group.name);
            // Every member row gets input port 0.
            members.bindValue(1, 0);
            members.bindValue(2, port);
            if (!members.exec())
                return false;
        }
    }
    return true;
}

bool deleteAll(const QString &projectFile)
{
    return runProjectTransaction(projectFile, [](QSqlQuery &query) { return deleteRows(query); });
}

bool insertAll(const QString &projectFile, const QList<CGroupTableRow> &groups)
{
    return runProjectTransaction(projectFile,
                                 [&groups](QSqlQuery &query) { return insertRows(query, groups); });
}

bool rewrite(const QString &projectFile, const QList<CGroupTableRow> &groups)
{
    return runProjectTransaction(projectFile, [&groups](QSqlQuery &query) {
        return deleteRows(query) && insertRows(query, groups);
    });
}

bool load(const QString &projectFile, QList<CGroupTableRow> &groups)
{
    QList<CGroupTableRow> read;
    // The groups are gathered in a local list and appended only on success, so a failed read
    // leaves the caller's list as it was; existing entries are kept, not replaced.
    const bool ok = runProjectRead(projectFile, [&read](CDataBaseProject &db) {
        QSqlQuery &query = db.query;
        // Row order is the order of saving.
        if (!query.exec(QStringLiteral("SELECT cgi_Name,cgi_CurColor,cgi_PreColor,CAST(cgi_Name AS BLOB) "
                                       "FROM CGroupItem ")))
            return false;
        QList<QByteArray> storedNames;
        while (query.next()) {
            CGroupTableRow row;
            row.name = query.value(0).toString();
            // A colour text that QColor cannot parse gives an invalid colour.
            row.current = QColor(query.value(1).toString());
            row.preview = QColor(query.value(2).toString());
            read.append(row);
            storedNames.append(query.value(3).toByteArray());
        }
        // Members by group name, in their stored order; a name that two groups
        // share gives both groups the members of both. Names are matched as
        // the file holds them (their bytes, as SQL compares them), without
        // making a text of every member's name. The input port is not used.
        if (!query.exec(QStringLiteral(
                "SELECT CAST(cgid_Name AS BLOB),cgid_OutPort FROM CGroupItemData ORDER BY cgid_ID")))
            return false;
        QHash<QByteArray, QList<int>> members;
        while (query.next())
            members[query.value(0).toByteArray()].append(int(query.value(1).toLongLong()));
        for (int i = 0; i < read.size(); ++i)
            read[i].ports = members.value(storedNames.at(i));
        return true;
    });
    if (ok)
        groups.append(read);
    return ok;
}

bool rename(const QString &projectFile, const QString &oldName, const QString &newName)
{
    return runProjectTransaction(projectFile, [&](QSqlQuery &query) {
        QSqlQuery members = cgrouptablestore::secondQuery();
        // The comma expressions bind in order, new name for SET then old name for WHERE, before
        // each exec; an old name with no rows updates nothing and still counts as success.
        return query.prepare(QStringLiteral("UPDATE CGroupItem SET cgi_Name=? WHERE cgi_Name=?"))
               && members.prepare(
                   QStringLiteral("UPDATE CGroupItemData SET cgid_Name=? WHERE cgid_Name=?"))
               && (query.addBindValue(newName), query.addBindValue(oldName), query.exec())
               && (members.addBindValue(newName), members.addBindValue(oldName), members.exec());
    });
}

bool updateColors(const QString &projectFile, const QStringList &names, const QColor &current,
                  const QColor &preview)
{
    // Returns before the project file is opened at all.
    if (names.isEmpty())
        return true;
    return runProjectTransaction(projectFile, [&](QSqlQuery &query) {
        if (!query.prepare(QStringLiteral(
                "UPDATE CGroupItem SET cgi_CurColor=?,cgi_PreColor=? WHERE cgi_Name=?")))
            return false;
        // A name with no stored group matches no row and is not an error.
        for (const QString &name : names) {
            query.bindValue(0, current.name());
            query.bindValue(1, preview.name());
            query.bindValue(2, name);
            if (!query.exec())
                return false;
        }
        return true;
    });
}

} // namespace CGroupTableStore
