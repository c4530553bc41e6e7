#include "matrix/coutmatrixtable.h"

#include "app/cdatabaseproject.h"
#include "app/projecttransaction.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

// The writing and the reading statements name the 19 columns in one order.
#define OUTPUT_COLUMNS                                                                        \
    "com_PortIn,com_PlanPortIn,com_PortOut,com_Name,com_CurColor,com_PreColor,com_Font,"      \
    "com_CardType,com_Resolution,com_Temperature,com_MCUVersion,com_FPGAVersion,com_Bright," \
    "com_Contrast,com_Saturation,com_Sharp,com_Red,com_Green,com_Blue"

const char *const kDelete = "DELETE FROM COutMatrix";
const char *const kInsertZoom = "INSERT INTO COutMatrix (com_PortIn,com_PortOut) VALUES (?,?)";
const char *const kInsert = "INSERT INTO COutMatrix (" OUTPUT_COLUMNS
                            ") VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)";
const char *const kSelect = "SELECT " OUTPUT_COLUMNS
                            " FROM COutMatrix WHERE com_CardType < ? OR com_CardType IS NULL";
// The zoom row keeps its NULL columns: a port report never names it.
const char *const kUpdateResolution =
    "UPDATE COutMatrix SET com_Resolution = ? WHERE com_PortOut = ? "
    "AND (com_PortIn IS NULL OR com_PortIn <> -1)";
const char *const kUpdateTemperature =
    "UPDATE COutMatrix SET com_Temperature = ? WHERE com_PortOut BETWEEN ? AND ? "
    "AND (com_PortIn IS NULL OR com_PortIn <> -1)";

#undef OUTPUT_COLUMNS

void bindRow(QSqlQuery &query, const COutMatrixTable::Row &row)
{
    const QVariantList values = {row.portIn,        row.planPortIn,   row.portOut,
                                 row.name,          row.currentColor, row.previewColor,
                                 row.font,          row.cardType,     row.resolution,
                                 COutMatrixTable::storedTemperature(row.temperature),
                                 row.mcuVersion,    row.fpgaVersion,  row.bright,
                                 row.contrast,      row.saturation,   row.sharp,
                                 row.red,           row.green,        row.blue};
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values.at(i));
}

COutMatrixTable::Row readRow(const QSqlQuery &query)
{
    COutMatrixTable::Row row;
    row.portIn = query.value(0).toInt();
    row.planPortIn = query.value(1).toInt();
    row.portOut = query.value(2).toInt();
    row.name = query.value(3).toString();
    row.currentColor = query.value(4).toString();
    row.previewColor = query.value(5).toString();
    row.font = query.value(6).toString();
    row.cardType = query.value(7).toInt();
    row.resolution = query.value(8).toString();
    row.temperature = query.value(9).toFloat();
    row.mcuVersion = query.value(10).toString();
    row.fpgaVersion = query.value(11).toString();
    row.bright = query.value(12).toInt();
    row.contrast = query.value(13).toInt();
    row.saturation = query.value(14).toInt();
    row.sharp = query.value(15).toInt();
    row.red = query.value(16).toInt();
    row.green = query.value(17).toInt();
    row.blue = query.value(18).toInt();
    return row;
}

} // namespace

double COutMatrixTable::storedTemperature(float temperature)
{
    return QString::number(double(temperature), 'g', 6).toDouble();
}

bool COutMatrixTable::deleteAll(const QString &projectFile)
{
    return runProjectTransaction(projectFile,
                                 [](QSqlQuery &query) { return query.exec(QLatin1String(kDelete)); });
}

bool COutMatrixTable::rewrite(const QString &projectFile, int zoom, const QVector<Row> &rows,
                              const RowWritten &rowWritten)
{
    return runProjectTransaction(projectFile, [&](QSqlQuery &query) {
        if (!query.exec(QLatin1String(kDelete)) || !query.prepare(QLatin1String(kInsertZoom)))
            return false;
        query.bindValue(0, kZoomRowPortIn);
        query.bindValue(1, zoom);
        if (!query.exec() || !query.prepare(QLatin1String(kInsert)))
            return false;
        for (int i = 0; i < rows.size(); ++i) {
            bindRow(query, rows.at(i));
            if (!query.exec())
                return false;
            if (rowWritten)
                rowWritten(i);
        }
        return true;
    });
}

bool COutMatrixTable::load(QSqlQuery &query, Content *content)
{
    *content = Content();
    query.setForwardOnly(true);
    if (!query.prepare(QLatin1String(kSelect))) {
        qWarning() << "Outputs not read:" << query.lastError().text();
        return false;
    }
    query.bindValue(0, kFirstSpliceCardType);
    if (!query.exec()) {
        qWarning() << "Outputs not read:" << query.lastError().text();
        return false;
    }
    while (query.next()) {
        if (query.value(0).toInt() == kZoomRowPortIn)
            content->zoom = query.value(2).toInt();
        else
            content->rows.append(readRow(query));
    }
    query.finish();
    return true;
}

bool COutMatrixTable::updatePortValues(const QString &projectFile,
                                       const QVector<ResolutionReport> &resolutions,
                                       const QVector<TemperatureReport> &temperatures)
{
    return runProjectTransaction(projectFile, [&](QSqlQuery &query) {
        if (!resolutions.isEmpty()) {
            if (!query.prepare(QLatin1String(kUpdateResolution)))
                return false;
            for (const ResolutionReport &report : resolutions) {
                query.bindValue(0, report.resolution);
                query.bindValue(1, report.port);
                if (!query.exec())
                    return false;
            }
        }
        if (!temperatures.isEmpty()) {
            if (!query.prepare(QLatin1String(kUpdateTemperature)))
                return false;
            for (const TemperatureReport &report : temperatures) {
                query.bindValue(0, storedTemperature(report.temperature));
                query.bindValue(1, report.firstPort);
                query.bindValue(2, report.lastPort);
                if (!query.exec())
                    return false;
            }
        }
        return true;
    });
}
