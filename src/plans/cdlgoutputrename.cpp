/*
 * An empty field leaves the dialog open without a message; any other text is accepted.
 */
#include "plans/cdlgoutputrename.h"

void CDlgOutputReName::sl_Ok()
{
    const QString name = typedName();
    if (!name.isEmpty())
        acceptName(name);
}
