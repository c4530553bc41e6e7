#pragma once
// The project's input table CInputItem: one row per input port of the input
// tree. The tree turns its items into rows and rows into items; this class
// holds the statements. Every call opens the project file for itself.

#include <QString>
#include <QVector>

#include <functional>

class CInputItemTable
{
public:
    // One row, in the table's column order (cii_ID is filled by the database).
    struct Row
    {
        int port = 0;
        QString name;            // the item's display text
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
        QString color;           // colour name, "#rrggbb"
    };

    // Called after each row is inserted, with the row's index.
    using RowWritten = std::function<void(int row)>;

    // Empties the table. False when the file does not open or the statement fails.
    static bool deleteAll(const QString &projectFile);

    // Replaces every row of the table by rows, all in one transaction: when
    // the file does not open or any statement fails, the transaction is rolled
    // back, the file keeps its previous rows and false is returned.
    static bool rewrite(const QString &projectFile, const QVector<Row> &rows,
                        const RowWritten &rowWritten = RowWritten());

    // Reads every row in table order into rows (which it replaces). Files of
    // earlier versions first gain the colour column (default "#000000").
    // False when the file does not open or the table cannot be read.
    static bool load(const QString &projectFile, QVector<Row> *rows);

    // The temperature as the table keeps it: general format, 6 significant digits.
    static QString temperatureText(float temperature);
};
