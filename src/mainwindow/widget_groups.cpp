// The main window's part in the output groups: the right to switch their global use.

#include "mainwindow/widget.h"

#include "app/globals.h"
#include "app/rightcodes.h"

bool Widget::mayUseGlobalGroups()
{
    return getUserLevel() == 3 || parseRightCodes(m_rights).contains(kRightGlobalGroup);
}
