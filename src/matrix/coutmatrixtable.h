#pragma once
// The project's output table COutMatrix: one row per matrix cell, in the
// order of the matrix view, and one zoom row (com_PortIn -1, the view's zoom
// in com_PortOut, every other column NULL) written before them. The scene
// turns its records into rows and rows into cells; this class holds the
// statements.

#include <QString>
#include <QVector>

#include <functional>
#include <optional>

class CDataMatrixOutput;
class CProjectRowReader;
class QSqlQuery;

class COutMatrixTable
{
public:
    // com_PortIn of the row that carries the zoom value.
    static constexpr int kZoomRowPortIn = -1;
    // Rows of splice output cards (card types from this one on) are not matrix cells.
    static constexpr int kFirstSpliceCardType = 51;

    // One output row, the 19 columns in table order (com_ID is the database's).
    struct Row
    {
        int portIn = 0;
        int planPortIn = 0;
        int portOut = 0;
        QString name;
        QString currentColor;   // "#rrggbb"
        QString previewColor;
        QString font;           // the toolkit's text form of a font
        int cardType = 0;
        QString resolution;
        float temperature = 0.0f;
        QString mcuVersion;
        QString fpgaVersion;
        int bright = 50;
        int contrast = 50;
        int saturation = 50;
        int sharp = 50;
        int red = 128;
        int green = 128;
        int blue = 128;
    };

    // The 19 column names after prefix ("com_", or "cpom_" of the matrix
    // plans' output table, which has the same columns), comma separated.
    static QString columnNames(const QString &prefix);
    // Binds the 19 values of row to the placeholders from first on.
    static void bindRow(QSqlQuery &query, const Row &row, int first = 0);
    // The row in the 19 columns from column 0 on of the reader's current row.
    static Row readRow(CProjectRowReader &rows);
    // The row of a record: the font of its text format, colours as "#rrggbb".
    static Row rowOf(const CDataMatrixOutput &output);
    // A new record from a row: a text that names no colour gives an invalid
    // colour, one that names no font the default font; audio starts on.
    static CDataMatrixOutput *outputOf(const Row &row);

    // What a load read: the output rows in the database's order and the
    // zoom of the last zoom row (none when the table holds no zoom row).
    struct Content
    {
        QVector<Row> rows;
        std::optional<int> zoom;
    };

    // Called after each output row is inserted, with the row's index.
    using RowWritten = std::function<void(int row)>;

    // Empties the table. False when the file does not open or the statement fails.
    static bool deleteAll(const QString &projectFile);

    // Replaces the table by the zoom row and rows, in one transaction: when the
    // file does not open or any statement fails, everything is rolled back,
    // the file keeps its previous rows and false is returned.
    static bool rewrite(const QString &projectFile, int zoom, const QVector<Row> &rows,
                        const RowWritten &rowWritten = RowWritten());

    // Reads the rows of matrix cards (card type below kFirstSpliceCardType
    // or NULL) through query, an open project's query. False when the
    // SELECT fails (content is then empty).
    static bool load(QSqlQuery &query, Content *content);

    // A device report of one output port's values, written into that port's
    // rows (never into the zoom row). Temperatures cover a range of ports.
    struct ResolutionReport
    {
        int port = 0;
        QString resolution;
    };
    struct TemperatureReport
    {
        int firstPort = 0;
        int lastPort = 0;
        float temperature = 0.0f;
    };
    // Applies the reports in one transaction, temperatures in their order.
    // False (rolled back) when the file does not open or a statement fails.
    static bool updatePortValues(const QString &projectFile, const QVector<ResolutionReport> &resolutions,
                                 const QVector<TemperatureReport> &temperatures);

    // The temperature as the table keeps it: rounded to 6 significant digits.
    static double storedTemperature(float temperature);
};
