/*
 * An empty field gets a message and keeps the dialog open; any other text is accepted.
 */
#include "plans/cdlginputrename.h"

void CDlgInputReName::sl_Ok()
{
    const QString name = typedName();
    if (name.isEmpty()) {
        inform(tr("Information"), tr(" Input name cannot be empty!"));
        return;
    }
    acceptName(name);
}
