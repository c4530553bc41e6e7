/*
 * Reads the rows of one SQL statement in one of two ways. When the Qt SQLite driver runs the same
 * SQLite build, the statement is prepared directly on the driver's sqlite3 connection; otherwise
 * it runs through the caller's QSqlQuery. A non-null m_statement marks the direct path, and next,
 * value, isNull and the typed getters each branch on it. A caller constructs the reader, calls
 * next until it returns false, reads columns of the current row between calls, and finds any
 * failure in m_error. toString keeps the last text of each column, so equal bytes in successive
 * rows are not decoded again.
 */
#include "app/projectrows.h"

#include <QSqlDriver>
#include <QSqlError>

#include <sqlite3.h>

#include <cstring>

namespace {
namespace projectrows {

// The SQLite connection behind query, when the SQL module runs on the same
// SQLite library as this program (the same source build): a statement of
// this program may then be stepped on it.
sqlite3 *directConnection(QSqlQuery &query)
{
    const QSqlDriver *driver = query.driver();
    if (!driver)
        return nullptr;
    const QVariant handle = driver->handle();
    // handle() holds the driver's own connection pointer, and the type-name check makes sure it is
    // a sqlite3* before it is read.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    sqlite3 *connection = *static_cast<sqlite3 *const *>(handle.constData());
    if (!connection)
        return nullptr;
    // The driver's library does not change while the program runs: asked once.
    static const bool sameLibrary = [&query] {
        const bool same = query.exec(QStringLiteral("SELECT sqlite_source_id()")) && query.next()
                          && query.value(0).toString() == QLatin1String(sqlite3_sourceid());
        query.finish();
        return same;
    }();
    return sameLibrary ? connection : nullptr;
}

} // namespace projectrows
} // namespace

CProjectRowReader::CProjectRowReader(QSqlQuery &query, const char *statement)
    : m_query(query)
{
    if (sqlite3 *connection = projectrows::directConnection(query)) {
        // A length of -1 makes SQLite read the statement up to its terminating NUL.
        m_active = sqlite3_prepare_v2(connection, statement, -1, &m_statement, nullptr) == SQLITE_OK;
        if (!m_active) {
            m_error = QString::fromUtf8(sqlite3_errmsg(connection));
            sqlite3_finalize(m_statement);
            m_statement = nullptr;
            return;
        }
        // One cache slot per result column, indexed by column in toString.
        m_lastTexts.resize(sqlite3_column_count(m_statement));
        return;
    }
    // Forward-only lets the query drop rows it has already passed.
    m_query.setForwardOnly(true);
    m_active = m_query.exec(QString::fromUtf8(statement));
    if (!m_active)
        m_error = m_query.lastError().text();
}

CProjectRowReader::~CProjectRowReader()
{
    if (m_statement)
        sqlite3_finalize(m_statement);
    else
        m_query.finish();
}

bool CProjectRowReader::next()
{
    if (!m_active)
        return false;
    if (!m_statement) {
        const bool row = m_query.next();
        // A false from QSqlQuery::next means either the end or an error; it is recorded as an
        // error only when lastError is set.
        if (!row && m_query.lastError().isValid())
            m_error = m_query.lastError().text();
        return row;
    }
    const int step = sqlite3_step(m_statement);
    if (step == SQLITE_ROW)
        return true;
    // SQLITE_DONE is the normal end; any other code is recorded.
    if (step != SQLITE_DONE)
        m_error = QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(m_statement)));
    return false;
}

QVariant CProjectRowReader::value(int column) const
{
    if (!m_statement)
        return m_query.value(column);
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(m_statement, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_statement, column));
    case SQLITE_NULL:
        // A null column gives a null QVariant of type String.
        return QVariant(QVariant::String);
    case SQLITE_BLOB: {
        const int size = sqlite3_column_bytes(m_statement, column);
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(m_statement, column)), size));
    }
    default: {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
        return QVariant(QString::fromUtf8(text, sqlite3_column_bytes(m_statement, column)));
    }
    }
}

bool CProjectRowReader::isNull(int column) const
{
    if (!m_statement)
        return m_query.isNull(column);
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

int CProjectRowReader::toInt(int column) const
{
    if (m_statement) {
        switch (sqlite3_column_type(m_statement, column)) {
        case SQLITE_INTEGER:
            return int(sqlite3_column_int64(m_statement, column));
        case SQLITE_NULL:
            return 0;
        default:
            break;
        }
    }
    // Text and blob columns, and the query path, go through value(); on the direct path the text
    // "42" gives 42.
    return value(column).toInt();
}

double CProjectRowReader::toDouble(int column) const
{
    if (m_statement) {
        switch (sqlite3_column_type(m_statement, column)) {
        case SQLITE_INTEGER:
            return double(sqlite3_column_int64(m_statement, column));
        case SQLITE_FLOAT:
            return sqlite3_column_double(m_statement, column);
        case SQLITE_NULL:
            return 0;
        default:
            break;
        }
    }
    return value(column).toDouble();
}

float CProjectRowReader::toFloat(int column) const
{
    if (m_statement) {
        switch (sqlite3_column_type(m_statement, column)) {
        case SQLITE_INTEGER:
            return float(double(sqlite3_column_int64(m_statement, column)));
        case SQLITE_FLOAT:
            return float(sqlite3_column_double(m_statement, column));
        case SQLITE_NULL:
            return 0;
        default:
            break;
        }
    }
    return value(column).toFloat();
}

QString CProjectRowReader::toString(int column)
{
    if (!m_statement || sqlite3_column_type(m_statement, column) != SQLITE_TEXT)
        return value(column).toString();
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
    const int size = sqlite3_column_bytes(m_statement, column);
    LastText &last = m_lastTexts[column];
    // E.g. a column holding "Wall A" on every row is decoded on the first row; later rows compare
    // the same 6 bytes and return the kept QString.
    if (!last.read || last.bytes.size() != size || std::memcmp(last.bytes.constData(), text, size_t(size)) != 0) {
        last.read = true;
        last.bytes = QByteArray(text, size);
        last.text = QString::fromUtf8(text, size);
    }
    return last.text;
}
