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
