/*
 * Loads and saves the single character-setting row, ccs_ID 1, of the project database. load reads
 * that row through runProjectRead and fills the record. save checks whether the row exists and
 * then updates or inserts it inside runProjectTransaction, so a failed write leaves the previous
 * row in place.
 */
#include "inputs/ccharsettingstore.h"

#include "app/cdatabaseproject.h"
#include "app/projecttransaction.h"

#include <QSqlQuery>
#include <QVariant>

bool CCharSettingStore::load(const QString &projectFile, CharSettingRecord &record)
{
    return runProjectRead(projectFile, [&record](CDataBaseProject &db) {
        QSqlQuery &q = db.query;
        // A failed query or a missing row makes load return false and leaves the record untouched,
        // since no field is assigned before next succeeds.
        if (!q.exec(QStringLiteral("SELECT ccs_Color, ccs_PosX, ccs_PosY, ccs_Width, ccs_Height, "
                                   "ccs_Status FROM CCharSetting WHERE ccs_ID = 1"))
            || !q.next())
            return false;
        const QColor color(q.value(0).toString());
        // Stored colour text that QColor cannot parse falls back to black.
        record.color = color.isValid() ? color : QColor(0, 0, 0);
        record.posX = q.value(1).toInt();
        record.posY = q.value(2).toInt();
        record.width = q.value(3).toInt();
        record.height = q.value(4).toInt();
        // Any nonzero status counts as shown; save writes it back as 1 or 0.
        record.shown = q.value(5).toInt() != 0;
        return true;
    });
}

bool CCharSettingStore::save(const QString &projectFile, const CharSettingRecord &record)
{
    return runProjectTransaction(projectFile, [&record](QSqlQuery &q) {
        if (!q.exec(QStringLiteral("SELECT ccs_ID FROM CCharSetting WHERE ccs_ID = 1")))
            return false;
        const bool exists = q.next();
        // The SELECT's result is released before the same query is prepared for the write.
        q.finish();
        q.prepare(exists ? QStringLiteral("UPDATE CCharSetting SET ccs_Color = :color, ccs_PosX = :x, "
                                          "ccs_PosY = :y, ccs_Width = :w, ccs_Height = :h, "
                                          "ccs_Status = :status WHERE ccs_ID = 1")
                         : QStringLiteral("INSERT INTO CCharSetting (ccs_ID, ccs_Color, ccs_PosX, ccs_PosY, "
                                          "ccs_Width, ccs_Height, ccs_Status) "
                                          "VALUES (1, :color, :x, :y, :w, :h, :status)"));
        // The colour is stored as #RRGGBB text, so any alpha is dropped and reloads as opaque.
        q.bindValue(QStringLiteral(":color"), record.color.name(QColor::HexRgb));
        q.bindValue(QStringLiteral(":x"), record.posX);
        q.bindValue(QStringLiteral(":y"), record.posY);
        q.bindValue(QStringLiteral(":w"), record.width);
        q.bindValue(QStringLiteral(":h"), record.height);
        q.bindValue(QStringLiteral(":status"), record.shown ? 1 : 0);
        return q.exec();
    });
}
