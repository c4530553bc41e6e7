/*
 * Sends program-log entries to the dated log family named by an empty string.
 */
#include "app/writelog.h"

#include "app/cdatedlogfile.h"

CDatedLogFile &programLog()
{
    return CDatedLogFile::family(QString());
}

void writeLog(const char *text)
{
    programLog().write(text);
}
