#pragma once
// The standard video timings the custom-resolution dialogs start from, and
// the standard resolution texts ("width*height") the walls choose among.

#include <QString>
#include <QStringList>

struct StandardTiming
{
    int width;            // active pixels
    int height;           // active lines
    int hFrontPorch;
    int hSync;
    int hBackPorch;
    int hTotal;
    int vFrontPorch;
    int vSync;
    int vBackPorch;
    int vTotal;
    const char *clockOnEdit;     // shown while the operator types a size
    const char *clockOnReceipt;  // shown when a wall's own resolution arrives
    bool searched;               // a candidate when a typed size is fitted
};

namespace StandardModes {

// The 14 standard timings, in order of width, then height.
const StandardTiming *timings();
int timingCount();

// The timing of exactly width x height, or null.
const StandardTiming *find(int width, int height);

// "width*height" of a timing.
QString text(const StandardTiming &timing);

// The 13 standard resolutions a wall may take (the searched timings), in
// table order: "800*600" ... "1920*1200".
QStringList resolutionTexts();

// The timing record of a mode: clock in MHz without unit, then H front
// porch, sync, back porch, active, total, then V front porch, sync, back
// porch, active, total, joined by "#".
QString timingRecord(const StandardTiming &timing);

} // namespace StandardModes
