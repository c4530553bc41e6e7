/*
 * File-level operations on project files: building names, identity by canonical path, copying
 * through CSafeSaveFile, a read-only SQLite integrity check on a throwaway connection, and a
 * transactional version stamp through CDataBaseProject.
 */
#include "app/projectfile.h"

#include "app/cdatabaseproject.h"
#include "app/csafesavefile.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace ProjectFile {

const char *const kVersion = "V1.0.22(05)";
const char *const kSuffix = "QXW";
const char *const kFilter = "Quorvane(*.QXW)";

QString exportName(const QString &chosen)
{
    // Only the case of the last three characters changes: "Backup.QxW" gives "Backup.qxw", and a
    // name without a dot that ends in qxw, such as "myqxw", is kept as it is.
    const QString tail = chosen.right(3).toLower();
    if (tail == QLatin1String("qxw"))
        return chosen.left(chosen.size() - 3) + tail;
    return chosen + QLatin1Char('.') + QLatin1String(kSuffix);
}

bool sameFile(const QString &a, const QString &b)
{
    const QString canonicalA = QFileInfo(a).canonicalFilePath();
    // canonicalFilePath is empty for a name that does not exist, and the empty check keeps two
    // missing names from matching.
    return !canonicalA.isEmpty() && canonicalA == QFileInfo(b).canonicalFilePath();
}

bool copyFile(const QString &source, const QString &target, bool overwrite)
{
    const QString to = QString(target).replace(QLatin1Char('\\'), QLatin1Char('/'));
    // The plain comparison catches identical spellings; sameFile catches different spellings of
    // one existing file.
    if (source == to || !QFileInfo::exists(source) || sameFile(source, to))
        return false;
    if (!overwrite && QFileInfo::exists(to))
        return false;

    QString why;
    if (!CSafeSaveFile::copy(source, to, &why)) {
        qWarning() << "Copy: not written" << to << why;
        return false;
    }
    return true;
}

bool isReadableProject(const QString &path, QString *reason)
{
    // removeDatabase runs after the block so that db, the only handle to the connection, is
    // destroyed first.
    const QString connection = QStringLiteral("ProjectFileCheck");
    bool ok = false;
    QString complaint;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        // The file check before open reports a missing path or a folder as "no such file".
        if (!QFileInfo(path).isFile()) {
            complaint = QStringLiteral("no such file");
        } else if (!db.open()) {
            complaint = db.lastError().text();
        } else {
            QSqlQuery check(db);
            ok = check.exec(QStringLiteral("PRAGMA quick_check")) && check.next()
                 && check.value(0).toString() == QLatin1String("ok");
            if (!ok)
                complaint = check.isActive() ? check.value(0).toString() : check.lastError().text();
            check.finish();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    if (reason)
        *reason = complaint;
    return ok;
}

bool stampVersion(const QString &path)
{
    if (path.isEmpty())
        return false;
    CDataBaseProject db(path);
    if (!db.isOpen() || !db.database.transaction()) {
        db.close();
        return false;
    }
    QSqlQuery &query = db.query;
    bool ok = query.exec(QStringLiteral("SELECT project_Version FROM CProjectEx"));
    // An existing row, whatever version it holds, is left unchanged.
    if (ok && !query.next()) {
        ok = query.prepare(QStringLiteral("INSERT INTO CProjectEx(project_Version) VALUES(:version)"));
        if (ok) {
            query.bindValue(QStringLiteral(":version"), QLatin1String(kVersion));
            ok = query.exec();
        }
    }
    query.finish();
    if (ok)
        ok = db.database.commit();
    if (!ok) {
        qWarning() << "Version stamp not written:" << query.lastError().text()
                   << db.database.lastError().text();
        db.database.rollback();
    }
    db.close();
    return ok;
}

} // namespace ProjectFile
