/*
 * Maps the COutMatrix table to Row values and output records. columnNames and bindRow follow one
 * fixed order of 19 columns, and readRow reads them back by position. rowOf and outputOf convert
 * between rows and CDataMatrixOutput. rewrite replaces the whole table in one transaction: first a
 * zoom row, marked by kZoomRowPortIn in the input column with the zoom in the output column, then
 * one row per output. load splits that zoom row from the port rows again. updatePortValues changes
 * only resolution and temperature of existing rows, skipping rows whose input column holds -1.
 */
#include "matrix/coutmatrixtable.h"

#include "app/cdatabaseproject.h"
#include "app/cdatamatrixoutput.h"
#include "app/projecttransaction.h"
#include "app/projectrows.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

namespace {
namespace coutmatrixtable {

// The 19 value columns in the order of the table (after the identity column
// and, in the plans' table, the plan name); writing and reading name them so.
const char *const kColumnSuffixes[] = {
    "PortIn",     "PlanPortIn", "PortOut",    "Name",     "CurColor", "PreColor", "Font",
    "CardType",   "Resolution", "Temperature", "MCUVersion", "FPGAVersion", "Bright",
    "Contrast",   "Saturation", "Sharp",      "Red",      "Green",    "Blue"};

// Each column name is this prefix plus a suffix, e.g. com_PortOut.
const QString kPrefix = QStringLiteral("com_");

const char *const kDelete = "DELETE FROM COutMatrix";
const char *const kInsertZoom = "INSERT INTO COutMatrix (com_PortIn,com_PortOut) VALUES (?,?)";
// The zoom row keeps its NULL columns: a port report never names it.
const char *const kUpdateResolution =
    "UPDATE COutMatrix SET com_Resolution = ? WHERE com_PortOut = ? "
    "AND (com_PortIn IS NULL OR com_PortIn <> -1)";
const char *const kUpdateTemperature =
    "UPDATE COutMatrix SET com_Temperature = ? WHERE com_PortOut BETWEEN ? AND ? "
    "AND (com_PortIn IS NULL OR com_PortIn <> -1)";

QString insertStatement()
{
    // 19 placeholders: the first is written out and repeated adds 18 more, one for each name
    // columnNames lists.
    return QStringLiteral("INSERT INTO COutMatrix (%1) VALUES (?%2)")
        .arg(COutMatrixTable::columnNames(kPrefix), QStringLiteral(",?").repeated(18));
}

// The colour a text names (invalid for none). Rows mostly share their two
// colours, so the last two texts read are kept.
QColor colourOf(const QString &text)
{
    // These slots are static, shared by every call and never cleared. The isNull check keeps the
    // empty starting slots from matching.
    static QString lastTexts[2];
    static QColor lastColours[2];
    static int next = 0;
    for (int i = 0; i < 2; ++i) {
        if (!lastTexts[i].isNull() && text == lastTexts[i])
            return lastColours[i];
    }
    const QColor colour(text);
    lastTexts[next] = text;
    lastColours[next] = colour;
    // Slots alternate. Reading red, blue, then green puts green over red, leaving green and blue
    // cached.
    next = 1 - next;
    return colour;
}

// The font a row names; an unconvertible text gives the default font. Rows
// mostly share one font, so the last text read is kept.
QFont fontOf(const QString &text)
{
    static QString lastText;
    static QFont lastFont;
    // An empty text skips the cache and is converted again on every call.
    if (text != lastText || text.isEmpty()) {
        QFont font;
        // When fromString fails, the default QFont is returned and cached for that text.
        lastFont = font.fromString(text) ? font : QFont();
        lastText = text;
    }
    return lastFont;
}

} // namespace coutmatrixtable
} // namespace

QString COutMatrixTable::columnNames(const QString &prefix)
{
    QStringList names;
    for (const char *suffix : coutmatrixtable::kColumnSuffixes)
        names << prefix + QLatin1String(suffix);
    return names.join(QLatin1Char(','));
}

// Binds the 19 values to placeholders first through first + 18 in column order. With first 1,
// placeholder 0 is left for a column in front of them.
void COutMatrixTable::bindRow(QSqlQuery &query, const Row &row, int first)
{
    const QVariantList values = {row.portIn,        row.planPortIn,   row.portOut,
                                 row.name,          row.currentColor, row.previewColor,
                                 row.font,          row.cardType,     row.resolution,
                                 storedTemperature(row.temperature),
                                 row.mcuVersion,    row.fpgaVersion,  row.bright,
                                 row.contrast,      row.saturation,   row.sharp,
                                 row.red,           row.green,        row.blue};
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(first + i, values.at(i));
}

// Reads by position, so the SELECT must list the columns in columnNames order, as load's does.
COutMatrixTable::Row COutMatrixTable::readRow(CProjectRowReader &rows)
{
    Row row;
    row.portIn = rows.toInt(0);
    row.planPortIn = rows.toInt(1);
    row.portOut = rows.toInt(2);
    row.name = rows.toString(3);
    row.currentColor = rows.toString(4);
    row.previewColor = rows.toString(5);
    row.font = rows.toString(6);
    row.cardType = rows.toInt(7);
    row.resolution = rows.toString(8);
    row.temperature = rows.toFloat(9);
    row.mcuVersion = rows.toString(10);
    row.fpgaVersion = rows.toString(11);
    row.bright = rows.toInt(12);
    row.contrast = rows.toInt(13);
    row.saturation = rows.toInt(14);
    row.sharp = rows.toInt(15);
    row.red = rows.toInt(16);
    row.green = rows.toInt(17);
    row.blue = rows.toInt(18);
    return row;
}

// Colours are kept as #rrggbb text, so any alpha is lost when the row is written.
COutMatrixTable::Row COutMatrixTable::rowOf(const CDataMatrixOutput &output)
{
    Row row;
    row.portIn = output.inputPort;
    row.planPortIn = output.previewInputPort;
    row.portOut = output.outputPort;
    row.name = output.name;
    row.currentColor = output.currentColor.name(QColor::HexRgb);
    row.previewColor = output.previewColor.name(QColor::HexRgb);
    // The cell draws with its text format's font, so that is the one kept.
    row.font = (output.textFormat ? output.textFormat->font() : output.font).toString();
    row.cardType = output.cardType;
    row.resolution = output.resolution;
    row.temperature = output.temperature;
    row.mcuVersion = output.mcuVersion;
    row.fpgaVersion = output.fpgaVersion;
    row.bright = output.bright;
    row.contrast = output.contrast;
    row.saturation = output.saturation;
    row.sharp = output.sharp;
    row.red = output.red;
    row.green = output.green;
    row.blue = output.blue;
    return row;
}

// A record as a row describes it; audio starts on (the table keeps no audio state).
CDataMatrixOutput *COutMatrixTable::outputOf(const Row &row)
{
    // The new record is handed to the caller, who owns it from here on.
    auto *output = new CDataMatrixOutput;
    output->inputPort = row.portIn;
    output->previewInputPort = row.planPortIn;
    output->outputPort = row.portOut;
    output->name = row.name;
    // A text that names no colour gives an invalid colour.
    output->currentColor = coutmatrixtable::colourOf(row.currentColor);
    output->previewColor = coutmatrixtable::colourOf(row.previewColor);
    output->font = coutmatrixtable::fontOf(row.font);
    // The record's own new format takes the font.
    *output->textFormat = CDataMatrixOutput::formatWithFont(output->font);
    output->cardType = row.cardType;
    output->resolution = row.resolution;
    output->temperature = row.temperature;
    output->mcuVersion = row.mcuVersion;
    output->fpgaVersion = row.fpgaVersion;
    output->bright = row.bright;
    output->contrast = row.contrast;
    output->saturation = row.saturation;
    output->sharp = row.sharp;
    output->red = row.red;
    output->green = row.green;
    output->blue = row.blue;
    output->audioState = 1;
    return output;
}

double COutMatrixTable::storedTemperature(float temperature)
{
    // Rounds to six significant digits through text, so the stored double matches what the float
    // prints as: 36.6f becomes 36.6 rather than 36.599998474….
    return QString::number(double(temperature), 'g', 6).toDouble();
}

bool COutMatrixTable::deleteAll(const QString &projectFile)
{
    // Removes every row, the zoom row included, in its own transaction.
    return runProjectTransaction(projectFile,
                                 [](QSqlQuery &query) { return query.exec(QLatin1String(coutmatrixtable::kDelete)); });
}

bool COutMatrixTable::rewrite(const QString &projectFile, int zoom, const QVector<Row> &rows,
                              const RowWritten &rowWritten)
{
    return runProjectTransaction(projectFile, [&](QSqlQuery &query) {
        // All steps run inside one runProjectTransaction call. Any failing step returns false at
        // once, so the rows after it are not written.
        if (!query.exec(QLatin1String(coutmatrixtable::kDelete)) || !query.prepare(QLatin1String(coutmatrixtable::kInsertZoom)))
            return false;
        // load later reads com_PortOut of the row marked in com_PortIn as the zoom.
        query.bindValue(0, kZoomRowPortIn);
        query.bindValue(1, zoom);
        if (!query.exec() || !query.prepare(coutmatrixtable::insertStatement()))
            return false;
        for (int i = 0; i < rows.size(); ++i) {
            // The 19-column insert is prepared once and rebound for each row. rowWritten gets an
            // index only after that row's insert succeeded, e.g. 0, 1, 2 for three rows.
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
    // The card-type bound is this program's constant, written into the statement.
    const QByteArray statement =
        QStringLiteral("SELECT %1 FROM COutMatrix WHERE com_CardType < %2 OR com_CardType IS NULL")
            .arg(columnNames(coutmatrixtable::kPrefix))
            .arg(kFirstSpliceCardType)
            .toUtf8();
    // Rows with a card type at or above kFirstSpliceCardType are not selected; rows whose card
    // type is NULL are kept.
    CProjectRowReader rows(query, statement.constData());
    if (!rows.isActive()) {
        qWarning() << "Outputs not read:" << rows.lastError();
        return false;
    }
    while (rows.next()) {
        // The zoom row goes into zoom, not rows; if several are read, the last one wins.
        if (rows.toInt(0) == kZoomRowPortIn)
            content->zoom = rows.toInt(2);
        else
            content->rows.append(readRow(rows));
    }
    // A failure partway through discards everything read so far, so content is either complete or
    // empty.
    if (rows.failed()) {
        qWarning() << "Outputs not read:" << rows.lastError();
        *content = Content();
        return false;
    }
    return true;
}

bool COutMatrixTable::updatePortValues(const QString &projectFile,
                                       const QVector<ResolutionReport> &resolutions,
                                       const QVector<TemperatureReport> &temperatures)
{
    return runProjectTransaction(projectFile, [&](QSqlQuery &query) {
        // An empty list prepares no statement, but the transaction is opened even when both lists
        // are empty.
        if (!resolutions.isEmpty()) {
            if (!query.prepare(QLatin1String(coutmatrixtable::kUpdateResolution)))
                return false;
            for (const ResolutionReport &report : resolutions) {
                query.bindValue(0, report.resolution);
                query.bindValue(1, report.port);
                // One UPDATE per report. A port without a row changes nothing and does not count
                // as a failure.
                if (!query.exec())
                    return false;
            }
        }
        if (!temperatures.isEmpty()) {
            if (!query.prepare(QLatin1String(coutmatrixtable::kUpdateTemperature)))
                return false;
            for (const TemperatureReport &report : temperatures) {
                // Stored through storedTemperature as bindRow does. BETWEEN is inclusive, so a
                // report for ports 5 to 8 updates four port rows.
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
