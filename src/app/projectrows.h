#pragma once
// The rows of one fixed select on an open project, for the tables of tens of
// thousands of rows a project open reads (the matrix plans' outputs and group
// members, the splice plans' windows). Each value reads as
// QSqlQuery::value(column).toInt(), .toDouble(), .toFloat() or .toString()
// would read it. When the SQL module's connection is SQLite's own library,
// the rows are stepped on that connection directly, without a variant per
// value, and a text equal to the one its column held in the row before is
// that text again; otherwise the query steps them.

#include <QByteArray>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVector>

struct sqlite3_stmt;

class CProjectRowReader
{
public:
    // Runs statement, which has no placeholders, on the connection of query.
    CProjectRowReader(QSqlQuery &query, const char *statement);
    ~CProjectRowReader();
    CProjectRowReader(const CProjectRowReader &) = delete;
    CProjectRowReader &operator=(const CProjectRowReader &) = delete;

    // False when the statement could not be run.
    bool isActive() const { return m_active; }
    QString lastError() const { return m_error; }
    // False after the last row and when a row could not be read (failed()).
    bool next();
    // True when the statement could not be run or a row could not be read.
    bool failed() const { return !m_active || !m_error.isEmpty(); }

    bool isNull(int column) const;
    int toInt(int column) const;
    double toDouble(int column) const;
    float toFloat(int column) const;
    QString toString(int column);

private:
    // The value as the SQL module would hold it.
    QVariant value(int column) const;

    QSqlQuery &m_query;
    sqlite3_stmt *m_statement = nullptr;
    bool m_active = false;
    QString m_error;
    // Per column, the last text read and its bytes.
    struct LastText
    {
        bool read = false;
        QByteArray bytes;
        QString text;
    };
    QVector<LastText> m_lastTexts;
};
