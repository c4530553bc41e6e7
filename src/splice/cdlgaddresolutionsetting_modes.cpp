/*
 * Holds the fixed table of standard timings and answers lookups over it: the whole table, a lookup
 * by exact size, the searched sizes as "width*height" texts, and a "#"-joined timing record for
 * each mode. Every function reads the one table in place, and none of them keeps state.
 */
#include "splice/cdlgaddresolutionsetting_modes.h"

#include <iterator>

namespace {
namespace cdlgaddresolutionsetting_modes {

// Totals are active + front porch + sync + back porch in both directions.
// "1440*900" is a known mode but never chosen for a typed size.
const StandardTiming kTimings[] = {
    {800, 600, 40, 128, 88, 1056, 1, 4, 23, 628, "40MHz", "40MHz", true},
    {1024, 768, 24, 136, 160, 1344, 3, 6, 29, 806, "65MHz", "65MHz", true},
    {1280, 720, 110, 40, 220, 1650, 5, 5, 20, 750, "74.25MHz", "74.25", true},
    {1280, 768, 64, 128, 192, 1664, 3, 7, 20, 798, "79.5MHz", "79.5", true},
    {1280, 800, 72, 128, 200, 1680, 3, 6, 22, 831, "83.5MHz", "83.5", true},
    {1280, 960, 96, 112, 312, 1800, 1, 3, 36, 1000, "108MHz", "108", true},
    {1280, 1024, 48, 112, 248, 1688, 1, 3, 38, 1066, "108MHz", "108", true},
    {1360, 768, 64, 112, 256, 1792, 3, 6, 18, 795, "85.5MHz", "85.5", true},
    {1366, 768, 70, 143, 213, 1792, 3, 3, 24, 798, "85.5MHz", "85.5", true},
    {1440, 900, 80, 152, 232, 1904, 3, 6, 25, 934, "106.5MHz", "106.5", false},
    {1600, 900, 24, 80, 96, 1800, 1, 3, 96, 1000, "108MHz", "108", true},
    {1600, 1200, 64, 192, 304, 2160, 1, 3, 46, 1250, "162MHz", "162", true},
    {1920, 1080, 88, 44, 148, 2200, 4, 5, 36, 1125, "148.5MHz", "148.5", true},
    {1920, 1200, 48, 32, 80, 2080, 3, 6, 26, 1235, "154MHz", "154", true},
};

} // namespace cdlgaddresolutionsetting_modes
} // namespace

namespace StandardModes {

const StandardTiming *timings()
{
    return cdlgaddresolutionsetting_modes::kTimings;
}

int timingCount()
{
    // std::size counts the table at compile time: 14 rows.
    return int(std::size(cdlgaddresolutionsetting_modes::kTimings));
}

const StandardTiming *find(int width, int height)
{
    // The first exact match wins, including rows that are never searched, so 1440*900 is found
    // here.
    for (const StandardTiming &t : cdlgaddresolutionsetting_modes::kTimings) {
        if (t.width == width && t.height == height)
            return &t;
    }
    return nullptr;
}

QString text(const StandardTiming &timing)
{
    // The first row gives "800*600", the same form that the dialogs split on '*'.
    return QStringLiteral("%1*%2").arg(timing.width).arg(timing.height);
}

QStringList resolutionTexts()
{
    QStringList texts;
    for (const StandardTiming &t : cdlgaddresolutionsetting_modes::kTimings) {
        // Skipping unsearched rows leaves 1440*900 out of the list that the fitting dialog
        // searches.
        if (t.searched)
            texts << text(t);
    }
    return texts;
}

QString timingRecord(const StandardTiming &timing)
{
    QString clock = QString::fromLatin1(timing.clockOnEdit);
    // Every clockOnEdit ends in "MHz", so "74.25MHz" becomes "74.25".
    clock.chop(3);   // "MHz"
    const int values[] = {timing.hFrontPorch, timing.hSync, timing.hBackPorch, timing.width,
                          timing.hTotal, timing.vFrontPorch, timing.vSync, timing.vBackPorch,
                          timing.height, timing.vTotal};
    // For 800*600 the record is "40#40#128#88#800#1056#1#4#23#600#628".
    QStringList fields{clock};
    for (int v : values)
        fields << QString::number(v);
    return fields.join(QLatin1Char('#'));
}

} // namespace StandardModes
