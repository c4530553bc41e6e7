// The center-control registry file: its table as other installations expect
// it, rows kept across openings, one durable write per call, names bound.

#include "programmable/cdatabasecenterctrlproperty.h"

#include "helper_centercontrol.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// The table as other installations write it; AUTOINCREMENT adds sqlite_sequence.
#define CREATE_REGISTRY                                                                   \
    "CREATE TABLE CCenterCtrlProperty (cccp_ID INTEGER PRIMARY KEY AUTOINCREMENT, "     \
    "cccp_ProjectName VCHAR NOT NULL UNIQUE, cccp_HostIP VCHAR, cccp_DeviceID VCHAR);"
// Checks CDataBaseCenterCtrlProperty against its SQLite file, reading results back through the
// sqlite3 tool rather than the class, so what is checked is the file as another program sees it.
// init gives each test a fresh temporary folder. Tests that need existing rows create the table
// themselves from kCreate before opening the class, so the class starts from a file it did not
// write. The table-driven writes test runs each mutating call against the same two starting rows,
// and the last two tests check that an unusable path leaves the object closed, with every call
// refused.
const char kCreate[] = CREATE_REGISTRY;
// The schema is compared whole, so column types, their order, the UNIQUE constraint and the final
// line break must all match.
const char kSchema[] = CREATE_REGISTRY "\nCREATE TABLE sqlite_sequence(name,seq);\n";

// Ordering by ID gives insertion order; sqlite3 prints rows with "|" between fields and NULL as an
// empty field.
const char kRowsSql[] = "SELECT cccp_ID, cccp_ProjectName, cccp_HostIP, cccp_DeviceID "
                        "FROM CCenterCtrlProperty ORDER BY cccp_ID;";

} // namespace

class TestCenterCtrlRegistry : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void newFileGetsTheTable();
    void existingRowsAreKeptInImportOrder();
    void writes_data();
    void writes();
    void writeIsDurableAtOnce();
    void missingFolderLeavesItClosed();
    void unusableFileLeavesItClosed_data();
    void unusableFileLeavesItClosed();

private:
    QString registryPath() const { return m_dir->filePath(QStringLiteral("Pjt.CntrCtrl")); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestCenterCtrlRegistry::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    // A failed temporary folder stops the test before any path inside it is used.
    QVERIFY(m_dir->isValid());
}

void TestCenterCtrlRegistry::newFileGetsTheTable()
{
    {
        // The inner scope ends the registry object before sqlite3 reads the schema from the same
        // file.
        CDataBaseCenterCtrlProperty registry(registryPath());
        QVERIFY(registry.isOpen());
        // An open empty file counts 0, unlike the -1 a closed registry reports.
        QCOMPARE(registry.projectCount(), 0);
    }
    const Sqlite3Result schema = sqlite3(registryPath(), QStringLiteral(".schema"));
    QVERIFY2(schema.ok, qPrintable(schema.errors));
    QCOMPARE(schema.output, QString::fromLatin1(kSchema));
}

void TestCenterCtrlRegistry::existingRowsAreKeptInImportOrder()
{
    // Zeta gets the lower ID though it sorts after Alpha, so the expected order shows rows come
    // back by ID, not by name.
    QVERIFY(sqlite3(registryPath(),
                    QLatin1String(kCreate)
                        + QStringLiteral("INSERT INTO CCenterCtrlProperty (cccp_ProjectName, "
                                         "cccp_HostIP, cccp_DeviceID) VALUES "
                                         "('Zeta', '10.0.0.9', '3'), ('Alpha', '', NULL);"))
                .ok);
    CDataBaseCenterCtrlProperty registry(registryPath());
    QCOMPARE(registry.projectCount(), 2);
    const auto projects = registry.projects();
    QCOMPARE(projects.size(), 2);
    QCOMPARE(projects[0].name, QStringLiteral("Zeta"));
    QCOMPARE(projects[0].hostIP, QStringLiteral("10.0.0.9"));
    QCOMPARE(projects[0].deviceID, QStringLiteral("3"));
    QCOMPARE(projects[1].name, QStringLiteral("Alpha"));
    // Alpha's NULL device ID comes back as an empty string.
    QCOMPARE(projects[1].deviceID, QString());
}

void TestCenterCtrlRegistry::writes_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("rows");

    // Every row starts from the registry: 1|Hall|10.0.0.1|1 and 2|Lobby|10.0.0.2|2.
    const QString start = QStringLiteral("1|Hall|10.0.0.1|1\n2|Lobby|10.0.0.2|2\n");
    QTest::newRow("insert") << "insert" << QStringList{"Stage", "10.0.0.3", "9"} << true
                            << start + "3|Stage|10.0.0.3|9\n";
    // The UNIQUE name column refuses the row: the call returns false and the first Hall keeps its
    // host and device.
    QTest::newRow("insert duplicate keeps the old row")
        << "insert" << QStringList{"Hall", "1.1.1.1", "5"} << false << start;
    // Names compare with SQLite's default binary collation, so lower-case hall becomes a new row
    // with ID 3.
    QTest::newRow("insert other case is another name")
        << "insert" << QStringList{"hall", "", ""} << true << start + "3|hall||\n";
    // Values are bound, so the quote, semicolon and comment marks are stored as typed and the
    // table survives.
    QTest::newRow("insert quote is bound")
        << "insert" << QStringList{"O'Neil'); DROP TABLE CCenterCtrlProperty;--", "x", "y"}
        << true << start + "3|O'Neil'); DROP TABLE CCenterCtrlProperty;--|x|y\n";
    // Update calls take the new value first, then the project name.
    QTest::newRow("update host") << "host" << QStringList{"192.168.0.7", "Lobby"} << true
                                 << "1|Hall|10.0.0.1|1\n2|Lobby|192.168.0.7|2\n";
    QTest::newRow("update host to empty") << "host" << QStringList{"", "Hall"} << true
                                          << "1|Hall||1\n2|Lobby|10.0.0.2|2\n";
    // An update that matches no row still returns true and changes nothing.
    QTest::newRow("update host of missing name") << "host" << QStringList{"9.9.9.9", "Nope"}
                                                 << true << start;
    // The trailing space is kept as given.
    QTest::newRow("update device") << "device" << QStringList{"A7 ", "Hall"} << true
                                   << "1|Hall|10.0.0.1|A7 \n2|Lobby|10.0.0.2|2\n";
    QTest::newRow("delete") << "delete" << QStringList{"Hall"} << true
                            << "2|Lobby|10.0.0.2|2\n";
    // Deleting an absent name is also reported as success.
    QTest::newRow("delete missing name") << "delete" << QStringList{"Stage"} << true << start;
}

void TestCenterCtrlRegistry::writes()
{
    QFETCH(QString, operation);
    QFETCH(QStringList, args);
    QFETCH(bool, ok);
    QFETCH(QString, rows);

    QVERIFY(sqlite3(registryPath(),
                    QLatin1String(kCreate)
                        + QStringLiteral("INSERT INTO CCenterCtrlProperty (cccp_ProjectName, "
                                         "cccp_HostIP, cccp_DeviceID) VALUES "
                                         "('Hall', '10.0.0.1', '1'), ('Lobby', '10.0.0.2', '2');"))
                .ok);
    CDataBaseCenterCtrlProperty registry(registryPath());
    bool result = false;
    // Any operation other than insert, host or device falls through to delete.
    if (operation == QLatin1String("insert"))
        result = registry.insertProject(args[0], args[1], args[2]);
    else if (operation == QLatin1String("host"))
        result = registry.updateHostIP(args[0], args[1]);
    else if (operation == QLatin1String("device"))
        result = registry.updateDeviceID(args[0], args[1]);
    else
        result = registry.deleteProject(args[0]);
    QCOMPARE(result, ok);
    // Read while the registry is still open: every write is committed at once.
    QCOMPARE(sqlite3(registryPath(), QLatin1String(kRowsSql)).output, rows);
}

void TestCenterCtrlRegistry::writeIsDurableAtOnce()
{
    CDataBaseCenterCtrlProperty registry(registryPath());
    QVERIFY(registry.insertProject(QStringLiteral("Hall"), QStringLiteral("1.2.3.4"),
                                   QStringLiteral("8")));
    // The second insert is refused by the UNIQUE name; the update after it must still be committed
    // on its own.
    QVERIFY(!registry.insertProject(QStringLiteral("Hall"), QString(), QString()));
    // A refused write leaves no transaction open: the next one is durable too.
    QVERIFY(registry.updateDeviceID(QStringLiteral("9"), QStringLiteral("Hall")));
    // Read by a separate process while the registry is still open: one row, with the device
    // changed to 9.
    QCOMPARE(sqlite3(registryPath(), QLatin1String(kRowsSql)).output,
             QStringLiteral("1|Hall|1.2.3.4|9\n"));
}

void TestCenterCtrlRegistry::missingFolderLeavesItClosed()
{
    // The CenterControl folder is never created, so opening the file inside it must fail.
    const QString path = m_dir->filePath(QStringLiteral("CenterControl/Pjt.CntrCtrl"));
    CDataBaseCenterCtrlProperty registry(path);
    QVERIFY(!registry.isOpen());
    QVERIFY(!registry.insertProject(QStringLiteral("Hall"), QString(), QString()));
    QVERIFY(!registry.updateHostIP(QStringLiteral("1.1.1.1"), QStringLiteral("Hall")));
    QVERIFY(!registry.deleteProject(QStringLiteral("Hall")));
    // -1 marks a closed registry, distinct from the 0 of an open empty one.
    QCOMPARE(registry.projectCount(), -1);
    // The failed open creates neither the file nor its folder.
    QVERIFY(!QFile::exists(path));
}

void TestCenterCtrlRegistry::unusableFileLeavesItClosed_data()
{
    QTest::addColumn<QString>("kind");
    // Each stops the program also when it runs as root, where file modes do not.
    QTest::newRow("a folder in place of the file") << "folder";
    QTest::newRow("not a database") << "text";
}

// SQLite opens a file only at its first statement: these pass the open and
// must still leave the registry closed, with the reason kept.
void TestCenterCtrlRegistry::unusableFileLeavesItClosed()
{
    QFETCH(QString, kind);
    // Non-empty text is used because SQLite accepts an empty file as a new database.
    const QByteArray text(8192, 'x');
    if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkdir(registryPath()));
    else
        QVERIFY(FileContent::put(registryPath(), text));

    CDataBaseCenterCtrlProperty registry(registryPath());
    QVERIFY(!registry.isOpen());
    // The reason for the failure stays readable after construction.
    QVERIFY(!registry.openError().isEmpty());
    // The requested path is still reported even though opening it failed.
    QCOMPARE(registry.filePath(), registryPath());
    QVERIFY(!registry.insertProject(QStringLiteral("Hall"), QString(), QString()));
    QCOMPARE(registry.projectCount(), -1);
    // Whatever stood at the path is left exactly as it was.
    if (kind == QLatin1String("folder"))
        QVERIFY(QFileInfo(registryPath()).isDir());
    else
        QCOMPARE(FileContent::bytesOf(registryPath()), text);
}

QTEST_MAIN(TestCenterCtrlRegistry)
#include "tst_centerctrlregistry.moc"
