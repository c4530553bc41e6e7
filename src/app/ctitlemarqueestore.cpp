#include "app/ctitlemarqueestore.h"

#include "app/cdatabaseproject.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>

namespace {

void bindRecord(QSqlQuery &query, const TitleMarqueeRecord &record)
{
    query.bindValue(QStringLiteral(":direct"), QString::number(record.nDirect));
    query.bindValue(QStringLiteral(":speed"), record.nSpeed);
    query.bindValue(QStringLiteral(":font"), record.strFont);
    query.bindValue(QStringLiteral(":color"), record.strFontColor);
    query.bindValue(QStringLiteral(":background"), record.strFontBackground);
    query.bindValue(QStringLiteral(":showTime"), record.nShowTimeType);
    query.bindValue(QStringLiteral(":text"), record.strText);
}

} // namespace

bool CTitleMarqueeStore::save(const QString &projectFile, const TitleMarqueeRecord &record)
{
    // SQLite takes an empty name for a temporary database: the values would
    // be "stored" where nothing ever reads them.
    if (projectFile.isEmpty())
        return false;
    CDataBaseProject db(projectFile);
    if (!db.isOpen())
        return false;
    if (!db.database.transaction()) {
        db.close();
        return false;
    }

    QSqlQuery &query = db.query;
    bool ok = query.prepare(QStringLiteral(
                  "UPDATE CTitleMarquee SET ctm_Direct = :direct, ctm_Speed = :speed, "
                  "ctm_Font = :font, ctm_FontColor = :color, ctm_FontBackground = :background, "
                  "ctm_ShowTimeType = :showTime, ctm_Text = :text"));
    if (ok) {
        bindRecord(query, record);
        ok = query.exec();
    }
    if (ok && query.numRowsAffected() == 0) {
        ok = query.prepare(QStringLiteral(
            "INSERT INTO CTitleMarquee (ctm_Direct, ctm_Speed, ctm_Font, ctm_FontColor, "
            "ctm_FontBackground, ctm_ShowTimeType, ctm_Text) "
            "VALUES (:direct, :speed, :font, :color, :background, :showTime, :text)"));
        if (ok) {
            bindRecord(query, record);
            ok = query.exec();
        }
    }
    if (ok)
        ok = db.database.commit();
    if (!ok) {
        qWarning() << "Title settings not stored:" << query.lastError().text()
                   << db.database.lastError().text();
        db.database.rollback();
    }
    query.finish();
    db.close();
    return ok;
}

bool CTitleMarqueeStore::loadOrInsert(const QString &projectFile, const TitleMarqueeRecord &defaults,
                                      TitleMarqueeRecord &record, bool *inserted)
{
    bool insertedRow = false;
    if (projectFile.isEmpty())
        return false;
    CDataBaseProject db(projectFile);
    if (!db.isOpen())
        return false;
    db.createTitleMarqueeTable();
    if (!db.database.transaction()) {
        db.close();
        return false;
    }
    QSqlQuery &query = db.query;
    TitleMarqueeRecord found = defaults;
    bool ok = query.exec(QStringLiteral(
        "SELECT ctm_Direct,ctm_Speed,ctm_Font,ctm_FontColor,ctm_FontBackground,ctm_ShowTimeType,"
        "ctm_Text FROM CTitleMarquee"));
    if (ok && query.next()) {
        found.nDirect = query.value(0).toString().toInt();
        found.nSpeed = query.value(1).toInt();
        found.strFont = query.value(2).toString();
        found.strFontColor = query.value(3).toString();
        found.strFontBackground = query.value(4).toString();
        found.nShowTimeType = query.value(5).toInt();
        found.strText = query.value(6).toString();
        query.finish();
    } else if (ok) {
        query.finish();
        ok = query.prepare(QStringLiteral(
            "INSERT INTO CTitleMarquee (ctm_Direct, ctm_Speed, ctm_Font, ctm_FontColor, "
            "ctm_FontBackground, ctm_ShowTimeType, ctm_Text) "
            "VALUES (:direct, :speed, :font, :color, :background, :showTime, :text)"));
        if (ok) {
            bindRecord(query, defaults);
            ok = query.exec();
            insertedRow = ok;
        }
    }
    if (ok)
        ok = db.database.commit();
    if (!ok) {
        qWarning() << "Title settings not read:" << query.lastError().text()
                   << db.database.lastError().text();
        db.database.rollback();
    }
    query.finish();
    db.close();
    if (ok) {
        record = found;
        if (inserted)
            *inserted = insertedRow;
    }
    return ok;
}
