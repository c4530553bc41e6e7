/*
 * Reads and edits a simulator project export in SQLite on one shared named connection. The
 * constructor opens the file in the requested mode, starts a transaction and creates the single
 * query object that every method reuses. checkTables rejects files that are not exports, and
 * readHostAndDevice and the ProjectEx updates handle the host settings. exportPageImages writes
 * page and object images through CSafeSaveFile. close deletes the query and rolls back whatever is
 * still uncommitted.
 */
#include "programmable/cdatabasesimulator.h"

#include "app/cdlginputormessage.h"
#include "app/csafesavefile.h"

#include <QDebug>
#include <QDir>
#include <QList>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

const char *const CDataBaseSimulator::kConnectionName = "SimulatorDBConnection";

namespace {
namespace cdatabasesimulator {

// The tables a simulator export must have, checked in this order. A design
// tool project carries ColorInfo; an export never does.
struct TableCheck
{
    const char *table;
    bool mustExist;
    const char *message;
};

// The first entry fails when its table is present, the others when theirs is missing. Only the
// first failing entry's message is shown.
const TableCheck kTableChecks[] = {
    {"ColorInfo", false,
     QT_TRANSLATE_NOOP("CDataBaseSimulator",
                       "The project maybe Skorvel project，not ！请在Skorvel V1.9.1.9以上（包括V1.9.1.9）"
                       "版本中的菜单栏中File->Save As Quorvane Simulator Project中导出工程.")},
    {"General", true, QT_TRANSLATE_NOOP("CDataBaseSimulator", "ErrorCode：0x00001")},
    {"ImageList", true, QT_TRANSLATE_NOOP("CDataBaseSimulator", "ErrorCode：0x00002")},
    {"Project", true, QT_TRANSLATE_NOOP("CDataBaseSimulator", "ErrorCode：0x00003")},
    {"ProjectEx", true, QT_TRANSLATE_NOOP("CDataBaseSimulator", "ErrorCode：0x00004")},
    {"SetOfPages", true, QT_TRANSLATE_NOOP("CDataBaseSimulator", "ErrorCode：0x00005")},
};

// Object images of a page are found through the General column that names
// pages of its type.
const char *objectPageColumn(int pageType)
{
    // Type 1 pages find their objects through General.MPageID and type 2 through General.SPageID.
    // Any other type has no object images and is skipped by the caller.
    switch (pageType) {
    case 1: return "MPageID";
    case 2: return "SPageID";
    default: return nullptr;
    }
}

bool writeImage(const QString &path, const QByteArray &bytes)
{
    QString why;
    // A failed write is only logged here and counted by the caller, so one bad image never stops
    // the export.
    if (CSafeSaveFile::writeWhole(path, bytes, CSafeSaveFile::Links::WriteThrough, &why))
        return true;
    qWarning() << "simulator project: image" << path << "not written:" << why;
    return false;
}

} // namespace cdatabasesimulator
} // namespace

CDataBaseSimulator::CDataBaseSimulator(const QString &filePath, OpenMode mode)
{
    const QString name = QLatin1String(kConnectionName);
    database = QSqlDatabase::contains(name)
                   ? QSqlDatabase::database(name, false)
                   : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    // The connection is shared by every reader: each sets its own mode.
    database.setConnectOptions(mode == ReadOnly ? QStringLiteral("QSQLITE_OPEN_READONLY")
                                                : QString());
    database.setDatabaseName(filePath);
    if (!database.open())
        qWarning() << "simulator project" << filePath
                   << "cannot be opened:" << database.lastError().text();
    // The transaction stays open for the object's life. updateProjectEx commits it, and close
    // rolls back what is left.
    database.transaction();
    query = new QSqlQuery(database);
}

CDataBaseSimulator::CDataBaseSimulator(QObject *parent) : QObject(parent) {}

CDataBaseSimulator::~CDataBaseSimulator()
{
    close();
}

bool CDataBaseSimulator::checkTables()
{
    for (const cdatabasesimulator::TableCheck &check : cdatabasesimulator::kTableChecks) {
        // A SELECT on a missing table fails, so exec's result tells whether the table exists. A
        // null query counts as every table missing, which fails at the General entry.
        const bool exists =
            query && query->exec(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(check.table)));
        if (exists == check.mustExist)
            continue;
        // tr looks up the text that QT_TRANSLATE_NOOP marked under this class's context, so the
        // operator sees it in the current language.
        CDlgInputOrMessage box(CDlgInputOrMessage::Information, tr("Error"), tr(check.message),
                               QString(), nullptr);
        box.exec();
        return false;
    }
    return true;
}

bool CDataBaseSimulator::readHostAndDevice(QString &hostIP, QString &deviceID)
{
    if (!query
        || !query->exec(QStringLiteral("SELECT Project_HostIP, Project_DeviceID FROM ProjectEx"))
        || !query->next())
        return false;
    // Only the first ProjectEx row is read; any further rows are ignored.
    hostIP = query->value(0).toString();
    deviceID = query->value(1).toString();
    return true;
}

void CDataBaseSimulator::updateProjectEx(const char *column, const QString &value)
{
    if (!query)
        return;
    // The copy comes from outside: its schema (views, triggers) must not
    // reach functions of the program's own.
    query->exec(QStringLiteral("PRAGMA trusted_schema=OFF"));
    // The column name is pasted in because SQL cannot bind identifiers. Only the two fixed names
    // from updateHostIP and updateDeviceID reach here. With no WHERE clause, the value goes into
    // every row.
    query->prepare(QStringLiteral("UPDATE ProjectEx SET %1 = ?").arg(QLatin1String(column)));
    query->addBindValue(value);
    // The commit ends the constructor's transaction, so the change is durable once this returns.
    if (query->exec())
        database.commit();
    else
        qWarning() << "simulator project: ProjectEx not updated:" << query->lastError().text();
}

void CDataBaseSimulator::updateHostIP(const QString &hostIP)
{
    updateProjectEx("Project_HostIP", hostIP);
}

void CDataBaseSimulator::updateDeviceID(const QString &deviceID)
{
    updateProjectEx("Project_DeviceID", deviceID);
}

bool CDataBaseSimulator::exportPageImages(const QString &pictureFolder, int *unwritten)
{
    int failed = 0;
    // The guard reports the failure count on every return path, including the early false, where
    // it is 0.
    const auto count = qScopeGuard([&failed, unwritten] {
        if (unwritten)
            *unwritten = failed;
    });
    if (!query
        || !query->exec(QStringLiteral(
            "SELECT ImageList.ImgGroupID, SetOfPages.PageType, ImageList.ListResources "
            "FROM ImageList JOIN SetOfPages ON ImageList.ImgGroupID = SetOfPages.PageID")))
        return false;

    struct Page
    {
        int id;
        int type;
        QString objectFolder;
    };
    QList<Page> pages;
    const QDir root(pictureFolder);
    while (query->next()) {
        const int pageId = query->value(0).toInt();
        const int pageType = query->value(1).toInt();
        // pictureFolder must end with a slash. For "pics/" and page 12, the page image goes to
        // "pics/12/12_1.png" and its objects to "pics/12/obj/".
        const QString pageFolder = pictureFolder + QString::number(pageId) + QLatin1Char('/');
        // mkdir returns false for a folder that already exists, and that result is ignored, so
        // exporting again into the same folder proceeds.
        root.mkdir(QString::number(pageId));
        QDir(pageFolder).mkdir(QStringLiteral("obj"));
        if (!cdatabasesimulator::writeImage(pageFolder + QStringLiteral("%1_%2.png").arg(pageId).arg(1),
                                            query->value(2).toByteArray()))
            ++failed;
        // Pages are collected first because the object queries below reuse the same query object,
        // which would discard this result set.
        pages.append({pageId, pageType, pageFolder + QStringLiteral("obj/")});
    }

    for (const Page &page : pages) {
        const char *column = cdatabasesimulator::objectPageColumn(page.type);
        if (!column)
            continue;
        query->prepare(QStringLiteral("SELECT ImageList.ImgGroupID, ImageList.ListResources "
                                      "FROM ImageList JOIN General ON ImageList.ImgGroupID = General.ID "
                                      "WHERE General.%1 = ? ORDER BY ImageList.ImageID")
                           .arg(QLatin1String(column)));
        // The page id is bound as its decimal string.
        query->addBindValue(QString::number(page.id));
        if (!query->exec()) {
            qWarning() << "simulator project: objects of page" << page.id
                       << "not read:" << query->lastError().text();
            continue;
        }
        // An object's images are numbered from 1 while they follow one another.
        int previousGroup = 0;
        int number = 0;
        bool first = true;
        while (query->next()) {
            const int group = query->value(0).toInt();
            // With groups 7, 7, 9 in ImageID order, the files are 7_1, 7_2 and 9_1. A group that
            // reappears after another group restarts at 1.
            number = (!first && group == previousGroup) ? number + 1 : 1;
            first = false;
            previousGroup = group;
            if (!cdatabasesimulator::writeImage(
                    page.objectFolder + QStringLiteral("%1_%2.png").arg(group).arg(number),
                    query->value(1).toByteArray()))
                ++failed;
        }
    }
    // This returns true even when images failed; callers learn of those only through unwritten.
    return true;
}

void CDataBaseSimulator::close()
{
    delete query;
    query = nullptr;
    if (database.isValid()) {
        // A file that was only read ends its transaction without a change.
        database.rollback();
        database.close();
    }
}
