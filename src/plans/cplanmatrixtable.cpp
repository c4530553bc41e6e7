/*
 * Reads and writes the rows of matrix plans in the project file through the caller's QSqlQuery.
 * Statements are fixed text or are built only from the constant table list and the output table's
 * column names; every plan name and value is bound by position. Writers prepare a statement once
 * and execute it per row, logging and returning false at the first failure. Readers scan each
 * table once in ID order and sort the rows into hashes keyed by plan name, or by plan and group
 * name for members.
 */
#include "plans/cplanmatrixtable.h"

#include "app/cdatabaseproject.h"
#include "app/projectrows.h"

#include <QDebug>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace {
namespace cplanmatrixtable {

// Handed to COutMatrixTable::columnNames so that the insert and the select of readAllPlanRows both
// get the CPlanOutMatrix column names.
const QString kOutputPrefix = QStringLiteral("cpom_");

// The five tables of a plan with their plan-name columns, in the order a
// plan's rows are deleted and renamed (the name row first).
struct PlanTable
{
    const char *table;
    const char *nameColumn;
};
// deletePlan and renamePlan build one statement per entry, in this order, and table and column
// names come only from here.
const PlanTable kPlanTables[] = {
    {"CPlanOutMatrixName", "cpomn_PlanName"},
    {"CPlanOutMatrix", "cpom_PlanName"},
    {"CMatrixPlanGroupItem", "cmpgi_PlanName"},
    {"CMatrixPlanGroupItemData", "cmpgid_PlanName"},
    {"CPlanIPInputCard", "cpii_PlanName"},
};

const char *const kInsertName = "INSERT INTO CPlanOutMatrixName (cpomn_PlanName) VALUES (?)";
const char *const kInsertFullName =
    "INSERT INTO CPlanOutMatrixName (cpomn_PlanName,cpomn_PlanDescribe,cpomn_PlanSelect,"
    "cpomn_PlanDelayTime) VALUES (?,?,?,?)";
const char *const kSelectNames =
    "SELECT cpomn_PlanName,cpomn_PlanDescribe,cpomn_PlanSelect,cpomn_PlanDelayTime "
    "FROM CPlanOutMatrixName ORDER BY cpomn_ID";
const char *const kDeleteNames = "DELETE FROM CPlanOutMatrixName";
const char *const kInsertGroup =
    "INSERT INTO CMatrixPlanGroupItem (cmpgi_PlanName,cmpgi_Name,cmpgi_CurColor,cmpgi_PreColor) "
    "VALUES (?,?,?,?)";
const char *const kInsertMember =
    "INSERT INTO CMatrixPlanGroupItemData (cmpgid_PlanName,cmpgid_Name,cmpgid_OutPort) VALUES (?,?,?)";
const char *const kSelectAllGroups =
    "SELECT cmpgi_PlanName,cmpgi_Name,cmpgi_CurColor,cmpgi_PreColor FROM CMatrixPlanGroupItem "
    "ORDER BY cmpgi_ID";
const char *const kSelectAllMembers =
    "SELECT cmpgid_PlanName,cmpgid_Name,cmpgid_OutPort FROM CMatrixPlanGroupItemData ORDER BY cmpgid_ID";
const char *const kDeleteGroups = "DELETE FROM CMatrixPlanGroupItem WHERE cmpgi_PlanName = ?";
const char *const kDeleteMembers = "DELETE FROM CMatrixPlanGroupItemData WHERE cmpgid_PlanName = ?";
const char *const kInsertCamera =
    "INSERT INTO CPlanIPInputCard (cpii_PlanName,cpii_Channel,cpii_IP) VALUES (?,?,?)";
const char *const kUpdateOutput =
    "UPDATE CPlanOutMatrix SET cpom_PortIn = ?, cpom_PlanPortIn = ?, cpom_Name = ?, "
    "cpom_CurColor = ?, cpom_PreColor = ?, cpom_Font = ?, cpom_CardType = ?, cpom_Resolution = ?, "
    "cpom_Temperature = ?, cpom_MCUVersion = ?, cpom_FPGAVersion = ? "
    "WHERE cpom_PlanName = ? AND cpom_PortOut = ?";

// A second statement on the project's connection, beside the caller's query.
QSqlQuery secondQuery()
{
    // The false argument fetches the connection without opening it; this second statement lets
    // insertGroups keep two prepared statements at once.
    return QSqlQuery(QSqlDatabase::database(QLatin1String(CDataBaseProject::kConnectionName), false));
}

// Logs the driver error with the step label and always returns false, so callers can write exec()
// || failed(...).
bool failed(const QSqlQuery &query, const char *what)
{
    qWarning() << "Matrix plan rows:" << what << query.lastError().text();
    return false;
}

bool execBound(QSqlQuery &query, const QVariantList &values, const char *what)
{
    // Positions start at 0, so the list must follow the order of the ? markers.
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values.at(i));
    return query.exec() || failed(query, what);
}

bool prepare(QSqlQuery &query, const QString &statement, const char *what)
{
    return query.prepare(statement) || failed(query, what);
}

bool prepare(QSqlQuery &query, const char *statement, const char *what)
{
    return prepare(query, QLatin1String(statement), what);
}

// The index of the plan name in the output select: the output columns fill indexes 0 to 18,
// matching the 19 extra markers of the insert.
constexpr int kOutputColumns = 19;

bool insertGroups(QSqlQuery &query, const QString &name, const QList<CGroupTableRow> &groups)
{
    if (groups.isEmpty())
        return true;
    // Group rows and member rows alternate group by group, so each statement keeps its own
    // prepared form instead of being prepared again at every switch.
    QSqlQuery members = secondQuery();
    if (!prepare(query, kInsertGroup, "group insert") || !prepare(members, kInsertMember, "member insert"))
        return false;
    for (const CGroupTableRow &group : groups) {
        // Colours are stored as their name() text, which readAllPlanRows turns back into QColor.
        if (!execBound(query, {name, group.name, group.current.name(), group.preview.name()},
                       "INSERT CMatrixPlanGroupItem"))
            return false;
        for (int port : group.ports) {
            if (!execBound(members, {name, group.name, port}, "INSERT CMatrixPlanGroupItemData"))
                return false;
        }
    }
    return true;
}

} // namespace cplanmatrixtable
} // namespace

namespace CPlanMatrixTable {

bool insertPlan(QSqlQuery &query, const QString &name, const QVector<COutMatrixTable::Row> &outputs,
                const QList<CGroupTableRow> &groups)
{
    // With no outputs the output insert is skipped, but the name row and the groups are still
    // written.
    if (!outputs.isEmpty()) {
        // The statement lists the plan name and then the output columns, so it has 20 markers in
        // all: one for the name and 19 for the row.
        const QString insert = QStringLiteral("INSERT INTO CPlanOutMatrix (cpom_PlanName,%1) VALUES (?%2)")
                                   .arg(COutMatrixTable::columnNames(cplanmatrixtable::kOutputPrefix),
                                        QStringLiteral(",?").repeated(19));
        if (!cplanmatrixtable::prepare(query, insert, "output insert"))
            return false;
        for (const COutMatrixTable::Row &row : outputs) {
            // The name is bound again on each row before bindRow fills positions 1 onward.
            query.bindValue(0, name);
            COutMatrixTable::bindRow(query, row, 1);
            if (!query.exec())
                return cplanmatrixtable::failed(query, "INSERT CPlanOutMatrix");
        }
    }
    // query is prepared again for the name row, and insertGroups prepares it once more; the &&
    // chain stops at the first failure.
    return cplanmatrixtable::prepare(query, cplanmatrixtable::kInsertName, "name insert")
           && cplanmatrixtable::execBound(query, {name}, "INSERT CPlanOutMatrixName") && cplanmatrixtable::insertGroups(query, name, groups);
}

bool insertCameras(QSqlQuery &query, const QString &name, const QList<CPlanCameraRow> &cameras)
{
    if (cameras.isEmpty())
        return true;
    if (!cplanmatrixtable::prepare(query, cplanmatrixtable::kInsertCamera, "camera insert"))
        return false;
    // Each pair gives the port (first) and the camera address (second), after the plan name.
    for (const CPlanCameraRow &camera : cameras) {
        if (!cplanmatrixtable::execBound(query, {name, camera.first, camera.second}, "INSERT CPlanIPInputCard"))
            return false;
    }
    return true;
}

bool deleteNames(QSqlQuery &query)
{
    // There is no WHERE clause, so every matrix plan's name row goes, with its description,
    // selection and cycle time.
    return query.exec(QLatin1String(cplanmatrixtable::kDeleteNames)) || cplanmatrixtable::failed(query, "DELETE CPlanOutMatrixName");
}

bool insertNames(QSqlQuery &query, const QList<CPlanNameRow> &names)
{
    if (names.isEmpty())
        return true;
    if (!cplanmatrixtable::prepare(query, cplanmatrixtable::kInsertFullName, "name insert"))
        return false;
    for (const CPlanNameRow &row : names) {
        if (!cplanmatrixtable::execBound(query, {row.name, row.describe, row.selected ? 1 : 0, row.delayTime},
                       "INSERT CPlanOutMatrixName"))
            return false;
    }
    return true;
}

bool readNames(QSqlQuery &query, QList<CPlanNameRow> *names)
{
    // The list is cleared first, so a failed select leaves it empty rather than stale.
    names->clear();
    query.setForwardOnly(true);
    if (!query.exec(QLatin1String(cplanmatrixtable::kSelectNames)))
        return cplanmatrixtable::failed(query, "SELECT CPlanOutMatrixName");
    while (query.next()) {
        CPlanNameRow row;
        row.name = query.value(0).toString();
        row.describe = query.value(1).toString();
        row.selected = query.value(2).toBool();
        row.delayTime = query.value(3).toInt();
        names->append(row);
    }
    // Tells the driver that no more rows are fetched, which frees query for the next statement.
    query.finish();
    return true;
}

bool readAllPlanRows(QSqlQuery &query, StoredPlanRows *rows)
{
    *rows = StoredPlanRows();
    query.setForwardOnly(true);
    // The plan name follows the output columns, read as the outputs table's.
    const QByteArray selectOutputs =
        QStringLiteral("SELECT %1,cpom_PlanName FROM CPlanOutMatrix ORDER BY cpom_ID")
            .arg(COutMatrixTable::columnNames(cplanmatrixtable::kOutputPrefix))
            .toUtf8();
    {
        // The reader's scope closes before query runs the group select below.
        CProjectRowReader outputs(query, selectOutputs.constData());
        if (!outputs.isActive()) {
            qWarning() << "Matrix plan rows: SELECT CPlanOutMatrix" << outputs.lastError();
            return false;
        }
        // Rows of one plan follow one another: its list is looked up once.
        QString planName;
        // Example with plan names A, A, B, A in ID order: the hash is looked up for the first A,
        // for B and for the last A. That last lookup returns A's existing list, so A ends with
        // three rows.
        QVector<COutMatrixTable::Row> *planRows = nullptr;
        while (outputs.next()) {
            const QString name = outputs.toString(cplanmatrixtable::kOutputColumns);
            // The null check forces a lookup on the first row even when its plan name is empty and
            // so equals the initial planName.
            if (!planRows || name != planName) {
                planName = name;
                planRows = &rows->outputs[name];
            }
            planRows->append(COutMatrixTable::readRow(outputs));
        }
        // A failure during the loop fails the whole read, and the rows already sorted stay in
        // rows.
        if (outputs.failed()) {
            qWarning() << "Matrix plan rows: SELECT CPlanOutMatrix" << outputs.lastError();
            return false;
        }
    }

    if (!query.exec(QLatin1String(cplanmatrixtable::kSelectAllGroups)))
        return cplanmatrixtable::failed(query, "SELECT CMatrixPlanGroupItem");
    while (query.next()) {
        CGroupTableRow group;
        group.name = query.value(1).toString();
        // A text that names no colour gives an invalid colour.
        group.current = QColor(query.value(2).toString());
        group.preview = QColor(query.value(3).toString());
        // value(0) is the plan name; operator[] creates the plan's list at its first group.
        rows->groups[query.value(0).toString()].append(group);
    }
    query.finish();

    CProjectRowReader members(query, cplanmatrixtable::kSelectAllMembers);
    if (!members.isActive()) {
        qWarning() << "Matrix plan rows: SELECT CMatrixPlanGroupItemData" << members.lastError();
        return false;
    }
    // Members are collected like outputs, but under the pair (plan name, group name), so the same
    // group name in two plans stays apart.
    QPair<QString, QString> group;
    QList<int> *ports = nullptr;
    while (members.next()) {
        const QPair<QString, QString> key(members.toString(0), members.toString(1));
        if (!ports || key != group) {
            group = key;
            ports = &rows->members[key];
        }
        ports->append(members.toInt(2));
    }
    if (members.failed()) {
        qWarning() << "Matrix plan rows: SELECT CMatrixPlanGroupItemData" << members.lastError();
        return false;
    }
    return true;
}

bool updateOutputs(QSqlQuery &query, const QString &name, const QVector<COutMatrixTable::Row> &outputs)
{
    if (outputs.isEmpty())
        return true;
    if (!cplanmatrixtable::prepare(query, cplanmatrixtable::kUpdateOutput, "output update"))
        return false;
    // An UPDATE that matches no row still succeeds, so a row whose port the plan lacks changes
    // nothing.
    for (const COutMatrixTable::Row &row : outputs) {
        // The binding order follows kUpdateOutput: eleven SET values, then the plan name and the
        // output port for the WHERE.
        if (!cplanmatrixtable::execBound(query,
                       {row.portIn, row.planPortIn, row.name, row.currentColor, row.previewColor, row.font,
                        row.cardType, row.resolution, COutMatrixTable::storedTemperature(row.temperature),
                        row.mcuVersion, row.fpgaVersion, name, row.portOut},
                       "UPDATE CPlanOutMatrix"))
            return false;
    }
    return true;
}

bool replaceGroups(QSqlQuery &query, const QString &name, const QList<CGroupTableRow> &groups)
{
    // Both deletes run before insertGroups, so an empty groups list leaves the plan with no groups
    // and no members.
    return cplanmatrixtable::prepare(query, cplanmatrixtable::kDeleteGroups, "group delete")
           && cplanmatrixtable::execBound(query, {name}, "DELETE CMatrixPlanGroupItem")
           && cplanmatrixtable::prepare(query, cplanmatrixtable::kDeleteMembers, "member delete")
           && cplanmatrixtable::execBound(query, {name}, "DELETE CMatrixPlanGroupItemData") && cplanmatrixtable::insertGroups(query, name, groups);
}

bool deletePlan(QSqlQuery &query, const QString &name)
{
    // For example, the first statement is DELETE FROM CPlanOutMatrixName WHERE cpomn_PlanName = ?,
    // and the table name doubles as the log label.
    for (const cplanmatrixtable::PlanTable &table : cplanmatrixtable::kPlanTables) {
        const QString statement =
            QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(QLatin1String(table.table), QLatin1String(table.nameColumn));
        if (!cplanmatrixtable::prepare(query, statement, table.table) || !cplanmatrixtable::execBound(query, {name}, table.table))
            return false;
    }
    return true;
}

bool renamePlan(QSqlQuery &query, const QString &oldName, const QString &newName)
{
    for (const cplanmatrixtable::PlanTable &table : cplanmatrixtable::kPlanTables) {
        // Both %2 are filled by the column, e.g. UPDATE CPlanOutMatrix SET cpom_PlanName = ? WHERE
        // cpom_PlanName = ?, bound as newName and then oldName.
        const QString statement = QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?")
                                      .arg(QLatin1String(table.table), QLatin1String(table.nameColumn));
        if (!cplanmatrixtable::prepare(query, statement, table.table) || !cplanmatrixtable::execBound(query, {newName, oldName}, table.table))
            return false;
    }
    return true;
}

} // namespace CPlanMatrixTable
