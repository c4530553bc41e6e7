// The output-group tables of the project file: what a save writes (read back
// with the sqlite3 program), what a load gives, and that a failed rewrite
// leaves the file's previous groups in place.

#include "app/cdatabaseproject.h"
#include "matrix/cgrouptablestore.h"
#include "sqlite3tool.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Lets a list of rows serve as a data column of the save test.
Q_DECLARE_METATYPE(QList<CGroupTableRow>)

namespace {

// Colours are parsed from names such as "#102030"; text that names no colour gives an invalid
// QColor.
CGroupTableRow group(const QString &name, const char *current, const char *preview, const QList<int> &ports)
{
    return {name, QColor(QLatin1String(current)), QColor(QLatin1String(preview)), ports};
}

// Dumps the group rows, a "--" line and then the member rows, each in id order. sqlite3 separates
// columns with "|" and rows with newlines, so a project without groups dumps as just "--".
QString dump(const QString &file)
{
    return sqlite3Text(file, QStringLiteral("select cgi_Name,cgi_CurColor,cgi_PreColor from CGroupItem order by cgi_ID;"
                                            "select '--';"
                                            "select cgid_Name,cgid_InPort,cgid_OutPort from CGroupItemData order by cgid_ID;"));
}

// Compares field by field in list order. QColor equality ignores how a name was written, so
// "#A0B0C0" saved and "#a0b0c0" loaded match.
bool sameGroups(const QList<CGroupTableRow> &a, const QList<CGroupTableRow> &b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (a[i].name != b[i].name || a[i].current != b[i].current || a[i].preview != b[i].preview
            || a[i].ports != b[i].ports)
            return false;
    }
    return true;
}

} // namespace

class TestGroupTables : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void saveWritesRows_data();
    void saveWritesRows();
    void failedRewriteKeepsPreviousGroups();
    void updateColors_data();
    void updateColors();
    void renameMovesMembers();
    void loadAppendsAndKeepsDuplicateNamesTogether();
    void notAProjectLoadsNothing();

private:
    // One folder for the whole run; each init adds a new numbered file to it.
    QTemporaryDir m_dir;
    QString m_file;
};

void TestGroupTables::init()
{
    // The counter gives every test function and data row its own file (groups1.QXW, groups2.QXW
    // and so on), so no row sees another's rows.
    static int count = 0;
    m_file = m_dir.filePath(QStringLiteral("groups%1.QXW").arg(++count));
    // Creating and closing the project database leaves a file with empty group tables.
    CDataBaseProject db(m_file);
    db.close();
}

void TestGroupTables::saveWritesRows_data()
{
    QTest::addColumn<QList<CGroupTableRow>>("groups");
    QTest::addColumn<QString>("rows");

    QTest::newRow("no groups: both tables empty") << QList<CGroupTableRow>() << "--";
    QTest::newRow("one group, members in their order")
        << QList<CGroupTableRow>{group("Lobby", "#102030", "#A0B0C0", {7, 3})}
        << "Lobby|#102030|#a0b0c0\n--\nLobby|0|7\nLobby|0|3";
    QTest::newRow("a group without members has its group row only")
        << QList<CGroupTableRow>{group("Empty", "#010203", "#040506", {}),
                                 group("Stage", "#ffffff", "#000000", {288})}
        << "Empty|#010203|#040506\nStage|#ffffff|#000000\n--\nStage|0|288";
    QTest::newRow("names beyond ASCII find their members")
        << QList<CGroupTableRow>{group("大厅 ü", "#102030", "#a0b0c0", {5, 6}), group("大厅", "#010203", "#040506", {7})}
        << "大厅 ü|#102030|#a0b0c0\n大厅|#010203|#040506\n--\n大厅 ü|0|5\n大厅 ü|0|6\n大厅|0|7";
    // The name is stored exactly as given and both tables survive it, so the names are written as
    // values.
    QTest::newRow("names with quotes are values, not SQL")
        << QList<CGroupTableRow>{group("a'); DROP TABLE CGroupItem;--", "#111111", "#222222", {1})}
        << "a'); DROP TABLE CGroupItem;--|#111111|#222222\n--\na'); DROP TABLE CGroupItem;--|0|1";
}

void TestGroupTables::saveWritesRows()
{
    QFETCH(QList<CGroupTableRow>, groups);
    QFETCH(QString, rows);

    // Rows of an earlier save go.
    QVERIFY(CGroupTableStore::rewrite(m_file, {group("Old", "#000001", "#000002", {9, 10})}));
    QVERIFY(CGroupTableStore::rewrite(m_file, groups));
    QCOMPARE(dump(m_file), rows);

    QList<CGroupTableRow> loaded;
    QVERIFY(CGroupTableStore::load(m_file, loaded));
    // Loading returns what was saved, so a rewrite and a load round-trip.
    QVERIFY(sameGroups(loaded, groups));
}

void TestGroupTables::failedRewriteKeepsPreviousGroups()
{
    QVERIFY(CGroupTableStore::rewrite(m_file, {group("Lobby", "#102030", "#a0b0c0", {7, 3})}));
    const QString before = dump(m_file);
    // The file refuses the member row of port 99 (as a full disk would refuse a write).
    sqlite3(m_file, QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON CGroupItemData "
                                   "WHEN NEW.cgid_OutPort = 99 BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
    QVERIFY(!CGroupTableStore::rewrite(m_file, {group("New", "#ffffff", "#eeeeee", {1, 99})}));
    QCOMPARE(dump(m_file), before);
}

void TestGroupTables::updateColors_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("rows");
    // Only groups whose stored names are listed take the new colours; unknown names are ignored,
    // and in every row the member rows stay unchanged.
    QTest::newRow("no name") << QStringList() << "A|#010101|#020202\nB|#030303|#040404\n--\nA|0|1\nB|0|2";
    QTest::newRow("a name not stored") << QStringList{"C"}
                                       << "A|#010101|#020202\nB|#030303|#040404\n--\nA|0|1\nB|0|2";
    QTest::newRow("one stored name") << QStringList{"B", "C"}
                                     << "A|#010101|#020202\nB|#aabbcc|#ddeeff\n--\nA|0|1\nB|0|2";
    QTest::newRow("both") << QStringList{"A", "B"}
                          << "A|#aabbcc|#ddeeff\nB|#aabbcc|#ddeeff\n--\nA|0|1\nB|0|2";
}

void TestGroupTables::updateColors()
{
    QFETCH(QStringList, names);
    QFETCH(QString, rows);
    QVERIFY(CGroupTableStore::rewrite(m_file, {group("A", "#010101", "#020202", {1}),
                                               group("B", "#030303", "#040404", {2})}));
    QVERIFY(CGroupTableStore::updateColors(m_file, names, QColor(0xaa, 0xbb, 0xcc), QColor(0xdd, 0xee, 0xff)));
    QCOMPARE(dump(m_file), rows);
}

void TestGroupTables::renameMovesMembers()
{
    QVERIFY(CGroupTableStore::rewrite(m_file, {group("A", "#010101", "#020202", {1, 5}),
                                               group("B", "#030303", "#040404", {2})}));
    QVERIFY(CGroupTableStore::rename(m_file, QStringLiteral("A"), QStringLiteral("Lobby")));
    // The group row and its member rows take the new name in their old order, and group B is
    // untouched.
    QCOMPARE(dump(m_file), QStringLiteral("Lobby|#010101|#020202\nB|#030303|#040404\n--\nLobby|0|1\nLobby|0|5\nB|0|2"));
}

void TestGroupTables::loadAppendsAndKeepsDuplicateNamesTogether()
{
    // Two stored groups of one name each get the members of both, in stored order.
    sqlite3(m_file, QStringLiteral(
                        "INSERT INTO CGroupItem (cgi_Name,cgi_CurColor,cgi_PreColor) VALUES "
                        "('X','#010101','nocolour'),('Y','#030303','#040404'),('X','#050505','#060606');"
                        "INSERT INTO CGroupItemData (cgid_Name,cgid_InPort,cgid_OutPort) VALUES "
                        "('X',0,4),('Y',0,'abc'),('Z',0,8),('X',3,2);"));
    // load appends after rows already in the list instead of replacing them.
    QList<CGroupTableRow> loaded{group("Kept", "#000000", "#000000", {1})};
    QVERIFY(CGroupTableStore::load(m_file, loaded));
    QCOMPARE(loaded.size(), 4);
    QCOMPARE(loaded[0].name, QStringLiteral("Kept"));
    // Each of the two X groups gets every stored X member in id order, 4 then 2. Z's member row
    // has no group row and is dropped, which leaves Kept, X, Y and X.
    QCOMPARE(loaded[1].ports, (QList<int>{4, 2}));
    QVERIFY(!loaded[1].preview.isValid());   // text that names no colour
    QCOMPARE(loaded[2].ports, QList<int>{0});  // a port that is no number matches no output
    QCOMPARE(loaded[3].ports, (QList<int>{4, 2}));
    // The second X keeps the colours of its own stored row.
    QCOMPARE(loaded[3].current, QColor(5, 5, 5));
}

void TestGroupTables::notAProjectLoadsNothing()
{
    const QString junk = m_dir.filePath(QStringLiteral("junk.QXW"));
    QFile f(junk);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // A file of 4096 'x' bytes is not an SQLite database.
    f.write(QByteArray(4096, 'x'));
    f.close();
    QList<CGroupTableRow> loaded;
    QVERIFY(!CGroupTableStore::load(junk, loaded));
    // A failed load leaves the list as it was, here empty, and a rewrite of the same file fails
    // too.
    QVERIFY(loaded.isEmpty());
    QVERIFY(!CGroupTableStore::rewrite(junk, {group("A", "#010101", "#020202", {1})}));
}

QTEST_MAIN(TestGroupTables)
#include "tst_grouptables.moc"
