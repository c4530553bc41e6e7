/*
 * Each call appends one record, led by CR LF so it starts a fresh line even when the file ends
 * mid-line.
 */
#include "app/settinglog.h"

#include <QDateTime>
#include <QFile>
#include <QString>

void appendSettingLogRecord(const QString &fileName, const QString &text)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    const QByteArray stamp =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss :")).toLatin1();
    file.write("\r\n" + stamp + text.toLatin1() + "\r\n");
}
