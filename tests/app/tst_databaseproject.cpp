// The project file as another program sees it: every check reads the file
// back with the sqlite3 command-line program, never with the wrapper.

#include "app/cdatabaseproject.h"
#include "sqlite3tool.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <QtTest>

namespace {

// ".schema" of a new project file: 25 tables in creation order with their
// declarations as other installations write them.
const char kNewFileSchema[] =
    "CREATE TABLE CInputItem (cii_ID INTEGER PRIMARY KEY AUTOINCREMENT, "
    "cii_Port INTERGER, cii_Name VCHAR, cii_CardType INTERGER, cii_Resolution VCHAR, "
    "cii_Temperature FLOAT, cii_MCUVersion VCHAR, cii_FPGAVersion VCHAR, "
    "cii_Bright INTERGER, cii_Contrast INTERGER, cii_Saturation INTERGER, "
    "cii_Sharp INTERGER, cii_Red INTERGER, cii_Green INTERGER, cii_Blue INTERGER, "
    "cii_Color VCHAR DEFAULT '#000000');\n"
    "CREATE TABLE sqlite_sequence(name,seq);\n"
    "CREATE TABLE COutMatrix (com_ID INTEGER PRIMARY KEY AUTOINCREMENT, "
    "com_PortIn INTERGER, com_PlanPortIn INTERGER, com_PortOut INTERGER, com_Name VCHAR, "
    "com_CurColor VCHAR, com_PreColor VCHAR, com_Font VCHAR, com_CardType INTERGER, "
    "com_Resolution VCHAR, com_Temperature FLOAT, com_MCUVersion VCHAR, "
    "com_FPGAVersion VCHAR, com_Bright INTERGER, com_Contrast INTERGER, "
    "com_Saturation INTERGER, com_Sharp INTERGER, com_Red INTERGER, com_Green INTERGER, "
    "com_Blue INTERGER);\n"
    "CREATE TABLE CPlanOutMatrixName (cpomn_ID INTEGER PRIMARY KEY AUTOINCREMENT, "
    "cpomn_PlanName VCHAR, cpomn_PlanDescribe VCHAR, "
    "cpomn_PlanSelect BOOL DEFAULT FALSE, cpomn_PlanDelayTime INTERGER);\n"
    "CREATE TABLE CPlanOutMatrix (cpom_ID INTEGER PRIMARY KEY AUTOINCREMENT, "
    "cpom_PlanName VCHAR, cpom_PortIn INTERGER, cpom_PlanPortIn INTERGER, "
    "cpom_PortOut INTERGER, cpom_Name VCHAR, cpom_CurColor VCHAR, cpom_PreColor VCHAR, "
    "cpom_Font VCHAR, cpom_CardType INTERGER, cpom_Resolution VCHAR, "
    "cpom_Temperature FLOAT, cpom_MCUVersion VCHAR, cpom_FPGAVersion VCHAR, "
    "cpom_Bright INTERGER, cpom_Contrast INTERGER, cpom_Saturation INTERGER, "
    "cpom_Sharp INTERGER, cpom_Red INTERGER, cpom_Green INTERGER, cpom_Blue INTERGER);\n"
    "CREATE TABLE CMatrixPlanGroupItem (cmpgi_ID INTEGER PRIMARY KEY AUTOINCREMENT, "
    "cmpgi_PlanName VCHAR, cmpgi_Name VCHAR, cmpgi_CurColor VCHAR, cmpgi_PreColor VCHAR, "
    "cmpgi_InPort INTERGER DEFAULT 0);\n"
    "CREATE TABLE CMatrixPlanGroupItemData (cmpgid_ID INTEGER PRIMARY KEY AUTOINCREMENT, "
    "cmpgid_PlanName VCHAR, cmpgid_Name VCHAR, cmpgid_OutPort INTERGER);\n"
    "CREATE TABLE CUser (user_ID INTEGER PRIMARY KEY AUTOINCREMENT, user_Name VCHAR, "
    "user_Password VCHAR, user_Type VCHAR, user_Limit VCHAR, user_TreeLimit VCHAR);\n"
    "CREATE TABLE CCurUser (ccu_ID INTEGER PRIMARY KEY, ccu_Name VCHAR);\n"
    "CREATE TABLE CProgrammable (programmable_ID INTEGER PRIMARY KEY AUTOINCREMENT, "
    "programmable_ButtonName VCHAR, programmable_CodeSending VCHAR, "
    "programmable_UserID INTEGER CONSTRAINT FK_User_Programmable REFERENCES CUser(user_ID) ON DELETE CASCADE ON UPDATE CASCADE, "
    "programmable_Date VCHAR, programmable_FromTab VCHAR);\n"
    "CREATE TABLE CScreenParameters (ID INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "
    "SP_ScreenWallNum INTEGER, SP_Row INTEGER, SP_Column INTEGER, "
    "SP_ResolutionWidth INTEGER, SP_ResolutionHeight INTEGER, "
    "SP_IsOpenWindowModel BOOL DEFAULT TRUE, SP_OpenWindowZoom INTEGER DEFAULT 20, "
    "SP_DirectConnectZoom INTEGER DEFAULT 140, SP_MarginPix INTEGER DEFAULT 0);\n"
    "CREATE TABLE CScreenDirectConnection ("
    "ID INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, SDC_ScreenWallNum INTEGER, "
    "SDC_ItemRow INTEGER, SDC_ItemColumn INTEGER, SDC_ItemState BOOL DEFAULT false);\n"
    "CREATE TABLE CCurOpenWindowItemProperty (cowp_ID INTEGER PRIMARY KEY AUTOINCREMENT, "
    "cowp_SceneID INTERGER, cowp_wID INTERGER, cowp_InputID INTERGER, "
    "cowp_Level INTERGER, cowp_Top INTERGER, cowp_Left INTERGER, cowp_Width INTERGER, "
    "cowp_Height INTERGER, cowp_IsVideo BOOLEAN, cowp_IsLock BOOLEAN, cowp_fTop FLOAT, "
    "cowp_fLeft FLOAT, cowp_fWidth FLOAT, cowp_fHeight FLOAT);\n"
    "CREATE TABLE CPlanJointName (cpjn_ID INTEGER PRIMARY KEY AUTOINCREMENT, "
    "cpjn_PlanJointName VCHAR, cpjn_SceneName VCHAR, cpjn_SceneIndex INTERGER, "
    "cpjn_LeftScreenName VCHAR, cpjn_CenterScreenName VCHAR, cpjn_RightScreenName VCHAR, "
    "cpjn_OtherScreenName VCHAR);\n"
    "CREATE TABLE CPlanJointOpenWindow (cpjow_ID INTEGER PRIMARY KEY AUTOINCREMENT, "
    "cpjow_PlanJointName VCHAR, cpjow_SceneID INTERGER, cpjow_wID INTERGER, "
    "cpjow_InputID INTERGER, cpjow_Level INTERGER, cpjow_Top INTERGER, "
    "cpjow_Left INTERGER, cpjow_Width INTERGER, cpjow_Height INTERGER, "
    "cpjow_Zoom INTERGER, cpjow_IsVideo BOOLEAN, cpjow_fTop FLOAT, cpjow_fLeft FLOAT, "
    "cpjow_fWidth FLOAT, cpjow_fHeight FLOAT);\n"
    "CREATE TABLE CPlanDirectConnect (pdc_ID INTEGER PRIMARY KEY AUTOINCREMENT, "
    "pdc_PlanJointName VCHAR, pdc_SceneID INTERGER, pdc_Row INTERGER, "
    "pdc_Column INTERGER, pdc_Width INTERGER, pdc_Height INTERGER, pdc_Zoom INTERGER);\n"
    "CREATE TABLE CPlanDirectConnectProperty (pdcp_ID INTEGER PRIMARY KEY AUTOINCREMENT, "
    "pdcp_PlanJointName VCHAR, pdcp_SceneID INTERGER, pdcp_Row INTERGER, "
    "pdcp_Column INTERGER, pdcp_Port INTERGER, pdcp_ScreenStatus INTERGER, "
    "pdcp_SignalType INTERGER);\n"
    "CREATE TABLE CPlanIPInputCard (cpii_ID INTEGER PRIMARY KEY AUTOINCREMENT, "
    "cpii_PlanName VCHAR, cpii_Channel INTERGER, cpii_IP VARCHAR);\n"
    "CREATE TABLE CVideoPreview (vp_ID INTEGER PRIMARY KEY AUTOINCREMENT, "
    "vp_TotalPageCount INTERGER, vp_CurID INTERGER, vp_IsShow BOOLEAN);\n"
    "CREATE TABLE CVideoPreviewProperty (vpp_ID INTEGER PRIMARY KEY AUTOINCREMENT, "
    "vpp_OneVideo INTERGER, vpp_InPort INTERGER, vpp_OutPort INTERGER, "
    "vpp_Resolution VCHAR);\n"
    "CREATE TABLE CScreenGroupSetting (SGS_ID INTEGER PRIMARY KEY AUTOINCREMENT, "
    "SGS_ScreenID INTERGER, SGS_Index INTERGER, SGS_OutputNumber INTERGER);\n"
    "CREATE TABLE CProjectEx (project_ID INTEGER PRIMARY KEY AUTOINCREMENT, "
    "project_Version VCHAR);\n"
    "CREATE TABLE CGroupItem (cgi_ID INTEGER PRIMARY KEY AUTOINCREMENT, cgi_Name VCHAR, "
    "cgi_CurColor VCHAR, cgi_PreColor VCHAR);\n"
    "CREATE TABLE CGroupItemData (cgid_ID INTEGER PRIMARY KEY AUTOINCREMENT, "
    "cgid_Name VCHAR, cgid_InPort INTERGER, cgid_OutPort INTERGER);\n"
    "CREATE TABLE CTitleMarquee (ctm_ID INTEGER PRIMARY KEY AUTOINCREMENT, "
    "ctm_Direct VCHAR, ctm_Speed INTERGER, ctm_Font VCHAR, ctm_FontColor VCHAR, "
    "ctm_FontBackground VCHAR, ctm_ShowTimeType INTERGER, ctm_Text VCHAR);\n"
    "CREATE TABLE CCharSetting (ccs_ID INTEGER PRIMARY KEY, ccs_Color VCHAR, "
    "ccs_PosX INTERGER, ccs_PosY INTERGER, ccs_Width INTERGER, ccs_Height INTERGER, "
    "ccs_Status BOOLEAN);\n";

// Five walls, two stored direct-connect cells of wall 1 (one powered on) and
// one open window: the rows the wall writers replace or must keep.
const char kWallFixture[] =
    "INSERT INTO CScreenParameters (SP_ScreenWallNum, SP_Row, SP_Column, SP_ResolutionWidth, "
    "SP_ResolutionHeight, SP_MarginPix) VALUES "
    "(1, 1, 1, 1024, 768, 0), (2, 1, 1, 1024, 768, 0), (3, 1, 1, 1024, 768, 0), "
    "(4, 1, 1, 1024, 768, 0), (5, 1, 1, 1024, 768, 0);"
    "INSERT INTO CScreenDirectConnection (SDC_ScreenWallNum, SDC_ItemRow, SDC_ItemColumn, SDC_ItemState) "
    "VALUES (1, 0, 0, 1), (1, 0, 1, 0);"
    "INSERT INTO CCurOpenWindowItemProperty (cowp_SceneID, cowp_wID, cowp_InputID, cowp_Level) "
    "VALUES (1, 3, 7, 1);";

// Column order matches the expected strings below: wall number, rows, columns, width, height and
// margin, one line per wall in wall order, fields joined by '|'.
const char kWallRowsQuery[] =
    "SELECT SP_ScreenWallNum, SP_Row, SP_Column, SP_ResolutionWidth, SP_ResolutionHeight, SP_MarginPix "
    "FROM CScreenParameters ORDER BY SP_ScreenWallNum;";
// The five fixture walls exactly as kWallFixture writes them. A writer that reports failure must
// leave CScreenParameters printing this text.
const char kWallRowsBefore[] =
    "1|1|1|1024|768|0\n2|1|1|1024|768|0\n3|1|1|1024|768|0\n4|1|1|1024|768|0\n5|1|1|1024|768|0\n";

// Per wall: cells, distinct (row, column) pairs, smallest and largest row and
// column, cells powered on; then the number of stored open windows.
const char kCellsQuery[] =
    "SELECT SDC_ScreenWallNum, count(*), count(DISTINCT SDC_ItemRow * 1000 + SDC_ItemColumn), "
    "min(SDC_ItemRow), max(SDC_ItemRow), min(SDC_ItemColumn), max(SDC_ItemColumn), "
    "total(SDC_ItemState) FROM CScreenDirectConnection GROUP BY SDC_ScreenWallNum;"
    "SELECT 'windows', count(*) FROM CCurOpenWindowItemProperty;";
// kCellsQuery on the untouched fixture: wall 1 has 2 cells, 2 distinct, all at row 0, columns 0 to
// 1, one powered on. total() always yields a float, hence 1.0. Then the single fixture window.
const char kCellsBefore[] = "1|2|2|0|0|0|1|1.0\nwindows|1\n";

QString tableInfo(const QString &file, const QString &table)
{
    // name|declared type|default of each column, in table order
    return sqlite3(file, QStringLiteral("SELECT name, type, dflt_value FROM pragma_table_info('%1');").arg(table))
        .output;
}

// Yields the whole content, or an empty array when the file cannot be opened. A missing file and
// an empty file therefore compare equal here.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

using Upgrade = void (CDataBaseProject::*)();

// Lets the data table name an upgrade as a string. An unknown name gets a null member pointer from
// QMap::value, which the test stops on with QVERIFY(run).
Upgrade upgradeByName(const QString &name)
{
    // Built once, on the first call. The keys must match the spelling of the "upgrade" column
    // exactly.
    static const QMap<QString, Upgrade> upgrades{
        {QStringLiteral("upgradeOpenWindowGeometry"), &CDataBaseProject::upgradeOpenWindowGeometry},
        {QStringLiteral("upgradeScreenMargin"), &CDataBaseProject::upgradeScreenMargin},
        {QStringLiteral("upgradePlanJointScreenNames"), &CDataBaseProject::upgradePlanJointScreenNames},
        {QStringLiteral("upgradePlanJointDescribe"), &CDataBaseProject::upgradePlanJointDescribe},
        {QStringLiteral("createTitleMarqueeTable"), &CDataBaseProject::createTitleMarqueeTable},
        {QStringLiteral("upgradeUserLimit"), &CDataBaseProject::upgradeUserLimit},
        {QStringLiteral("upgradeUserTreeLimit"), &CDataBaseProject::upgradeUserTreeLimit},
        {QStringLiteral("upgradeUserOutputLimit"), &CDataBaseProject::upgradeUserOutputLimit},
        {QStringLiteral("upgradeInputColor"), &CDataBaseProject::upgradeInputColor},
    };
    return upgrades.value(name);
}

// Picks which of the three wall writers wallRowWriters calls. The meaning of the three int arrays
// depends on it.
enum class Writer { Resolutions, Grids, Cells };

} // namespace

// Registers Writer as a metatype so it can be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(Writer)

class TestDataBaseProject : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before any test.
    void initTestCase();
    // Runs before every test function and before each of its data rows, so every row starts in an
    // empty directory.
    void init();

    void newFileHasTheSchema();
    void reopeningChangesNothing();
    // Each _data slot fills the rows that QTest then runs, one at a time, through the slot of the
    // same name.
    void upgradesAddMissingColumnsOnce_data();
    void upgradesAddMissingColumnsOnce();
    void wallRowWriters_data();
    void wallRowWriters();
    void wallWriterInsideCallerTransaction_data();
    void wallWriterInsideCallerTransaction();
    void fileThatIsNotAProjectIsRefused_data();
    void fileThatIsNotAProjectIsRefused();
    void damagedFileIsRefused_data();
    void damagedFileIsRefused();

private:
    QString newProject(const QString &name, const QString &fixtureSql = QString());

    // Replaced in init. Destroying the previous QTemporaryDir removes it with its files, so
    // nothing carries over between rows.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestDataBaseProject::initTestCase()
{
    // Stops the whole run at once when sqlite3 is not on the search path, since every check reads
    // files through it.
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty(),
             "the sqlite3 command-line program is needed to read project files back");
}

void TestDataBaseProject::init()
{
    // Assigning here destroys the previous directory before the new one is made.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// A project file made by the wrapper, with fixtureSql run on it afterwards.
QString TestDataBaseProject::newProject(const QString &name, const QString &fixtureSql)
{
    // The name may contain folders, and the file is placed relative to the current temporary
    // directory.
    const QString path = m_dir->filePath(name);
    {
        // Scoped so the wrapper is gone before sqlite3 opens the same file.
        CDataBaseProject db(path);
        db.close();
    }
    // A failing fixture is only reported, not fatal. Tests that depend on it check a fixture row
    // themselves.
    if (!fixtureSql.isEmpty()) {
        const Sqlite3Result fixture = sqlite3(path, fixtureSql);
        if (!fixture.ok)
            qWarning() << "fixture failed:" << fixture.errors;
    }
    return path;
}

// Starts from no file at all and compares the full .schema text. Any change in table order, the
// spelling of a declared type or a default breaks this test.
void TestDataBaseProject::newFileHasTheSchema()
{
    const QString path = m_dir->filePath(QStringLiteral("new.QXW"));
    // Proves the wrapper creates the file rather than reusing one.
    QVERIFY(!QFile::exists(path));
    {
        CDataBaseProject db(path);
        QVERIFY(db.openSucceeded());
        QVERIFY(db.isOpen());
        // The wrapper uses a fixed named connection on the QSQLITE driver. The refusal test later
        // checks that this same connection still works after a failed open.
        QCOMPARE(db.database.connectionName(), QStringLiteral("PjrDBConnection"));
        QCOMPARE(db.database.driverName(), QStringLiteral("QSQLITE"));
        // The constructor leaves no transaction open: the caller can begin one.
        QVERIFY(db.database.transaction());
        // Rolling back keeps the probe transaction from writing anything.
        QVERIFY(db.database.rollback());
        db.close();
        QVERIFY(!db.isOpen());
    }
    // sqlite_sequence appears right after CInputItem because the first AUTOINCREMENT table creates
    // it. That is why it sits second in kNewFileSchema.
    QCOMPARE(sqlite3(path, QStringLiteral(".schema")).output, QString::fromLatin1(kNewFileSchema));
    // No rows anywhere (sqlite_sequence included) and no journal left behind.
    QVERIFY(!sqlite3(path, QStringLiteral(".dump")).output.contains(QLatin1String("INSERT")));
    // Lists files only. A journal or any other side file would lengthen the list.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{QStringLiteral("new.QXW")});
}

// Reopening a populated file must not rewrite rows, recreate tables or reset sequences. The whole
// .dump text is compared before and after.
void TestDataBaseProject::reopeningChangesNothing()
{
    const QString path = newProject(QStringLiteral("twice.QXW"),
                                    QStringLiteral("INSERT INTO CUser (user_Name, user_Type) VALUES "
                                                   "('ADMIN', 'Administrators');"
                                                   "INSERT INTO CCurUser VALUES (1, 'ADMIN');")
                                        + QLatin1String(kWallFixture));
    const QString before = sqlite3(path, QStringLiteral(".dump")).output;
    // Proves the fixture really ran, since newProject only warns when it fails.
    QVERIFY(before.contains(QLatin1String("INSERT INTO CCurUser")));
    {
        CDataBaseProject db(path);
        QVERIFY(db.openSucceeded());
        db.close();
    }
    // .dump includes sqlite_sequence rows, so even a reset sequence would show here.
    QCOMPARE(sqlite3(path, QStringLiteral(".dump")).output, before);
}

// Each row gives an old layout, the upgrade to run on it, and exactly what that upgrade must
// append.
void TestDataBaseProject::upgradesAddMissingColumnsOnce_data()
{
    QTest::addColumn<QString>("oldFileSql");   // run on an empty file before the wrapper opens it
    QTest::addColumn<QString>("upgrade");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("addedColumns"); // name|type|default of each column added at the end
    QTest::addColumn<QString>("rowCheck");     // a query on the rows written before the upgrade
    QTest::addColumn<QString>("rowCheckResult");

    // The old table stops at cowp_IsLock, so the four float columns are appended. The existing row
    // keeps NULL in them: "3|1" means wID 3 with cowp_fTop IS NULL true.
    QTest::newRow("open windows without geometry")
        << "CREATE TABLE CCurOpenWindowItemProperty (cowp_ID INTEGER PRIMARY KEY AUTOINCREMENT, "
           "cowp_SceneID INTERGER, cowp_wID INTERGER, cowp_InputID INTERGER, cowp_Level INTERGER, "
           "cowp_Top INTERGER, cowp_Left INTERGER, cowp_Width INTERGER, cowp_Height INTERGER, "
           "cowp_IsVideo BOOLEAN, cowp_IsLock BOOLEAN);"
           "INSERT INTO CCurOpenWindowItemProperty (cowp_SceneID, cowp_wID) VALUES (1, 3);"
        << "upgradeOpenWindowGeometry" << "CCurOpenWindowItemProperty"
        << "cowp_fTop|FLOAT|\ncowp_fLeft|FLOAT|\ncowp_fWidth|FLOAT|\ncowp_fHeight|FLOAT|\n"
        << "SELECT cowp_wID, cowp_fTop IS NULL FROM CCurOpenWindowItemProperty;" << "3|1\n";
    // The margin column is added with default 0, so both old walls read 0 rather than NULL.
    QTest::newRow("walls without margin")
        << "CREATE TABLE CScreenParameters (ID INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "
           "SP_ScreenWallNum INTEGER, SP_Row INTEGER, SP_Column INTEGER, SP_ResolutionWidth INTEGER, "
           "SP_ResolutionHeight INTEGER, SP_IsOpenWindowModel BOOL DEFAULT TRUE, "
           "SP_OpenWindowZoom INTEGER DEFAULT 20, SP_DirectConnectZoom INTEGER DEFAULT 140);"
           "INSERT INTO CScreenParameters (SP_ScreenWallNum, SP_Row) VALUES (1, 2), (2, 3);"
        << "upgradeScreenMargin" << "CScreenParameters"
        << "SP_MarginPix|INTEGER|0\n"
        << "SELECT SP_ScreenWallNum, SP_MarginPix FROM CScreenParameters;" << "1|0\n2|0\n";
    // The table holds only the plan name. Six columns are appended, the four screen names first
    // and the scene name and index after them, and the old plan row survives.
    QTest::newRow("splice plans lacking screen and scene names")
        << "CREATE TABLE CPlanJointName (cpjn_ID INTEGER PRIMARY KEY AUTOINCREMENT, cpjn_PlanJointName VCHAR);"
           "INSERT INTO CPlanJointName (cpjn_PlanJointName) VALUES ('morning');"
        << "upgradePlanJointScreenNames" << "CPlanJointName"
        << "cpjn_LeftScreenName|VCHAR|\ncpjn_CenterScreenName|VCHAR|\ncpjn_RightScreenName|VCHAR|\n"
           "cpjn_OtherScreenName|VCHAR|\ncpjn_SceneName|VCHAR|\ncpjn_SceneIndex|INTERGER|\n"
        << "SELECT cpjn_PlanJointName FROM CPlanJointName;" << "morning\n";
    // The same upgrade on a table that already has the scene columns adds only the four screen
    // names. So each column is checked on its own, not as a group.
    QTest::newRow("splice plans lacking only the screen names")
        << "CREATE TABLE CPlanJointName (cpjn_ID INTEGER PRIMARY KEY AUTOINCREMENT, cpjn_PlanJointName VCHAR, "
           "cpjn_SceneName VCHAR, cpjn_SceneIndex INTERGER);"
        << "upgradePlanJointScreenNames" << "CPlanJointName"
        << "cpjn_LeftScreenName|VCHAR|\ncpjn_CenterScreenName|VCHAR|\ncpjn_RightScreenName|VCHAR|\n"
           "cpjn_OtherScreenName|VCHAR|\n"
        << QString() << QString();
    QTest::newRow("splice plans of a new file lack the polling columns")
        << QString() << "upgradePlanJointDescribe" << "CPlanJointName"
        << "cpjn_PlanDescribe|VCHAR|\ncpjn_PlanSelect|BOOL|FALSE\ncpjn_PlanDelayTime|INTERGER|\n"
        << QString() << QString();
    // The old admin row gets NULL rights: "ADMIN|1".
    QTest::newRow("users without rights")
        << "CREATE TABLE CUser (user_ID INTEGER PRIMARY KEY AUTOINCREMENT, user_Name VCHAR, "
           "user_Password VCHAR, user_Type VCHAR);"
           "INSERT INTO CUser (user_Name, user_Type) VALUES ('ADMIN', 'Administrators');"
        << "upgradeUserLimit" << "CUser" << "user_Limit|VCHAR|\n"
        << "SELECT user_Name, user_Limit IS NULL FROM CUser;" << "ADMIN|1\n";
    // This table already has user_Limit, so only user_TreeLimit is appended.
    QTest::newRow("users without input rights")
        << "CREATE TABLE CUser (user_ID INTEGER PRIMARY KEY AUTOINCREMENT, user_Name VCHAR, "
           "user_Password VCHAR, user_Type VCHAR, user_Limit VCHAR);"
        << "upgradeUserTreeLimit" << "CUser" << "user_TreeLimit|VCHAR|\n" << QString() << QString();
    // user_OutputLimit is absent from kNewFileSchema, so even a freshly created file gains it.
    QTest::newRow("users of a new file lack output rights")
        << QString() << "upgradeUserOutputLimit" << "CUser" << "user_OutputLimit|VCHAR|\n"
        << QString() << QString();
    QTest::newRow("inputs without colour")
        << "CREATE TABLE CInputItem (cii_ID INTEGER PRIMARY KEY AUTOINCREMENT, cii_Port INTERGER, "
           "cii_Name VCHAR);"
           "INSERT INTO CInputItem (cii_Port, cii_Name) VALUES (4, 'Camera');"
        << "upgradeInputColor" << "CInputItem" << "cii_Color||'#000000'\n"
        << "SELECT cii_Port, cii_Color FROM CInputItem;" << "4|#000000\n";
    // A new file already has SP_MarginPix. With nothing expected to be added, the table must stay
    // identical on both passes.
    QTest::newRow("walls of a new file have their margin")
        << QString() << "upgradeScreenMargin" << "CScreenParameters" << QString() << QString() << QString();
    // A new file already has CTitleMarquee. Running the creator must leave its columns unchanged.
    QTest::newRow("title marquee of a new file")
        << QString() << "createTitleMarqueeTable" << "CTitleMarquee" << QString() << QString() << QString();
}

void TestDataBaseProject::upgradesAddMissingColumnsOnce()
{
    QFETCH(QString, oldFileSql);
    QFETCH(QString, upgrade);
    QFETCH(QString, table);
    QFETCH(QString, addedColumns);
    QFETCH(QString, rowCheck);
    QFETCH(QString, rowCheckResult);

    // A null pointer here means the data row names no known upgrade.
    const Upgrade run = upgradeByName(upgrade);
    QVERIFY(run);
    const QString path = m_dir->filePath(QStringLiteral("old.QXW"));
    // When oldFileSql is empty, the wrapper alone creates the whole file.
    if (!oldFileSql.isEmpty())
        QVERIFY(sqlite3(path, oldFileSql).ok);
    {
        // The wrapper creates the tables a file lacks but never alters one.
        CDataBaseProject db(path);
        QVERIFY(db.openSucceeded());
        db.close();
    }
    // The snapshot is taken after the wrapper's own open, so only the upgrade's changes are
    // compared. An empty result means the table is missing.
    const QString before = tableInfo(path, table);
    QVERIFY(!before.isEmpty());

    // Two passes prove the upgrade is idempotent: the second must find every column present and
    // add nothing.
    for (int pass = 1; pass <= 2; ++pass) {
        // A fresh wrapper per pass, as on a later program start.
        CDataBaseProject db(path);
        (db.*run)();
        db.close();
        // The first pass appends exactly the missing columns; the second adds nothing.
        QCOMPARE(tableInfo(path, table), before + addedColumns);
    }
    // Rows whose old file has data also check that this data survived the upgrade.
    if (!rowCheck.isEmpty())
        QCOMPARE(sqlite3(path, rowCheck).output, rowCheckResult);
}

void TestDataBaseProject::wallRowWriters_data()
{
    QTest::addColumn<Writer>("writer");
    QTest::addColumn<QVector<int>>("first");    // widths or rows
    QTest::addColumn<QVector<int>>("second");   // heights or columns
    QTest::addColumn<QVector<int>>("third");    // margins
    // Appended to kWallFixture. It is used to install a trigger that refuses one statement.
    QTest::addColumn<QString>("extraFixture");
    QTest::addColumn<bool>("expectedOk");
    QTest::addColumn<QString>("check");
    QTest::addColumn<QString>("expected");

    // All zeros. These margins go only to the grid writer; for the other writers this array is
    // just filler.
    const QVector<int> none{0, 0, 0, 0, 0};
    // Rows, or rows and columns, per wall: wall 1 is 4, wall 5 is 1.
    const QVector<int> grid{4, 3, 2, 2, 1};
    // Refuses one statement for wall 3 or 4 in the middle of a writer's run.
    const QString refuseUpdate = QStringLiteral(
        "CREATE TRIGGER refuse BEFORE UPDATE ON CScreenParameters WHEN NEW.SP_ScreenWallNum = 4 "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    // Aborts an insert for wall 3. The expected result is kCellsBefore, so the writer's earlier
    // deletions and inserts must all be undone.
    const QString refuseInsert = QStringLiteral(
        "CREATE TRIGGER refuse BEFORE INSERT ON CScreenDirectConnection WHEN NEW.SDC_ScreenWallNum = 3 "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END;");

    // Each wall gets its own width and height. Rows, columns and margin stay as in the fixture.
    QTest::newRow("resolutions of every wall")
        << Writer::Resolutions << QVector<int>{1920, 1280, 3840, 800, 640} << QVector<int>{1080, 720, 2160, 600, 480}
        << none << QString() << true << kWallRowsQuery
        << "1|1|1|1920|1080|0\n2|1|1|1280|720|0\n3|1|1|3840|2160|0\n4|1|1|800|600|0\n5|1|1|640|480|0\n";
    // Every wall gets 1920x1080, but the update of wall 4 is refused. The writer must report false
    // and undo the updates already made to walls 1 to 3.
    QTest::newRow("resolutions: a refused update keeps every wall")
        << Writer::Resolutions << QVector<int>{1920, 1920, 1920, 1920, 1920} << QVector<int>{1080, 1080, 1080, 1080, 1080}
        << none << refuseUpdate << false << kWallRowsQuery << kWallRowsBefore;
    // Rows come from the first array, columns from the second and margins from the third. Wall 4
    // thus becomes 2 rows, 1 column, margin 15: "4|2|1|1024|768|15".
    QTest::newRow("grids and margins of every wall")
        << Writer::Grids << grid << QVector<int>{4, 3, 2, 1, 1} << QVector<int>{0, 5, 10, 15, 20}
        << QString() << true << kWallRowsQuery
        << "1|4|4|1024|768|0\n2|3|3|1024|768|5\n3|2|2|1024|768|10\n4|2|1|1024|768|15\n5|1|1|1024|768|20\n";
    // With walls 1 to 3 already changed when wall 4 is refused, every row must read as before.
    QTest::newRow("grids: a refused update keeps every wall")
        << Writer::Grids << grid << grid << QVector<int>{3, 3, 3, 3, 3}
        << refuseUpdate << false << kWallRowsQuery << kWallRowsBefore;
    // Each wall gets rows x columns cells numbered from 0, all off. Wall 1 at 4x4 gives 16 cells,
    // rows 0..3, columns 0..3. The fixture's two wall 1 cells are replaced, not added to, and the
    // stored window is gone: windows|0.
    QTest::newRow("cells of 4x4, 3x3, 2x2, 2x2 and 1x1 walls")
        << Writer::Cells << grid << grid << none << QString() << true << kCellsQuery
        << "1|16|16|0|3|0|3|0.0\n2|9|9|0|2|0|2|0.0\n3|4|4|0|1|0|1|0.0\n4|4|4|0|1|0|1|0.0\n"
           "5|1|1|0|0|0|0|0.0\nwindows|0\n";
    // Wall 1 has 0 rows, wall 2 0 columns and wall 4 -1 rows, so they get no cells and drop out of
    // the GROUP BY. Wall 3 at 2x3 gives 6 cells, rows 0..1, columns 0..2. Wall 5 at 1x2 gives 2.
    QTest::newRow("cells: walls without rows or columns get none")
        << Writer::Cells << QVector<int>{0, 3, 2, -1, 1} << QVector<int>{4, 0, 3, 2, 2} << none << QString()
        << true << kCellsQuery << "3|6|6|0|1|0|2|0.0\n5|2|2|0|0|0|1|0.0\nwindows|0\n";
    // Wall 3 is refused partway through, so the old cells and the window must still be there.
    QTest::newRow("cells: a refused insert keeps the old cells and windows")
        << Writer::Cells << grid << grid << none << refuseInsert << false << kCellsQuery << kCellsBefore;
}

// Builds the fixture file, copies the row's vectors into plain arrays and calls one writer on
// them.
void TestDataBaseProject::wallRowWriters()
{
    QFETCH(Writer, writer);
    QFETCH(QVector<int>, first);
    QFETCH(QVector<int>, second);
    QFETCH(QVector<int>, third);
    QFETCH(QString, extraFixture);
    QFETCH(bool, expectedOk);
    QFETCH(QString, check);
    QFETCH(QString, expected);

    const QString path = newProject(QStringLiteral("walls.QXW"), QLatin1String(kWallFixture) + extraFixture);
    // The writers take arrays of kWallCount entries. Every data row supplies one value per wall of
    // the five-wall fixture.
    int a[CDataBaseProject::kWallCount];
    int b[CDataBaseProject::kWallCount];
    int c[CDataBaseProject::kWallCount];
    std::copy(first.cbegin(), first.cend(), a);
    std::copy(second.cbegin(), second.cend(), b);
    std::copy(third.cbegin(), third.cend(), c);

    CDataBaseProject db(path);
    QVERIFY(db.openSucceeded());
    bool ok = false;
    switch (writer) {
    case Writer::Resolutions: ok = db.updateWallResolutions(a, b); break;
    case Writer::Grids: ok = db.updateWallGrids(a, b, c); break;
    case Writer::Cells: ok = db.rebuildDirectConnectionCells(a, b); break;
    }
    // The return value must match: true for a clean run, false when a trigger refused a statement.
    QCOMPARE(ok, expectedOk);
    // Nothing is left pending: the caller can begin its next transaction.
    QVERIFY(db.database.transaction());
    // Only the success of the begin matters, so this result is not checked.
    db.database.rollback();
    db.close();
    QCOMPARE(sqlite3(path, check).output, expected);
    // No rollback journal remains, so the writer's transaction ended before close.
    QVERIFY(!QFile::exists(path + QLatin1String("-journal")));
}

void TestDataBaseProject::wallWriterInsideCallerTransaction_data()
{
    QTest::addColumn<QString>("extraFixture");
    QTest::addColumn<bool>("expectedOk");
    QTest::addColumn<QString>("expectedCells");

    // The caller begins a transaction and adds a group row. The rebuild gives wall 1 one cell and
    // wall 2 two cells at rows 0..1, and clears walls 3 to 5 and the window. The group row is
    // committed along with it.
    QTest::newRow("rebuild joins and commits the caller's work")
        << QString() << true << "1|1|1|0|0|0|0|0.0\n2|2|2|0|1|0|0|0.0\nwindows|0\n";
    // The insert for wall 2 is refused, so the fixture's cells and window come back. Yet the
    // caller's group row, written before the rebuild started, is still kept.
    QTest::newRow("a refused rebuild undoes only its own statements")
        << "CREATE TRIGGER refuse BEFORE INSERT ON CScreenDirectConnection WHEN NEW.SDC_ScreenWallNum = 2 "
           "BEGIN SELECT RAISE(ABORT, 'refused'); END;"
        << false << QString::fromLatin1(kCellsBefore);
}

void TestDataBaseProject::wallWriterInsideCallerTransaction()
{
    QFETCH(QString, extraFixture);
    QFETCH(bool, expectedOk);
    QFETCH(QString, expectedCells);

    const QString path = newProject(QStringLiteral("caller.QXW"), QLatin1String(kWallFixture) + extraFixture);
    CDataBaseProject db(path);
    // The caller's transaction is open before the writer runs, so the writer starts inside it.
    QVERIFY(db.database.transaction());
    QVERIFY(db.query.exec(QStringLiteral("INSERT INTO CGroupItem (cgi_Name) VALUES ('left')")));
    const int rows[] = {1, 2, 0, 0, 0};
    const int columns[] = {1, 1, 0, 0, 0};
    QCOMPARE(db.rebuildDirectConnectionCells(rows, columns), expectedOk);
    db.database.commit();   // fails harmlessly once the writer has committed
    db.close();
    // The cells and window count show what the rebuild left, whether it was committed or undone.
    QCOMPARE(sqlite3(path, QLatin1String(kCellsQuery)).output, expectedCells);
    // The caller's own row is kept either way.
    QCOMPARE(sqlite3(path, QStringLiteral("SELECT cgi_Name FROM CGroupItem;")).output, QStringLiteral("left\n"));
}

void TestDataBaseProject::fileThatIsNotAProjectIsRefused_data()
{
    QTest::addColumn<QString>("fileName");
    // This content becomes the whole file before the wrapper opens it.
    QTest::addColumn<QByteArray>("content");   // null: the file does not exist

    // Plain text under the project extension.
    QTest::newRow("text file named .QXW") << "notes.QXW" << QByteArray("Wall layout for the lobby\r\n4 x 4\r\n");
    // Two pages' worth of one repeated byte, with no database header.
    QTest::newRow("binary bytes") << "noise.QXW" << QByteArray(8192, '\x5a');
    // The parent folders do not exist, and the wrapper must not create them. The directory listing
    // below shows this.
    QTest::newRow("path in a missing folder") << "missing/folder/new.QXW" << QByteArray();
}

void TestDataBaseProject::fileThatIsNotAProjectIsRefused()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, content);

    const QString path = m_dir->filePath(fileName);
    // The null QByteArray of the missing-folder row writes nothing. The other rows hold non-null
    // content.
    if (!content.isNull()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // Snapshot of every file and folder, so any new journal, database or folder shows up below.
    const QStringList entriesBefore = QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    {
        // Each ignoreMessage expects one debug message, and QTest fails the test if an expected
        // one never arrives. The wrapper must therefore log this text and at least one more line.
        QTest::ignoreMessage(QtDebugMsg, " -- Open DB Faild -- ");
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral(".*")));
        CDataBaseProject db(path);
        QVERIFY(!db.openSucceeded());
        QVERIFY(!db.isOpen());
        // The integrity check must also report failure on a connection that never opened.
        QVERIFY(!db.checkIntegrity());
        // Everything a caller may do next fails without touching the file.
        QVERIFY(!db.query.exec(QStringLiteral("INSERT INTO CGroupItem (cgi_Name) VALUES ('x')")));
        // The same array serves as every argument.
        const int walls[] = {2, 2, 2, 2, 2};
        QVERIFY(!db.rebuildDirectConnectionCells(walls, walls));
        QVERIFY(!db.updateWallResolutions(walls, walls));
        QVERIFY(!db.updateWallGrids(walls, walls, walls));
        // These return nothing. What is checked is that they leave the file and directory
        // untouched.
        db.upgradeScreenMargin();
        db.upgradeUserOutputLimit();
        db.createTitleMarqueeTable();
        db.close();
    }
    // No new entry, such as a missing/ folder or a journal, appears.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), entriesBefore);
    // Existing content must be byte for byte what was written; a missing path must still be
    // missing.
    if (!content.isNull())
        QCOMPARE(fileBytes(path), content);
    else
        QVERIFY(!QFile::exists(path));

    // The shared connection serves the next wrapper as usual.
    const QString good = m_dir->filePath(QStringLiteral("good.QXW"));
    // Reuses the shared connection name after the failed open. A connection left broken would fail
    // here.
    CDataBaseProject db(good);
    QVERIFY(db.openSucceeded());
    QVERIFY(db.checkIntegrity());
    db.close();
}

void TestDataBaseProject::damagedFileIsRefused_data()
{
    QTest::addColumn<bool>("cut");   // true: the file loses its second half; false: a page in the middle is zeroed

    // Cut at half the file size, which falls inside the rows written below.
    QTest::newRow("file cut in half") << true;
    QTest::newRow("page in the middle zeroed") << false;
}

void TestDataBaseProject::damagedFileIsRefused()
{
    QFETCH(bool, cut);

    // 400 inserts in one transaction make the file span more than 12 pages. That puts both damage
    // points well past the first page.
    QString rows = QStringLiteral("BEGIN;");
    for (int port = 1; port <= 400; ++port)
        rows += QStringLiteral("INSERT INTO CInputItem (cii_Port, cii_Name, cii_Resolution) VALUES "
                               "(%1, 'Input %1 of the lobby wall', '1920x1080@60');").arg(port);
    rows += QStringLiteral("COMMIT;");
    const QString path = newProject(QStringLiteral("damaged.QXW"), rows);
    QByteArray damaged = fileBytes(path);
    // The damage is aligned to 4096-byte pages.
    const int pageSize = 4096;
    QVERIFY(damaged.size() > 12 * pageSize);
    // In the zeroing case, a 15-page file of 61440 bytes gives 15 / 2 = 7, so 4096 bytes at offset
    // 28672 are cleared. That is never the first page, because the file exceeds 12 pages.
    if (cut)
        damaged.truncate(damaged.size() / 2);
    else
        damaged.replace(damaged.size() / pageSize / 2 * pageSize, pageSize, QByteArray(pageSize, '\0'));
    {
        QFile file(path);
        // Truncate so the shorter cut content replaces the whole old file.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(damaged);
    }
    {
        // Reading the schema may already find the damage; reading every page does.
        CDataBaseProject db(path);
        // The test fails only if the open and the full integrity check both succeed.
        QVERIFY(!(db.openSucceeded() && db.checkIntegrity()));
        db.close();
    }
    // The wrapper must not repair, rewrite or delete the damaged file.
    QCOMPARE(fileBytes(path), damaged);
}

// Creates a QCoreApplication without GUI and runs every private slot of the class.
QTEST_GUILESS_MAIN(TestDataBaseProject)
#include "tst_databaseproject.moc"
