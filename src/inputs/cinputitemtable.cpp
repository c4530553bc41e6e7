/*
 * Holds the statements of the CInputItem table and the three calls on it: each opens the named
 * project file through CDataBaseProject, runs its statements on that object's one query, finishes
 * the query and closes the file before returning. Rows pass through bindRow and readRow, which
 * follow the column order of kInsert and kSelect, so a column added to one string needs the same
 * position in the other and in both helpers. Writing runs in a transaction that is rolled back on
 * any failure.
 */
#include "inputs/cinputitemtable.h"

#include "app/cdatabaseproject.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {
namespace cinputitemtable {

// Fifteen placeholders, bound by position in bindRow.
const char *const kInsert =
    "INSERT INTO CInputItem (cii_Port, cii_Name, cii_CardType, cii_Resolution, "
    "cii_Temperature, cii_MCUVersion, cii_FPGAVersion, cii_Bright, cii_Contrast, "
    "cii_Saturation, cii_Sharp, cii_Red, cii_Green, cii_Blue, cii_Color) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

// readRow reads these columns by index 0 to 14.
const char *const kSelect =
    "SELECT cii_Port,cii_Name,cii_CardType,cii_Resolution,cii_Temperature,cii_MCUVersion,"
    "cii_FPGAVersion,cii_Bright,cii_Contrast,cii_Saturation,cii_Sharp,cii_Red,cii_Green,"
    "cii_Blue,cii_Color FROM CInputItem";

const char *const kDelete = "DELETE FROM CInputItem";

// SQLite takes an empty file name for a temporary database: rows "written"
// there are lost, so no project is opened without a name.
bool named(const QString &projectFile)
{
    return !projectFile.isEmpty();
}

void bindRow(QSqlQuery &query, const CInputItemTable::Row &row)
{
    // The temperature goes in as text: 36.5f becomes "36.5", 1234567.0f becomes "1.23457e+06".
    const QVariantList values = {row.port,        row.name,        row.cardType,
                                 row.resolution,  CInputItemTable::temperatureText(row.temperature),
                                 row.mcuVersion,  row.fpgaVersion, row.bright,
                                 row.contrast,    row.saturation,  row.sharp,
                                 row.red,         row.green,       row.blue,
                                 row.color};
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values.at(i));
}

CInputItemTable::Row readRow(const QSqlQuery &query)
{
    CInputItemTable::Row row;
    row.port = query.value(0).toInt();
    row.name = query.value(1).toString();
    row.cardType = query.value(2).toInt();
    row.resolution = query.value(3).toString();
    row.temperature = query.value(4).toFloat();
    row.mcuVersion = query.value(5).toString();
    row.fpgaVersion = query.value(6).toString();
    row.bright = query.value(7).toInt();
    row.contrast = query.value(8).toInt();
    row.saturation = query.value(9).toInt();
    row.sharp = query.value(10).toInt();
    row.red = query.value(11).toInt();
    row.green = query.value(12).toInt();
    row.blue = query.value(13).toInt();
    row.color = query.value(14).toString();
    return row;
}

} // namespace cinputitemtable
} // namespace

QString CInputItemTable::temperatureText(float temperature)
{
    // Six significant digits in general format, so a large value switches to exponent form, as in
    // 1234567 to "1.23457e+06".
    return QString::number(double(temperature), 'g', 6);
}

bool CInputItemTable::deleteAll(const QString &projectFile)
{
    if (!cinputitemtable::named(projectFile))
        return false;
    CDataBaseProject db(projectFile);
    // A file that does not open starts no transaction; ok stays false.
    bool ok = db.isOpen() && db.database.transaction();
    if (ok)
        ok = db.query.exec(QLatin1String(cinputitemtable::kDelete)) && db.database.commit();
    // Only an open database has a transaction to roll back.
    if (!ok && db.database.isOpen()) {
        qWarning() << "Inputs not deleted:" << db.query.lastError().text();
        db.database.rollback();
    }
    db.query.finish();
    db.close();
    return ok;
}

bool CInputItemTable::rewrite(const QString &projectFile, const QVector<Row> &rows,
                              const RowWritten &rowWritten)
{
    if (!cinputitemtable::named(projectFile))
        return false;
    CDataBaseProject db(projectFile);
    if (!db.isOpen() || !db.database.transaction()) {
        db.close();
        return false;
    }
    QSqlQuery &query = db.query;
    // The delete and the inserts share one transaction, so a failed insert also brings the deleted
    // rows back.
    bool ok = query.exec(QLatin1String(cinputitemtable::kDelete)) && query.prepare(QLatin1String(cinputitemtable::kInsert));
    // The loop stops at the first failing row and rowWritten is not called for it: with three rows
    // and the second failing, only rowWritten(0) runs, then everything is rolled back.
    for (int i = 0; ok && i < rows.size(); ++i) {
        cinputitemtable::bindRow(query, rows.at(i));
        ok = query.exec();
        if (ok && rowWritten)
            rowWritten(i);
    }
    if (ok)
        ok = db.database.commit();
    if (!ok) {
        qWarning() << "Inputs not saved:" << query.lastError().text() << db.database.lastError().text();
        db.database.rollback();
    }
    query.finish();
    db.close();
    return ok;
}

bool CInputItemTable::load(const QString &projectFile, QVector<Row> *rows)
{
    // Cleared first, so every failure, even an empty file name, leaves the caller an empty vector.
    rows->clear();
    if (!cinputitemtable::named(projectFile))
        return false;
    CDataBaseProject db(projectFile);
    if (!db.isOpen()) {
        db.close();
        return false;
    }
    // The upgrade runs before the select because kSelect names cii_Color.
    db.upgradeInputColor();
    QSqlQuery &query = db.query;
    query.setForwardOnly(true);
    const bool ok = query.exec(QLatin1String(cinputitemtable::kSelect));
    if (ok) {
        while (query.next())
            rows->append(cinputitemtable::readRow(query));
    } else {
        qWarning() << "Inputs not read:" << query.lastError().text();
    }
    query.finish();
    db.close();
    return ok;
}
