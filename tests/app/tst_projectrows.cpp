// The bulk row reader of a project open: every value reads as the SQL
// module's query reads it, whatever SQLite holds, and a column's text read
// again from the row before is never stale.

#include "app/projectrows.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

// Every test shares one named SQLite connection to a file in a temporary folder, opened once for
// the whole class.
class TestProjectRows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void valuesReadAsTheQueryReadsThem_data();
    void valuesReadAsTheQueryReadsThem();
    void repeatedTextsStayExact();
    void failedStatementIsInactive();

private:
    // Fills table T (one column v) with the given SQL literals, one row each.
    void fill(const QStringList &literals);

    QTemporaryDir m_dir;
    QSqlDatabase m_db;
};

void TestProjectRows::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The named connection leaves Qt's default connection alone and is removed by the same name in
    // cleanupTestCase.
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("rows"));
    m_db.setDatabaseName(m_dir.filePath(QStringLiteral("rows.QXW")));
    QVERIFY(m_db.open());
}

void TestProjectRows::cleanupTestCase()
{
    m_db.close();
    // The handle is reset before removeDatabase, because Qt warns when a connection is removed
    // while a QSqlDatabase object still refers to it.
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("rows"));
}

void TestProjectRows::fill(const QStringList &literals)
{
    QSqlQuery query(m_db);
    QVERIFY(query.exec(QStringLiteral("DROP TABLE IF EXISTS T")));
    // Column v has no declared type, so SQLite keeps each literal in its own storage class:
    // integer, real, text, null or blob.
    QVERIFY(query.exec(QStringLiteral("CREATE TABLE T (id INTEGER PRIMARY KEY, v)")));
    for (const QString &literal : literals)
        QVERIFY(query.exec(QStringLiteral("INSERT INTO T (v) VALUES (%1)").arg(literal)));
}

void TestProjectRows::valuesReadAsTheQueryReadsThem_data()
{
    QTest::addColumn<QString>("literal");
    QTest::newRow("integer") << "42";
    // Whatever toInt makes of a value beyond 32 bits, the reader must give the same result as
    // QVariant does.
    QTest::newRow("integer beyond 32 bits") << "1099511627781";
    QTest::newRow("real") << "2.5";
    QTest::newRow("negative real") << "-2.5";
    QTest::newRow("real of whole value") << "18.0";
    QTest::newRow("text of a number") << "'12'";
    QTest::newRow("text of a real") << "'2.75'";
    QTest::newRow("text with spaces") << "' 12 '";
    QTest::newRow("text of no number") << "'Arial,9,-1,5,50,0,0,0,0,0'";
    QTest::newRow("empty text") << "''";
    QTest::newRow("true text") << "'true'";
    QTest::newRow("non-Latin text") << "'宋体 Ünï'";
    QTest::newRow("null") << "NULL";
    QTest::newRow("blob") << "x'3132'";
}

void TestProjectRows::valuesReadAsTheQueryReadsThem()
{
    QFETCH(QString, literal);
    fill({literal});
    QSqlQuery expected(m_db);
    QVERIFY(expected.exec(QStringLiteral("SELECT v FROM T")) && expected.next());
    // The reference values come from a plain QSqlQuery. finish() releases its statement before the
    // reader runs on the same connection.
    const QVariant value = expected.value(0);
    const bool null = expected.isNull(0);
    expected.finish();

    QSqlQuery query(m_db);
    // The reader runs its statement on the given query when it is built, which is why isActive is
    // checked right after.
    CProjectRowReader rows(query, "SELECT v FROM T");
    QVERIFY(rows.isActive());
    QVERIFY(rows.next());
    QCOMPARE(rows.isNull(0), null);
    QCOMPARE(rows.toInt(0), value.toInt());
    QCOMPARE(rows.toDouble(0), value.toDouble());
    QCOMPARE(rows.toFloat(0), value.toFloat());
    const QString text = rows.toString(0);
    QCOMPARE(text, value.toString());
    // Text must match in null-ness too, so a NULL and an empty string are not confused.
    QCOMPARE(text.isNull(), value.toString().isNull());
    // The table holds exactly one row.
    QVERIFY(!rows.next());
}

void TestProjectRows::repeatedTextsStayExact()
{
    // Repeats, empty strings, a NULL and the integer 7 next to the text '7' are interleaved, so a
    // reader that reused the previous row's text would produce a mismatch.
    const QStringList literals = {"'a'", "'a'", "'b'", "''", "'a'", "NULL", "''", "'ab'", "'a'", "7", "'7'"};
    fill(literals);
    QSqlQuery expected(m_db);
    QVERIFY(expected.exec(QStringLiteral("SELECT v FROM T ORDER BY id")));
    QStringList texts;
    while (expected.next())
        texts << expected.value(0).toString();
    expected.finish();

    QSqlQuery query(m_db);
    CProjectRowReader rows(query, "SELECT v FROM T ORDER BY id");
    QStringList read;
    while (rows.next())
        read << rows.toString(0);
    QCOMPARE(read, texts);
    for (int i = 0; i < texts.size(); ++i)
        QCOMPARE(read.at(i).isNull(), texts.at(i).isNull());
}

void TestProjectRows::failedStatementIsInactive()
{
    QSqlQuery query(m_db);
    // A missing table leaves the reader inactive with error text and no rows to read.
    CProjectRowReader rows(query, "SELECT v FROM NoSuchTable");
    QVERIFY(!rows.isActive());
    QVERIFY(!rows.lastError().isEmpty());
    QVERIFY(!rows.next());
}

QTEST_MAIN(TestProjectRows)
#include "tst_projectrows.moc"
