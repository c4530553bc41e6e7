#pragma once
// The scrolling title's settings in the project file: the one row of
// CTitleMarquee. Every value is bound, so any caption text is stored as typed.

#include <QString>

struct TitleMarqueeRecord
{
    int nDirect = 0;          // 0 horizontal, 1 vertical, 2 still
    int nSpeed = 30;          // timer interval in milliseconds
    QString strFont;          // QFont::toString()
    QString strFontColor;     // "#rrggbb"
    QString strFontBackground;// "#rrggbb"
    int nShowTimeType = 0;    // 1 shows the date-time stamp
    QString strText;          // the caption without its stamp
};

class CTitleMarqueeStore
{
public:
    // Writes the record over the row of the project file at `projectFile`,
    // inserting the row when the table holds none (an update alone would
    // store nothing there). One transaction: false, with the file as it was,
    // when the file is not a readable project or a statement fails.
    static bool save(const QString &projectFile, const TitleMarqueeRecord &record);

    // Reads the row of the project file at `projectFile` into record (the
    // table is created when missing). A table without a row gets `defaults`
    // as its row and record takes them (inserted tells which). One
    // transaction: false, with record and file unchanged, when the file is
    // not a readable project or a statement fails.
    static bool loadOrInsert(const QString &projectFile, const TitleMarqueeRecord &defaults,
                             TitleMarqueeRecord &record, bool *inserted = nullptr);
};
