/*
 * Reads the camera addresses a matrix plan stored for IP input channels, and splits a dotted
 * address into four octets. addresses runs one prepared SELECT for each channel inside
 * runProjectRead, binding the plan name and channel again each time. parseAddress checks each of
 * the first four parts character by character before converting it.
 */
#include "matrix/cplancameratable.h"

#include "app/cdatabaseproject.h"
#include "app/projecttransaction.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

namespace {
namespace cplancameratable {

// When a plan and channel have several rows, ORDER BY cpii_ID LIMIT 1 takes the one with the
// lowest cpii_ID.
const char *const kSelectAddress =
    "SELECT cpii_IP FROM CPlanIPInputCard WHERE cpii_PlanName = ? AND cpii_Channel = ? "
    "ORDER BY cpii_ID LIMIT 1";

constexpr uint kMaxOctet = 255;

} // namespace cplancameratable
} // namespace

QMap<int, QString> CPlanCameraTable::addresses(const QString &projectFile, const QString &planName,
                                               const QList<int> &channels)
{
    QMap<int, QString> found;
    runProjectRead(projectFile, [&](CDataBaseProject &db) {
        QSqlQuery &query = db.query;
        if (!query.prepare(QLatin1String(cplancameratable::kSelectAddress))) {
            qWarning() << "Camera addresses not read:" << query.lastError().text();
            return false;
        }
        // The prepared statement is reused, so both placeholders are bound again before each exec;
        // a channel listed twice is queried twice and its entry is written again.
        for (int channel : channels) {
            query.bindValue(0, planName);
            query.bindValue(1, channel);
            // A failing query sends nothing for that input.
            if (query.exec() && query.next())
                found.insert(channel, query.value(0).toString());
        }
        return true;
    });
    return found;
}

bool CPlanCameraTable::parseAddress(const QString &address, std::array<uint, 4> &octets)
{
    const QStringList parts = address.split(QLatin1Char('.'));
    // Parts after the fourth are ignored, so "10.0.0.5.7" gives 10, 0, 0, 5, while "10.0.0" fails.
    if (parts.size() < int(octets.size()))
        return false;
    for (size_t i = 0; i < octets.size(); ++i) {
        const QString &part = parts.at(int(i));
        // Only ASCII digits pass, so an empty part, a sign or a space fails before toUInt runs.
        bool ok = !part.isEmpty();
        for (const QChar c : part)
            ok = ok && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        const uint value = ok ? part.toUInt(&ok, 10) : 0;
        // "256" fails, and "010" gives 10 because conversion is decimal.
        if (!ok || value > cplancameratable::kMaxOctet)
            return false;
        // On failure, octets may already hold the parts that came before the bad one.
        octets[i] = value;
    }
    return true;
}
