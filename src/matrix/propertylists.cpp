/*
 * Turns static tables into the string lists that the port property dialogs show. A card-type
 * lookup walks a table of rows, each row a set of codes sharing one list of entries, and returns
 * the entries of the first row that holds the code, translated in the given context where the row
 * is marked so. Resolution lists join fixed arrays chosen by the card code and end with a
 * translated entry. The switchability tests check a code against fixed sets.
 */
#include "matrix/propertylists.h"

#include <QCoreApplication>

#include <algorithm>
#include <initializer_list>

namespace PropertyLists {

namespace {
namespace propertylists {

// Codes that share one entry list. When translated is set, the entries are source texts marked
// with QT_TRANSLATE_NOOP and go through QCoreApplication::translate at lookup; otherwise they are
// taken as Latin-1.
struct CardRow {
    std::initializer_list<int> codes;
    std::initializer_list<const char *> entries;
    bool translated;
};

// Each code appears in only one row, so row order does not change a result. Code 20 finds the last
// row and yields its six entries; code 3 finds no row and yields an empty list.
const CardRow kInputCards[] = {
    {{0}, {QT_TRANSLATE_NOOP("CDlgInPropery", "unknow")}, true},
    {{4}, {"VGA", "YUV"}, false},
    {{5}, {"HDMI"}, false},
    {{6}, {"DVI"}, false},
    {{7}, {"SDI"}, false},
    {{8}, {"HDBaseT"}, false},
    {{9}, {"VGA", "YUV"}, false},
    {{10}, {"YC"}, false},
    {{11}, {"CV"}, false},
    {{12}, {"Fiber"}, false},
    {{13}, {"Browse", "HDMI_4K"}, false},
    {{15}, {"HDMI_4K"}, false},
    {{16}, {"IP"}, false},
    {{18, 19, 20, 21, 22, 24}, {"HDMI", "DVI", "VGA", "YUV", "YC", "CV"}, false},
};

// Unlike the input table, the rows of 12, 13, 15 and 16 are translated here, and the grouped row
// ends with "CVYC" and "AllCV".
const CardRow kOutputCards[] = {
    {{0}, {QT_TRANSLATE_NOOP("CDlgOutputProperty", "unknow")}, true},
    {{4}, {"VGA", "YUV"}, false},
    {{5}, {"HDMI"}, false},
    {{6}, {"DVI"}, false},
    {{7}, {"SDI"}, false},
    {{8}, {"HDBaseT"}, false},
    {{9}, {"VGA", "YUV"}, false},
    {{10}, {"YC"}, false},
    {{11}, {"CV"}, false},
    {{12}, {QT_TRANSLATE_NOOP("CDlgOutputProperty", "Fiber")}, true},
    {{13}, {QT_TRANSLATE_NOOP("CDlgOutputProperty", "Browse"),
            QT_TRANSLATE_NOOP("CDlgOutputProperty", "HDMI_4K")}, true},
    {{15}, {QT_TRANSLATE_NOOP("CDlgOutputProperty", "HDMI_4K")}, true},
    {{16}, {QT_TRANSLATE_NOOP("CDlgOutputProperty", "IP")}, true},
    {{18, 19, 20, 21, 23, 25}, {"HDMI", "DVI", "VGA", "YUV", "CVYC", "AllCV"}, false},
    {{27}, {"HDBaseT"}, false},
    {{29}, {"SDI"}, false},
};

// The resolutions most cards take, in the device's order.
const char *const kBaseResolutions[] = {
    "800x600x60Hz",   "1024x768x60Hz",  "1280x720x50Hz",  "1280x720x60Hz",  "1280x768x60Hz",
    "1280x800x60Hz",  "1280x960x60Hz",  "1280x1024x60Hz", "1360x768x60Hz",  "1366x768x60Hz",
    "1400x1050x60Hz", "1440x900x60Hz",  "1600x900x60Hz",  "1600x1200x60Hz", "1920x540x50Hz",
    "1920x540x60Hz",  "1920x1080x50Hz", "1920x1080x60Hz", "1920x1200x60Hz",
};
// The input list leaves out 1400x1050 and ends with "noinput".
const char *const kInputResolutions[] = {
    "800x600x60Hz",   "1024x768x60Hz",  "1280x720x50Hz",  "1280x720x60Hz",  "1280x768x60Hz",
    "1280x800x60Hz",  "1280x960x60Hz",  "1280x1024x60Hz", "1360x768x60Hz",  "1366x768x60Hz",
    "1440x900x60Hz",  "1600x900x60Hz",  "1600x1200x60Hz", "1920x540x50Hz",  "1920x540x60Hz",
    "1920x1080x50Hz", "1920x1080x60Hz", "1920x1200x60Hz",
};
// Replaces the base list for code 7, in its own order, with 1280x720 at 60 Hz before 50 Hz.
const char *const kSdiResolutions[] = {
    "1280x720x60Hz", "1280x720x50Hz", "1920x1080x50Hz",
    "1920x1080x60Hz", "1920x540x50Hz", "1920x540x60Hz",
};
// Appended after the base or SDI list for codes 5, 6 and 7.
const char *const kLowFrameRates[] = {"1920x1080x25Hz", "1920x1080x30Hz"};
// Appended for codes 14 and 15 only.
const char *const kLargeResolutions[] = {
    "2560x1080x25Hz", "2560x1080x30Hz", "3840x2160x25Hz",
    "3840x2160x30Hz", "4096x2160x25Hz", "4096x2160x30Hz",
};
// The 19 base resolutions with 1920x1080 at 25 and 30 Hz inserted before 50 Hz, 21 in all, and no
// closing entry.
const char *const kMultiResolutions[] = {
    "800x600x60Hz",   "1024x768x60Hz",  "1280x720x50Hz",  "1280x720x60Hz",  "1280x768x60Hz",
    "1280x800x60Hz",  "1280x960x60Hz",  "1280x1024x60Hz", "1360x768x60Hz",  "1366x768x60Hz",
    "1400x1050x60Hz", "1440x900x60Hz",  "1600x900x60Hz",  "1600x1200x60Hz", "1920x540x50Hz",
    "1920x540x60Hz",  "1920x1080x25Hz", "1920x1080x30Hz", "1920x1080x50Hz", "1920x1080x60Hz",
    "1920x1200x60Hz",
};

// 0 VGA, 1 YUV, 2 YC, 3 CV.
const int kSignalTypeCodes[] = {4, 9, 10, 11};

bool contains(std::initializer_list<int> list, int value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

template <size_t N>
void append(QStringList &list, const char *const (&texts)[N])
{
    for (const char *text : texts)
        list.append(QLatin1String(text));
}

// Stops at the first row that holds cardType and appends that row's entries in order. Output code
// 13 gives the translations of "Browse" and "HDMI_4K".
template <size_t N>
QStringList cardTypes(const CardRow (&rows)[N], const char *context, int cardType)
{
    QStringList list;
    for (const CardRow &row : rows) {
        if (!contains(row.codes, cardType))
            continue;
        for (const char *entry : row.entries)
            list.append(row.translated ? QCoreApplication::translate(context, entry)
                                       : QString::fromLatin1(entry));
        break;
    }
    return list;
}

} // namespace propertylists
} // namespace

QStringList inputCardTypes(int cardType)
{
    // The context has to match the one the table's QT_TRANSLATE_NOOP marks use; otherwise
    // translate finds nothing and returns the source text.
    return propertylists::cardTypes(propertylists::kInputCards, "CDlgInPropery", cardType);
}

QStringList outputCardTypes(int cardType)
{
    return propertylists::cardTypes(propertylists::kOutputCards, "CDlgOutputProperty", cardType);
}

QStringList inputResolutions()
{
    QStringList list;
    propertylists::append(list, propertylists::kInputResolutions);
    // The 18 fixed entries plus this one make the 19 that the header promises.
    list.append(QCoreApplication::translate("CDlgInPropery", "noinput"));
    return list;
}

// Worked sizes: code 7 gives 6 SDI entries, 2 low rates and "unknow", 9 in all. Code 5 gives 19 +
// 2 + 1 = 22, codes 14 and 15 give 19 + 6 + 1 = 26, and any other code gives 20.
QStringList outputResolutions(int cardType)
{
    QStringList list;
    if (cardType == 7)
        propertylists::append(list, propertylists::kSdiResolutions);
    else
        propertylists::append(list, propertylists::kBaseResolutions);
    if (cardType == 5 || cardType == 6 || cardType == 7)
        propertylists::append(list, propertylists::kLowFrameRates);
    if (cardType == 14 || cardType == 15)
        propertylists::append(list, propertylists::kLargeResolutions);
    list.append(QCoreApplication::translate("CDlgOutputProperty", "unknow"));
    return list;
}

QStringList multiOutputResolutions()
{
    QStringList list;
    propertylists::append(list, propertylists::kMultiResolutions);
    return list;
}

bool inputCardTypeSwitchable(int cardType)
{
    // The same codes as the grouped row of the input table, so the two sets need changing
    // together.
    return propertylists::contains({18, 19, 20, 21, 22, 24}, cardType);
}

bool outputCardFormatSwitchable(int cardType)
{
    // Matches the grouped row of the output table in the same way.
    return propertylists::contains({18, 19, 20, 21, 23, 25}, cardType);
}

bool outputSignalTypeSwitchable(int cardType)
{
    return cardType == 4 || cardType == 9;
}

bool inputResolutionSettable(int cardType)
{
    return propertylists::contains({4, 9, 11}, cardType);
}

int signalTypeCode(int index)
{
    // Bounds-checked: index 2 gives 10, while -1 or 4 give 0.
    return index >= 0 && index < int(std::size(propertylists::kSignalTypeCodes)) ? propertylists::kSignalTypeCodes[index] : 0;
}

} // namespace PropertyLists
