/*
 * Checks a typed group name: an empty name, or one already used (the group's current name
 * included), is refused with a warning; otherwise acceptName takes it.
 */
#include "matrix/cdlggrouprename.h"

#include "matrix/cdlggroupnamebase.h"

void CDlgGroupReName::sl_Ok()
{
    const QString name = typedName();
    if (name.isEmpty()) {
        inform(tr("Warning"), tr(" group name cannot be empty!"));
        return;
    }
    if (outputGroupNames().contains(name)) {
        inform(tr("Warning"), tr("Group name is a duplication name, please rename again."));
        return;
    }
    acceptName(name);
}
