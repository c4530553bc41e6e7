#pragma once
// The five wall tabs of the wall-configuration dialogs (splice setting,
// screen mapping, screen resolution). Every wall keeps a tab the operator
// can see: the bar never scrolls behind arrows. The dialogs widen by what
// their bar lacks to show the wall names whole; a name still too long for
// its share of the bar is shortened with "…" at its end.

class QString;
class QTabWidget;

namespace WallTabs {

// Once, after the form is set up: no scroll arrows, long names shortened.
void keepAllVisible(QTabWidget *tabs);

// At each opening: the current wall's tab, titled with the wall names (the
// main window's); without a main window the tabs are titled with fallback
// ("%1" the wall number), or keep their titles when fallback is empty.
void showWalls(QTabWidget *tabs, const QString &fallback);

// The width the tab widget needs to show every tab's title whole.
int neededWidth(const QTabWidget *tabs);

} // namespace WallTabs
