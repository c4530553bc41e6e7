/*
 * Reads and writes the CProgrammable rows of one project file. Each write prepares one statement,
 * binds its values in order through bindAll and runs it inside runProjectTransaction. Reads run
 * inside runProjectRead and fill their output lists or counters. Tab rows are told apart from
 * button rows by a NULL button name, so bindAll stores null strings as empty text to keep that
 * marker exclusive to tab rows.
 */
#include "programmable/cprogrammablestore.h"

#include "app/cdatabaseproject.h"
#include "app/projecttransaction.h"

#include <QSqlQuery>
#include <QVariant>

namespace {
namespace cprogrammablestore {

// An empty text is stored as empty text: NULL marks a tab row's name.
void bindAll(QSqlQuery &q, const QList<QVariant> &values)
{
    for (const QVariant &v : values) {
        // A null QString would otherwise bind as SQL NULL. For example, insertButton with a null
        // name stores "" and is still read back as a button row.
        if (v.type() == QVariant::String && v.isNull())
            q.addBindValue(QStringLiteral(""));
        else
            q.addBindValue(v);
    }
}

} // namespace cprogrammablestore
} // namespace

bool CProgrammableStore::write(const QString &statement, const QList<QVariant> &values) const
{
    // A statement that fails to prepare is reported as a failed write without executing anything.
    return runProjectTransaction(m_file, [&](QSqlQuery &q) {
        if (!q.prepare(statement))
            return false;
        cprogrammablestore::bindAll(q, values);
        return q.exec();
    });
}

int CProgrammableStore::count(const QString &statement, const QList<QVariant> &values) const
{
    // found stays -1 unless the query ran and returned a row, which is how a failed read shows
    // through count's result.
    int found = -1;
    runProjectRead(m_file, [&](CDataBaseProject &db) {
        QSqlQuery &q = db.query;
        if (!q.prepare(statement))
            return false;
        cprogrammablestore::bindAll(q, values);
        if (!q.exec() || !q.next())
            return false;
        found = q.value(0).toInt();
        return true;
    });
    return found;
}

bool CProgrammableStore::readButtons(QList<ProgrammableButtonRow> &rows) const
{
    rows.clear();
    return runProjectRead(m_file, [&](CDataBaseProject &db) {
        QSqlQuery &q = db.query;
        // No values are bound, so the statement runs directly. Rows come out grouped by tab name
        // and, within a tab, in insertion order by ID.
        if (!q.exec(QStringLiteral("SELECT programmable_ButtonName, programmable_FromTab FROM CProgrammable "
                                   "ORDER BY programmable_FromTab ASC, programmable_ID ASC")))
            return false;
        while (q.next()) {
            ProgrammableButtonRow row;
            // isNull must be checked before toString, since both NULL and "" read back as an empty
            // string.
            row.isTabRow = q.value(0).isNull();
            row.buttonName = q.value(0).toString();
            row.tab = q.value(1).toString();
            rows << row;
        }
        return true;
    });
}

bool CProgrammableStore::readTable(const QString &tab, QList<ProgrammableTableRow> &rows) const
{
    rows.clear();
    return runProjectRead(m_file, [&](CDataBaseProject &db) {
        QSqlQuery &q = db.query;
        // The inner join leaves out rows whose user ID matches no CUser row. The tab row itself
        // also matches the tab, and it comes out with an empty name and code.
        if (!q.prepare(QStringLiteral(
                "SELECT p.programmable_ButtonName, p.programmable_CodeSending, u.user_Name, "
                "p.programmable_Date, p.programmable_FromTab FROM CProgrammable p "
                "JOIN CUser u ON u.user_ID = p.programmable_UserID "
                "WHERE p.programmable_FromTab = ? ORDER BY p.programmable_ID ASC")))
            return false;
        cprogrammablestore::bindAll(q, {tab});
        if (!q.exec())
            return false;
        while (q.next()) {
            ProgrammableTableRow row;
            row.buttonName = q.value(0).toString();
            row.code = q.value(1).toString();
            row.author = q.value(2).toString();
            row.date = q.value(3).toString();
            row.tab = q.value(4).toString();
            rows << row;
        }
        return true;
    });
}

int CProgrammableStore::countNameInTab(const QString &name, const QString &tab) const
{
    return count(QStringLiteral("SELECT COUNT(*) FROM CProgrammable WHERE programmable_ButtonName = ? "
                                "AND programmable_FromTab = ?"),
                 {name, tab});
}

int CProgrammableStore::countCode(const QString &code) const
{
    // The code is counted across every tab, not only the current one.
    return count(QStringLiteral("SELECT COUNT(*) FROM CProgrammable WHERE programmable_CodeSending = ?"),
                 {code});
}

bool CProgrammableStore::codeOf(const QString &name, const QString &tab, QString &code) const
{
    code.clear();
    return runProjectRead(m_file, [&](CDataBaseProject &db) {
        QSqlQuery &q = db.query;
        // Sorting by descending ID and taking one row picks the most recently written row when a
        // name repeats within a tab.
        if (!q.prepare(QStringLiteral("SELECT programmable_CodeSending FROM CProgrammable "
                                      "WHERE programmable_ButtonName = ? AND programmable_FromTab = ? "
                                      "ORDER BY programmable_ID DESC LIMIT 1")))
            return false;
        cprogrammablestore::bindAll(q, {name, tab});
        if (!q.exec())
            return false;
        // When no row matches, code stays empty and the read still reports success.
        if (q.next())
            code = q.value(0).toString();
        return true;
    });
}

bool CProgrammableStore::insertTab(int userId, const QString &tab) const
{
    // Only the user and tab are given, so the button name is left unset. That NULL name is what
    // marks this row as a tab row.
    return write(QStringLiteral("INSERT INTO CProgrammable (programmable_UserID, programmable_FromTab) "
                                "VALUES (?, ?)"),
                 {userId, tab});
}

bool CProgrammableStore::renameTab(const QString &from, const QString &to) const
{
    // Every row of the tab is moved, the tab row and its buttons alike. If the target tab already
    // exists, both sets of rows end up in one tab.
    return write(QStringLiteral("UPDATE CProgrammable SET programmable_FromTab = ? WHERE programmable_FromTab = ?"),
                 {to, from});
}

bool CProgrammableStore::deleteTab(const QString &tab) const
{
    return write(QStringLiteral("DELETE FROM CProgrammable WHERE programmable_FromTab = ?"), {tab});
}

bool CProgrammableStore::insertButton(const QString &name, const QString &code, int userId,
                                      const QString &date, const QString &tab) const
{
    return write(QStringLiteral("INSERT INTO CProgrammable (programmable_ButtonName, programmable_CodeSending, "
                                "programmable_UserID, programmable_Date, programmable_FromTab) "
                                "VALUES (?, ?, ?, ?, ?)"),
                 {name, code, userId, date, tab});
}

bool CProgrammableStore::updateButton(const QString &oldTab, const QString &oldName, const QString &name,
                                      const QString &code, const QString &tab) const
{
    // The match is by tab and name, so every duplicate row of that button is rewritten together.
    return write(QStringLiteral("UPDATE CProgrammable SET programmable_ButtonName = ?, "
                                "programmable_CodeSending = ?, programmable_FromTab = ? "
                                "WHERE programmable_FromTab = ? AND programmable_ButtonName = ?"),
                 {name, code, tab, oldTab, oldName});
}

bool CProgrammableStore::deleteButton(const QString &name, const QString &tab) const
{
    // Under SQL, "= ?" never matches a NULL name, so the tab row is never removed here.
    return write(QStringLiteral("DELETE FROM CProgrammable WHERE programmable_ButtonName = ? "
                                "AND programmable_FromTab = ?"),
                 {name, tab});
}
