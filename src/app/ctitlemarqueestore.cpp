/*
 * Stores the single caption row of CTitleMarquee through bound parameters. bindRecord fills the
 * seven placeholders that the update and the insert share. save() updates every row and inserts
 * only when the update touched none, while loadOrInsert() reads the first row or inserts the
 * defaults, each call in one project transaction.
 */
#include "app/ctitlemarqueestore.h"

#include "app/projecttransaction.h"

#include <QSqlQuery>
#include <QVariant>

namespace {
namespace ctitlemarqueestore {

void bindRecord(QSqlQuery &query, const TitleMarqueeRecord &record)
{
    // The direction is stored as text and read back with toString().toInt(), so 2 goes in as "2"
    // and comes back as 2.
    query.bindValue(QStringLiteral(":direct"), QString::number(record.nDirect));
    query.bindValue(QStringLiteral(":speed"), record.nSpeed);
    query.bindValue(QStringLiteral(":font"), record.strFont);
    query.bindValue(QStringLiteral(":color"), record.strFontColor);
    query.bindValue(QStringLiteral(":background"), record.strFontBackground);
    query.bindValue(QStringLiteral(":showTime"), record.nShowTimeType);
    query.bindValue(QStringLiteral(":text"), record.strText);
}

// Inserts the caption row with record's values.
bool insertRecord(QSqlQuery &query, const TitleMarqueeRecord &record)
{
    if (!query.prepare(QStringLiteral(
            "INSERT INTO CTitleMarquee (ctm_Direct, ctm_Speed, ctm_Font, ctm_FontColor, "
            "ctm_FontBackground, ctm_ShowTimeType, ctm_Text) "
            "VALUES (:direct, :speed, :font, :color, :background, :showTime, :text)")))
        return false;
    bindRecord(query, record);
    return query.exec();
}

} // namespace ctitlemarqueestore
} // namespace

bool CTitleMarqueeStore::save(const QString &projectFile, const TitleMarqueeRecord &record)
{
    return runProjectTransaction(projectFile, [&record](QSqlQuery &query) {
        if (!query.prepare(QStringLiteral(
                "UPDATE CTitleMarquee SET ctm_Direct = :direct, ctm_Speed = :speed, "
                "ctm_Font = :font, ctm_FontColor = :color, ctm_FontBackground = :background, "
                "ctm_ShowTimeType = :showTime, ctm_Text = :text")))
            return false;
        ctitlemarqueestore::bindRecord(query, record);
        if (!query.exec())
            return false;
        // When the update matched no row (an empty table), numRowsAffected is 0 and the same query
        // is prepared again as the insert; otherwise the update stands.
        return query.numRowsAffected() != 0 || ctitlemarqueestore::insertRecord(query, record);
    });
}

bool CTitleMarqueeStore::loadOrInsert(const QString &projectFile, const TitleMarqueeRecord &defaults,
                                      TitleMarqueeRecord &record, bool *inserted)
{
    bool insertedRow = false;
    // Starting from defaults means an inserted row and the returned record hold the same values.
    TitleMarqueeRecord found = defaults;
    const bool ok = runProjectTransaction(projectFile, [&](QSqlQuery &query) {
        if (!query.exec(QStringLiteral(
                "SELECT ctm_Direct,ctm_Speed,ctm_Font,ctm_FontColor,ctm_FontBackground,"
                "ctm_ShowTimeType,ctm_Text FROM CTitleMarquee")))
            return false;
        if (query.next()) {
            found.nDirect = query.value(0).toString().toInt();
            found.nSpeed = query.value(1).toInt();
            found.strFont = query.value(2).toString();
            found.strFontColor = query.value(3).toString();
            found.strFontBackground = query.value(4).toString();
            found.nShowTimeType = query.value(5).toInt();
            found.strText = query.value(6).toString();
            // finish() releases the select's results before the transaction ends; any rows after
            // the first are ignored.
            query.finish();
            return true;
        }
        query.finish();
        // The same query is reused for the insert, and inserted reports true only when this insert
        // succeeded.
        insertedRow = ctitlemarqueestore::insertRecord(query, defaults);
        return insertedRow;
    });
    // record and inserted are written only on success, so a failed transaction leaves the caller's
    // values as they were.
    if (ok) {
        record = found;
        if (inserted)
            *inserted = insertedRow;
    }
    return ok;
}
