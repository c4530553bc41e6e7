/*
 * Both functions reach the one CDatedLogFile family named "_Joint".
 */
#include "link/writesplicelog.h"

#include "app/cdatedlogfile.h"

CDatedLogFile &spliceLog()
{
    return CDatedLogFile::family(QStringLiteral("_Joint"));
}

void writeSpliceLog(const char *text)
{
    spliceLog().write(text);
}
