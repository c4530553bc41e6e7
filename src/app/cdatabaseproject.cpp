/*
 * Opens a SQLite project file on one shared, named connection, reads its schema before writing
 * anything, and creates the tables it lacks from one ordered list of declarations. Older files
 * gain columns through upgrade steps: each step probes the file, then adds its columns one ALTER
 * TABLE at a time, and each public upgrade method runs the steps of one id. Wall writers build
 * their statements into a list and hand it to runAsUnit, which applies all of them or none. It
 * does so as its own transaction or, when the caller already holds one, as a savepoint inside it.
 * m_bOpenSucceeded records whether the open and any table creation worked.
 */
#include "app/cdatabaseproject.h"

#include <QDebug>
#include <QSet>
#include <QSqlError>
#include <QStringList>

#include <algorithm>
#include <iterator>

namespace {
namespace cdatabaseproject {

// Qt's driver name for SQLite, used only when the named connection is registered for the first
// time.
const QString kSqliteDriver = QStringLiteral("QSQLITE");

// The tables of a project file, in the order they are created. Files written
// by other installations carry exactly these declarations (the type texts
// "INTERGER" and "VCHAR" included), so they stay as they are.
struct TableStatement
{
    // Name compared with the names sqlite_master returns, and the key createTitleMarqueeTable uses
    // to find its declaration.
    const char *table;
    // A complete CREATE TABLE IF NOT EXISTS text, so running it on a file that already has the
    // table changes nothing.
    const char *statement;
};

// A table must stand here to be created and to count in hasEveryTable; a file lacking any listed
// table has the whole list run over it.
const TableStatement kTableStatements[] = {
    {"CInputItem",
     "CREATE TABLE IF NOT EXISTS CInputItem ("
     "cii_ID INTEGER PRIMARY KEY AUTOINCREMENT, cii_Port INTERGER, cii_Name VCHAR, "
     "cii_CardType INTERGER, cii_Resolution VCHAR, cii_Temperature FLOAT, "
     "cii_MCUVersion VCHAR, cii_FPGAVersion VCHAR, cii_Bright INTERGER, "
     "cii_Contrast INTERGER, cii_Saturation INTERGER, cii_Sharp INTERGER, "
     "cii_Red INTERGER, cii_Green INTERGER, cii_Blue INTERGER, "
     "cii_Color VCHAR DEFAULT '#000000')"},
    {"COutMatrix",
     "CREATE TABLE IF NOT EXISTS COutMatrix ("
     "com_ID INTEGER PRIMARY KEY AUTOINCREMENT, com_PortIn INTERGER, "
     "com_PlanPortIn INTERGER, com_PortOut INTERGER, com_Name VCHAR, "
     "com_CurColor VCHAR, com_PreColor VCHAR, com_Font VCHAR, "
     "com_CardType INTERGER, com_Resolution VCHAR, com_Temperature FLOAT, "
     "com_MCUVersion VCHAR, com_FPGAVersion VCHAR, com_Bright INTERGER, "
     "com_Contrast INTERGER, com_Saturation INTERGER, com_Sharp INTERGER, "
     "com_Red INTERGER, com_Green INTERGER, com_Blue INTERGER)"},
    {"CPlanOutMatrixName",
     "CREATE TABLE IF NOT EXISTS CPlanOutMatrixName ("
     "cpomn_ID INTEGER PRIMARY KEY AUTOINCREMENT, cpomn_PlanName VCHAR, "
     "cpomn_PlanDescribe VCHAR, cpomn_PlanSelect BOOL DEFAULT FALSE, "
     "cpomn_PlanDelayTime INTERGER)"},
    {"CPlanOutMatrix",
     "CREATE TABLE IF NOT EXISTS CPlanOutMatrix ("
     "cpom_ID INTEGER PRIMARY KEY AUTOINCREMENT, cpom_PlanName VCHAR, "
     "cpom_PortIn INTERGER, cpom_PlanPortIn INTERGER, cpom_PortOut INTERGER, "
     "cpom_Name VCHAR, cpom_CurColor VCHAR, cpom_PreColor VCHAR, cpom_Font VCHAR, "
     "cpom_CardType INTERGER, cpom_Resolution VCHAR, cpom_Temperature FLOAT, "
     "cpom_MCUVersion VCHAR, cpom_FPGAVersion VCHAR, cpom_Bright INTERGER, "
     "cpom_Contrast INTERGER, cpom_Saturation INTERGER, cpom_Sharp INTERGER, "
     "cpom_Red INTERGER, cpom_Green INTERGER, cpom_Blue INTERGER)"},
    {"CMatrixPlanGroupItem",
     "CREATE TABLE IF NOT EXISTS CMatrixPlanGroupItem ("
     "cmpgi_ID INTEGER PRIMARY KEY AUTOINCREMENT, cmpgi_PlanName VCHAR, "
     "cmpgi_Name VCHAR, cmpgi_CurColor VCHAR, cmpgi_PreColor VCHAR, "
     "cmpgi_InPort INTERGER DEFAULT 0)"},
    {"CMatrixPlanGroupItemData",
     "CREATE TABLE IF NOT EXISTS CMatrixPlanGroupItemData ("
     "cmpgid_ID INTEGER PRIMARY KEY AUTOINCREMENT, cmpgid_PlanName VCHAR, "
     "cmpgid_Name VCHAR, cmpgid_OutPort INTERGER)"},
    {"CUser",
     "CREATE TABLE IF NOT EXISTS CUser (user_ID INTEGER PRIMARY KEY AUTOINCREMENT, "
     "user_Name VCHAR, user_Password VCHAR, user_Type VCHAR, user_Limit VCHAR, "
     "user_TreeLimit VCHAR)"},
    {"CCurUser",
     "CREATE TABLE IF NOT EXISTS CCurUser (ccu_ID INTEGER PRIMARY KEY, "
     "ccu_Name VCHAR)"},
    {"CProgrammable",
     "CREATE TABLE IF NOT EXISTS CProgrammable ("
     "programmable_ID INTEGER PRIMARY KEY AUTOINCREMENT, "
     "programmable_ButtonName VCHAR, programmable_CodeSending VCHAR, "
     "programmable_UserID INTEGER CONSTRAINT FK_User_Programmable REFERENCES CUser(user_ID) ON DELETE CASCADE ON UPDATE CASCADE, "
     "programmable_Date VCHAR, programmable_FromTab VCHAR)"},
    {"CScreenParameters",
     "CREATE TABLE IF NOT EXISTS CScreenParameters ("
     "ID INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, SP_ScreenWallNum INTEGER, "
     "SP_Row INTEGER, SP_Column INTEGER, SP_ResolutionWidth INTEGER, "
     "SP_ResolutionHeight INTEGER, SP_IsOpenWindowModel BOOL DEFAULT TRUE, "
     "SP_OpenWindowZoom INTEGER DEFAULT 20, "
     "SP_DirectConnectZoom INTEGER DEFAULT 140, SP_MarginPix INTEGER DEFAULT 0)"},
    {"CScreenDirectConnection",
     "CREATE TABLE IF NOT EXISTS CScreenDirectConnection ("
     "ID INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, SDC_ScreenWallNum INTEGER, "
     "SDC_ItemRow INTEGER, SDC_ItemColumn INTEGER, SDC_ItemState BOOL DEFAULT false)"},
    {"CCurOpenWindowItemProperty",
     "CREATE TABLE IF NOT EXISTS CCurOpenWindowItemProperty ("
     "cowp_ID INTEGER PRIMARY KEY AUTOINCREMENT, cowp_SceneID INTERGER, "
     "cowp_wID INTERGER, cowp_InputID INTERGER, cowp_Level INTERGER, "
     "cowp_Top INTERGER, cowp_Left INTERGER, cowp_Width INTERGER, "
     "cowp_Height INTERGER, cowp_IsVideo BOOLEAN, cowp_IsLock BOOLEAN, "
     "cowp_fTop FLOAT, cowp_fLeft FLOAT, cowp_fWidth FLOAT, cowp_fHeight FLOAT)"},
    {"CPlanJointName",
     "CREATE TABLE IF NOT EXISTS CPlanJointName ("
     "cpjn_ID INTEGER PRIMARY KEY AUTOINCREMENT, cpjn_PlanJointName VCHAR, "
     "cpjn_SceneName VCHAR, cpjn_SceneIndex INTERGER, cpjn_LeftScreenName VCHAR, "
     "cpjn_CenterScreenName VCHAR, cpjn_RightScreenName VCHAR, "
     "cpjn_OtherScreenName VCHAR)"},
    {"CPlanJointOpenWindow",
     "CREATE TABLE IF NOT EXISTS CPlanJointOpenWindow ("
     "cpjow_ID INTEGER PRIMARY KEY AUTOINCREMENT, cpjow_PlanJointName VCHAR, "
     "cpjow_SceneID INTERGER, cpjow_wID INTERGER, cpjow_InputID INTERGER, "
     "cpjow_Level INTERGER, cpjow_Top INTERGER, cpjow_Left INTERGER, "
     "cpjow_Width INTERGER, cpjow_Height INTERGER, cpjow_Zoom INTERGER, "
     "cpjow_IsVideo BOOLEAN, cpjow_fTop FLOAT, cpjow_fLeft FLOAT, "
     "cpjow_fWidth FLOAT, cpjow_fHeight FLOAT)"},
    {"CPlanDirectConnect",
     "CREATE TABLE IF NOT EXISTS CPlanDirectConnect ("
     "pdc_ID INTEGER PRIMARY KEY AUTOINCREMENT, pdc_PlanJointName VCHAR, "
     "pdc_SceneID INTERGER, pdc_Row INTERGER, pdc_Column INTERGER, "
     "pdc_Width INTERGER, pdc_Height INTERGER, pdc_Zoom INTERGER)"},
    {"CPlanDirectConnectProperty",
     "CREATE TABLE IF NOT EXISTS CPlanDirectConnectProperty ("
     "pdcp_ID INTEGER PRIMARY KEY AUTOINCREMENT, pdcp_PlanJointName VCHAR, "
     "pdcp_SceneID INTERGER, pdcp_Row INTERGER, pdcp_Column INTERGER, "
     "pdcp_Port INTERGER, pdcp_ScreenStatus INTERGER, pdcp_SignalType INTERGER)"},
    {"CPlanIPInputCard",
     "CREATE TABLE IF NOT EXISTS CPlanIPInputCard ("
     "cpii_ID INTEGER PRIMARY KEY AUTOINCREMENT, cpii_PlanName VCHAR, "
     "cpii_Channel INTERGER, cpii_IP VARCHAR)"},
    {"CVideoPreview",
     "CREATE TABLE IF NOT EXISTS CVideoPreview ("
     "vp_ID INTEGER PRIMARY KEY AUTOINCREMENT, vp_TotalPageCount INTERGER, "
     "vp_CurID INTERGER, vp_IsShow BOOLEAN)"},
    {"CVideoPreviewProperty",
     "CREATE TABLE IF NOT EXISTS CVideoPreviewProperty ("
     "vpp_ID INTEGER PRIMARY KEY AUTOINCREMENT, vpp_OneVideo INTERGER, "
     "vpp_InPort INTERGER, vpp_OutPort INTERGER, vpp_Resolution VCHAR)"},
    {"CScreenGroupSetting",
     "CREATE TABLE IF NOT EXISTS CScreenGroupSetting ("
     "SGS_ID INTEGER PRIMARY KEY AUTOINCREMENT, SGS_ScreenID INTERGER, "
     "SGS_Index INTERGER, SGS_OutputNumber INTERGER)"},
    {"CProjectEx",
     "CREATE TABLE IF NOT EXISTS CProjectEx ("
     "project_ID INTEGER PRIMARY KEY AUTOINCREMENT, project_Version VCHAR)"},
    {"CGroupItem",
     "CREATE TABLE IF NOT EXISTS CGroupItem ("
     "cgi_ID INTEGER PRIMARY KEY AUTOINCREMENT, cgi_Name VCHAR, cgi_CurColor VCHAR, "
     "cgi_PreColor VCHAR)"},
    {"CGroupItemData",
     "CREATE TABLE IF NOT EXISTS CGroupItemData ("
     "cgid_ID INTEGER PRIMARY KEY AUTOINCREMENT, cgid_Name VCHAR, "
     "cgid_InPort INTERGER, cgid_OutPort INTERGER)"},
    {"CTitleMarquee",
     "CREATE TABLE IF NOT EXISTS CTitleMarquee ("
     "ctm_ID INTEGER PRIMARY KEY AUTOINCREMENT, ctm_Direct VCHAR, "
     "ctm_Speed INTERGER, ctm_Font VCHAR, ctm_FontColor VCHAR, "
     "ctm_FontBackground VCHAR, ctm_ShowTimeType INTERGER, ctm_Text VCHAR)"},
    {"CCharSetting",
     "CREATE TABLE IF NOT EXISTS CCharSetting (ccs_ID INTEGER PRIMARY KEY, "
     "ccs_Color VCHAR, ccs_PosX INTERGER, ccs_PosY INTERGER, ccs_Width INTERGER, "
     "ccs_Height INTERGER, ccs_Status BOOLEAN)"},
};

// Columns that files of earlier versions lack. A step's probe decides whether
// its columns are missing; they are then added in the listed order, one
// ALTER TABLE per column, at the end of the table.
enum class UpgradeId {
    // Groups the steps; runUpgrade runs every step that carries the id it is given, in the order
    // of kUpgradeSteps.
    OpenWindowGeometry,
    ScreenMargin,
    // Two steps carry this id, each with its own probe. A file that has the screen names but no
    // scene name therefore gains only the scene columns.
    PlanJointScreenNames,
    PlanJointDescribe,
    UserLimit,
    UserTreeLimit,
    UserOutputLimit,
    InputColor,
};

// Tells columnsMissing how to read the outcome of a step's probe.
enum class Probe {
    SelectFails,   // selecting the column fails exactly when it is missing
    CountIsZero,   // the probe's first row holds 0 when the column is missing
};

// One column to add. The statement is the table, the name and the declaration, joined by blanks.
struct UpgradeColumn
{
    const char *name;
    // Appended exactly as written after the name, so it may be a type, a default clause or both.
    // The InputColor step has only a default.
    const char *declaration;
};

struct UpgradeStep
{
    UpgradeId upgrade;
    Probe probeKind;
    // Statement whose success, or whose first value, decides whether the step's columns are added,
    // read as probeKind says.
    const char *probe;
    // Table the columns are added to; it is written out per step and is not taken from the probe.
    const char *table;
    UpgradeColumn columns[4];   // unused entries stay null
};

// Only the probed column is checked. The other columns of a step are added with it, never checked
// one by one, and a step whose probe finds nothing missing is skipped whole.
const UpgradeStep kUpgradeSteps[] = {
    {UpgradeId::OpenWindowGeometry, Probe::SelectFails,
     "SELECT cowp_fTop FROM CCurOpenWindowItemProperty", "CCurOpenWindowItemProperty",
     {{"cowp_fTop", "FLOAT"}, {"cowp_fLeft", "FLOAT"}, {"cowp_fWidth", "FLOAT"}, {"cowp_fHeight", "FLOAT"}}},
    {UpgradeId::ScreenMargin, Probe::SelectFails,
     "Select SP_MarginPix FROM CScreenParameters", "CScreenParameters",
     {{"SP_MarginPix", "INTEGER DEFAULT 0"}}},
    {UpgradeId::PlanJointScreenNames, Probe::SelectFails,
     "Select cpjn_LeftScreenName FROM CPlanJointName", "CPlanJointName",
     {{"cpjn_LeftScreenName", "VCHAR"}, {"cpjn_CenterScreenName", "VCHAR"},
      {"cpjn_RightScreenName", "VCHAR"}, {"cpjn_OtherScreenName", "VCHAR"}}},
    {UpgradeId::PlanJointScreenNames, Probe::SelectFails,
     "Select cpjn_SceneName FROM CPlanJointName", "CPlanJointName",
     {{"cpjn_SceneName", "VCHAR"}, {"cpjn_SceneIndex", "INTERGER"}}},
    {UpgradeId::PlanJointDescribe, Probe::SelectFails,
     "Select cpjn_PlanDescribe FROM CPlanJointName", "CPlanJointName",
     {{"cpjn_PlanDescribe", "VCHAR"}, {"cpjn_PlanSelect", "BOOL DEFAULT FALSE"},
      {"cpjn_PlanDelayTime", "INTERGER"}}},
    {UpgradeId::UserLimit, Probe::SelectFails,
     "Select user_Limit FROM CUser", "CUser",
     {{"user_Limit", "VCHAR"}}},
    {UpgradeId::UserTreeLimit, Probe::SelectFails,
     "Select user_TreeLimit FROM CUser", "CUser",
     {{"user_TreeLimit", "VCHAR"}}},
    {UpgradeId::UserOutputLimit, Probe::CountIsZero,
     "SELECT COUNT(*) FROM sqlite_master WHERE tbl_name='CUser' AND sql like '%user_OutputLimit%'", "CUser",
     {{"user_OutputLimit", "VCHAR"}}},
    // The input colour was added without a type.
    {UpgradeId::InputColor, Probe::SelectFails,
     "SELECT cii_Color FROM CInputItem", "CInputItem",
     {{"cii_Color", "DEFAULT '#000000'"}}},
};

// True when every table of a project is among the names.
bool hasEveryTable(const QSet<QString> &tables)
{
    // Example: a file with every table except CTitleMarquee gives false, and the constructor then
    // runs createTables.
    return std::all_of(std::begin(kTableStatements), std::end(kTableStatements),
                       [&tables](const TableStatement &table) {
                           // QSet compares names exactly, so a table stored under another letter
                           // case is not counted as present.
                           return tables.contains(QLatin1String(table.table));
                       });
}

// True when the step's columns are to be added.
bool columnsMissing(QSqlDatabase &db, const UpgradeStep &step)
{
    QSqlQuery probe(db);
    // For SelectFails a failed probe is itself the answer. For CountIsZero a failed probe also
    // counts as missing.
    const bool ran = probe.exec(QLatin1String(step.probe));
    if (step.probeKind == Probe::SelectFails)
        return !ran;
    // CountIsZero: the columns count as present only if the probe ran, returned a row and that
    // row's first value is non-zero. A count of 1 means the column name appears in CUser's
    // declaration, so nothing is added.
    return !(ran && probe.next() && probe.value(0).toInt() != 0);
}

// Probes and adds the columns of every step of one upgrade. Each step that
// adds columns commits the connection's open transaction; a commit with no
// transaction open fails harmlessly.
void runUpgrade(QSqlDatabase &db, UpgradeId upgrade)
{
    // A closed connection, as after a failed open, turns every upgrade into a no-op.
    if (!db.isOpen())
        return;
    for (const UpgradeStep &step : kUpgradeSteps) {
        // Steps with other ids are passed over. Each step with this id is probed on its own, so
        // one id can add columns from several steps.
        if (step.upgrade != upgrade || !columnsMissing(db, step))
            continue;
        QSqlQuery alter(db);
        // Columns are added in the listed order, each at the end of the table.
        for (const UpgradeColumn &column : step.columns) {
            // The first null name ends the list; entries after it are never read.
            if (!column.name)
                break;
            const QString statement = QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                                          .arg(QLatin1String(step.table), QLatin1String(column.name),
                                               QLatin1String(column.declaration));
            // A failed ALTER is logged and the loop moves on to the next column; columns already
            // added stay.
            if (!alter.exec(statement))
                qWarning() << "Project upgrade failed:" << statement << alter.lastError().text();
        }
        // Reached only for a step whose probe found its columns missing.
        db.commit();
    }
}

// Runs the statements as one unit. Without a caller's transaction the unit is
// a transaction of its own; inside one it is a savepoint of it, and the
// caller's transaction is committed on success as the wall writers always
// have. On a failure every change of the unit is undone.
bool runAsUnit(QSqlDatabase &db, const QStringList &statements)
{
    // A closed connection gives false without logging anything.
    if (!db.isOpen())
        return false;
    const bool ownTransaction = db.transaction();   // fails while the caller's transaction is open
    QSqlQuery q(db);
    // Inside a caller's transaction, a named savepoint marks where undo returns to. If it cannot
    // be set, nothing has run and false is returned.
    if (!ownTransaction && !q.exec(QStringLiteral("SAVEPOINT wallrows"))) {
        qWarning() << "Project write could not start:" << q.lastError().text();
        return false;
    }
    // Undoes this unit alone. An own transaction is rolled back whole; inside a caller's, rolling
    // back to the savepoint and then releasing it drops only this unit's changes and keeps the
    // caller's earlier ones.
    const auto undo = [&] {
        if (ownTransaction) {
            db.rollback();
        } else {
            q.exec(QStringLiteral("ROLLBACK TO wallrows"));
            q.exec(QStringLiteral("RELEASE wallrows"));
        }
    };
    // Statements run in list order and the first failure stops the rest. With five wall updates, a
    // failing third one also undoes the first two.
    for (const QString &statement : statements) {
        if (!q.exec(statement)) {
            qWarning() << "Project write failed:" << statement << q.lastError().text();
            undo();
            return false;
        }
    }
    // Releasing the savepoint folds its changes into the caller's transaction, which the commit
    // below then ends.
    if (!ownTransaction && !q.exec(QStringLiteral("RELEASE wallrows"))) {
        qWarning() << "Project write failed:" << q.lastError().text();
        undo();
        return false;
    }
    // Both paths commit here: the unit's own transaction, or the caller's.
    if (!db.commit()) {
        qWarning() << "Project write failed to commit:" << db.lastError().text();
        // After a failed commit, the rollback drops whatever transaction is still open.
        db.rollback();
        return false;
    }
    return true;
}

} // namespace cdatabaseproject
} // namespace

// Every CDataBaseProject shares this one registered connection, so building a second wrapper
// closes the first wrapper's file.
const char *const CDataBaseProject::kConnectionName = "PjrDBConnection";

// path is the project file. The result is recorded in m_bOpenSucceeded, since a constructor cannot
// return it.
CDataBaseProject::CDataBaseProject(const QString &path)
    : QObject(nullptr)
{
    const QString name = QLatin1String(kConnectionName);
    // The connection is registered once and re-opened by every wrapper on its
    // own path; it is never taken open on the previous wrapper's file.
    database = QSqlDatabase::contains(name) ? QSqlDatabase::database(name, false)
                                            : QSqlDatabase::addDatabase(cdatabaseproject::kSqliteDriver, name);
    // A database name set on an open connection takes effect only at the next open, so the
    // connection is closed first.
    if (database.isOpen())
        database.close();
    database.setDatabaseName(path);

    bool ok = database.open();
    // The open's error text is kept; it is replaced by the schema read's error text when that read
    // runs.
    QString error = database.lastError().text();
    bool complete = false;
    if (ok) {
        // SQLite opens any file; reading the schema is what tells a project
        // from a text file ("file is not a database"). Nothing is written
        // before this read has succeeded. The same read names the tables, so
        // a file that has them all is not written to at all.
        QSqlQuery schema(database);
        // Only tables are listed, not indexes or views.
        ok = schema.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
        error = schema.lastError().text();
        QSet<QString> present;
        // A failed read leaves present empty, so complete is false, but ok is already false and no
        // tables are created.
        while (ok && schema.next())
            present.insert(schema.value(0).toString());
        complete = cdatabaseproject::hasEveryTable(present);
    }
    // query is bound to the connection whether or not the open worked; createTables runs its
    // statements through it.
    query = QSqlQuery(database);
    // A file missing any table has every declaration run; IF NOT EXISTS leaves the tables it
    // already has untouched.
    if (ok && !complete)
        ok = createTables();
    if (!ok) {
        qDebug(" -- Open DB Faild -- ");
        // The path and the last error text are logged together.
        qDebug().noquote() << path << error;
        // A closed connection makes every later statement fail instead of
        // writing into a file that is not a project.
        database.close();
    }
    m_bOpenSucceeded = ok;
}

CDataBaseProject::~CDataBaseProject() = default;

bool CDataBaseProject::checkIntegrity()
{
    // A closed connection gives false, the same answer as a damaged file.
    if (!isOpen())
        return false;
    QSqlQuery check(database);
    // quick_check answers a single row "ok" when it finds nothing wrong. Any other first row, no
    // row at all or a failed statement gives false.
    return check.exec(QStringLiteral("PRAGMA quick_check")) && check.next()
        && check.value(0).toString() == QLatin1String("ok");
}

void CDataBaseProject::close()
{
    // Until a new wrapper reopens the connection, runAsUnit returns false and the upgrades do
    // nothing.
    database.close();
}

// Every declaration is tried even after one fails, so each failure is logged.
bool CDataBaseProject::createTables()
{
    // transaction() fails while a transaction is already open; the statements then belong to that
    // caller's transaction.
    const bool ownTransaction = database.transaction();
    bool ok = true;
    for (const cdatabaseproject::TableStatement &table : cdatabaseproject::kTableStatements) {
        if (!query.exec(QLatin1String(table.statement))) {
            qWarning() << "Project table" << table.table << "not created:" << query.lastError().text();
            ok = false;
        }
    }
    if (!ok) {
        // Only a transaction begun here is rolled back; a caller's transaction stays open with
        // whatever statements succeeded.
        if (ownTransaction)
            database.rollback();
        return false;
    }
    // Without an own transaction, this commit ends the caller's transaction, and its result is
    // ignored; success then rests on the statements alone.
    const bool committed = database.commit();
    return committed || !ownTransaction;
}

// Each upgrade method runs the steps of one id; the caller chooses which upgrades run and in what
// order.
void CDataBaseProject::upgradeOpenWindowGeometry() { cdatabaseproject::runUpgrade(database, cdatabaseproject::UpgradeId::OpenWindowGeometry); }
void CDataBaseProject::upgradeScreenMargin() { cdatabaseproject::runUpgrade(database, cdatabaseproject::UpgradeId::ScreenMargin); }
void CDataBaseProject::upgradePlanJointScreenNames() { cdatabaseproject::runUpgrade(database, cdatabaseproject::UpgradeId::PlanJointScreenNames); }
void CDataBaseProject::upgradePlanJointDescribe() { cdatabaseproject::runUpgrade(database, cdatabaseproject::UpgradeId::PlanJointDescribe); }
void CDataBaseProject::upgradeUserLimit() { cdatabaseproject::runUpgrade(database, cdatabaseproject::UpgradeId::UserLimit); }
void CDataBaseProject::upgradeUserTreeLimit() { cdatabaseproject::runUpgrade(database, cdatabaseproject::UpgradeId::UserTreeLimit); }
void CDataBaseProject::upgradeUserOutputLimit() { cdatabaseproject::runUpgrade(database, cdatabaseproject::UpgradeId::UserOutputLimit); }
void CDataBaseProject::upgradeInputColor() { cdatabaseproject::runUpgrade(database, cdatabaseproject::UpgradeId::InputColor); }

// Runs only the CTitleMarquee declaration, which IF NOT EXISTS leaves without effect on files that
// already have the table.
void CDataBaseProject::createTitleMarqueeTable()
{
    if (!database.isOpen())
        return;
    for (const cdatabaseproject::TableStatement &table : cdatabaseproject::kTableStatements) {
        if (qstrcmp(table.table, "CTitleMarquee") == 0) {
            QSqlQuery create(database);
            create.exec(QLatin1String(table.statement));
        }
    }
    // Commits whatever transaction is open on the connection.
    database.commit();
}

// Index i of each array is wall i + 1; all kWallCount updates apply together or not at all.
bool CDataBaseProject::updateWallResolutions(const int (&widths)[kWallCount], const int (&heights)[kWallCount])
{
    QStringList statements;
    for (int i = 0; i < kWallCount; ++i) {
        // A wall with no CScreenParameters row matches nothing, and its update still succeeds.
        statements << QStringLiteral("update CScreenParameters set SP_ResolutionWidth = %1, "
                                     "SP_ResolutionHeight = %2 where SP_ScreenWallNum = %3 ;")
                          .arg(widths[i])
                          .arg(heights[i])
                          .arg(i + 1);
    }
    return cdatabaseproject::runAsUnit(database, statements);
}

// Writes the rows, columns and margin of every wall in one unit; index i is wall i + 1.
bool CDataBaseProject::updateWallGrids(const int (&rows)[kWallCount], const int (&columns)[kWallCount],
                                       const int (&margins)[kWallCount])
{
    QStringList statements;
    for (int i = 0; i < kWallCount; ++i) {
        statements << QStringLiteral("update CScreenParameters set SP_Row = %1, SP_Column = %2,"
                                     "SP_MarginPix = %3 where SP_ScreenWallNum = %4 ;")
                          .arg(rows[i])
                          .arg(columns[i])
                          .arg(margins[i])
                          .arg(i + 1);
    }
    return cdatabaseproject::runAsUnit(database, statements);
}

// Replaces the direct-connection cells with one row per grid position, wall by wall, as one unit.
bool CDataBaseProject::rebuildDirectConnectionCells(const int (&rows)[kWallCount],
                                                    const int (&columns)[kWallCount])
{
    // The delete runs first, so the old cells of every wall go, including walls whose new grid is
    // empty.
    QStringList statements{QStringLiteral("delete from CScreenDirectConnection ")};
    for (int i = 0; i < kWallCount; ++i) {
        // A wall with a zero or negative dimension gets no cells.
        if (rows[i] <= 0 || columns[i] <= 0)
            continue;
        // Rows and columns count from 0. A 2 by 3 grid for wall 1 inserts six rows, from (1,0,0)
        // to (1,1,2).
        for (int r = 0; r < rows[i]; ++r) {
            for (int c = 0; c < columns[i]; ++c) {
                statements << QStringLiteral("insert into CScreenDirectConnection "
                                             "(SDC_ScreenWallNum,SDC_ItemRow,SDC_ItemColumn) values (%1,%2,%3)")
                                  .arg(i + 1)
                                  .arg(r)
                                  .arg(c);
            }
        }
    }
    // A new grid makes the stored open windows of every wall meaningless.
    statements << QStringLiteral("DELETE FROM CCurOpenWindowItemProperty");
    // The delete, the inserts and the clearing of open windows succeed or fail together.
    return cdatabaseproject::runAsUnit(database, statements);
}
