#include "matrix/coutmatrixtable.h"

#include "app/cdatabaseproject.h"
#include "app/cdatamatrixoutput.h"
#include "app/projecttransaction.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <array>
#include <iterator>

namespace {

// The 19 value columns in the order of the table (after the identity column
// and, in the plans' table, the plan name); writing and reading name them so.
const char *const kColumnSuffixes[] = {
    "PortIn",     "PlanPortIn", "PortOut",    "Name",     "CurColor", "PreColor", "Font",
    "CardType",   "Resolution", "Temperature", "MCUVersion", "FPGAVersion", "Bright",
    "Contrast",   "Saturation", "Sharp",      "Red",      "Green",    "Blue"};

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
    return QStringLiteral("INSERT INTO COutMatrix (%1) VALUES (?%2)")
        .arg(COutMatrixTable::columnNames(kPrefix), QStringLiteral(",?").repeated(18));
}

QString selectStatement()
{
    return QStringLiteral("SELECT %1 FROM COutMatrix WHERE com_CardType < ? OR com_CardType IS NULL")
        .arg(COutMatrixTable::selectColumns(kPrefix));
}

// The text columns, by their index among the 19.
constexpr bool isTextColumn(int column)
{
    return column == 3 || column == 4 || column == 5 || column == 6 || column == 8 || column == 10
           || column == 11;
}

// An integer column's value. The driver hands integers over as 64-bit
// values, which convert without the general conversion path; anything
// else (NULL, text) converts as before.
int intOf(const QVariant &value)
{
    return int(value.toLongLong());
}

// The colour a text names (invalid for none). Rows mostly share their two
// colours, so the last two texts read are kept.
QColor colourOf(const QString &text)
{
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
    next = 1 - next;
    return colour;
}

// The font a row names; an unconvertible text gives the default font. Rows
// mostly share one font, so the last text read is kept.
QFont fontOf(const QString &text)
{
    static QString lastText;
    static QFont lastFont;
    if (text != lastText || text.isEmpty()) {
        QFont font;
        lastFont = font.fromString(text) ? font : QFont();
        lastText = text;
    }
    return lastFont;
}

} // namespace

// A text column's value: its UTF-8 bytes when the SELECT asked for them
// (selectColumns), else the driver's text. NULL stays a null text and an
// empty text an empty one, so a row written back is the row that was read.
// Rows mostly repeat their colours, font and resolution, so the last text
// of each column is kept and handed out again for the same bytes.
class COutMatrixTable::TextColumns
{
public:
    QString text(const QVariant &value, int column)
    {
        if (value.userType() != QMetaType::QByteArray)
            return value.toString();
        const QByteArray bytes = value.toByteArray();
        Last &last = m_last[size_t(column)];
        if (!last.text.isNull() && bytes == last.bytes)
            return last.text;
        last.bytes = bytes;
        last.text = bytes.isEmpty() ? QString(QLatin1String("")) : QString::fromUtf8(bytes);
        return last.text;
    }

private:
    struct Last
    {
        QByteArray bytes;
        QString text;
    };
    std::array<Last, 19> m_last;
};

QString COutMatrixTable::columnNames(const QString &prefix)
{
    QStringList names;
    for (const char *suffix : kColumnSuffixes)
        names << prefix + QLatin1String(suffix);
    return names.join(QLatin1Char(','));
}

QString COutMatrixTable::selectColumns(const QString &prefix)
{
    QStringList names;
    for (int i = 0; i < int(std::size(kColumnSuffixes)); ++i) {
        const QString name = prefix + QLatin1String(kColumnSuffixes[i]);
        names << (isTextColumn(i) ? QStringLiteral("CAST(%1 AS BLOB)").arg(name) : name);
    }
    return names.join(QLatin1Char(','));
}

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

COutMatrixTable::Row COutMatrixTable::readRow(const QSqlQuery &query, int first)
{
    TextColumns texts;
    return readRow(query, first, texts);
}

COutMatrixTable::Row COutMatrixTable::readRow(const QSqlQuery &query, int first, TextColumns &texts)
{
    const auto number = [&query, first](int column) { return intOf(query.value(first + column)); };
    const auto text = [&query, first, &texts](int column) {
        return texts.text(query.value(first + column), column);
    };
    return rowFrom(number, text, [&query, first](int column) { return query.value(first + column).toFloat(); });
}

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
    auto *output = new CDataMatrixOutput;
    output->inputPort = row.portIn;
    output->previewInputPort = row.planPortIn;
    output->outputPort = row.portOut;
    output->name = row.name;
    // A text that names no colour gives an invalid colour.
    output->currentColor = colourOf(row.currentColor);
    output->previewColor = colourOf(row.previewColor);
    output->font = fontOf(row.font);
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
        if (!query.exec() || !query.prepare(insertStatement()))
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
    if (!query.prepare(selectStatement())) {
        qWarning() << "Outputs not read:" << query.lastError().text();
        return false;
    }
    query.bindValue(0, kFirstSpliceCardType);
    if (!query.exec()) {
        qWarning() << "Outputs not read:" << query.lastError().text();
        return false;
    }
    TextColumns texts;
    while (query.next()) {
        if (intOf(query.value(0)) == kZoomRowPortIn)
            content->zoom = intOf(query.value(2));
        else
            content->rows.append(readRow(query, 0, texts));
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
