// Device vocabulary turned into the program's own: resolution texts and
// codes, card-type codes and their display names.

#include "protocol/cprotocolcodec.h"

#include <QObject>

namespace {
namespace cprotocolcodec_tables {

// ---------------------------------------------------------------------------
// Resolutions
// ---------------------------------------------------------------------------

// The device pads width and height with zeros to four digits.
struct ResolutionRow
{
    int code;
    const char *deviceForm;
    const char *programForm;
};

const ResolutionRow kResolutions[] = {
    {3, "0800x0600x60Hz", "800x600x60Hz"},
    {4, "1024x0768x60Hz", "1024x768x60Hz"},
    {5, "1280x0720x50Hz", "1280x720x50Hz"},
    {6, "1280x0720x60Hz", "1280x720x60Hz"},
    {7, "1280x0768x60Hz", "1280x768x60Hz"},
    {8, "1280x0800x60Hz", "1280x800x60Hz"},
    {9, "1280x0960x60Hz", "1280x960x60Hz"},
    {10, "1280x1024x60Hz", "1280x1024x60Hz"},
    {11, "1360x0768x60Hz", "1360x768x60Hz"},
    {12, "1366x0768x60Hz", "1366x768x60Hz"},
    {13, "1440x0900x60Hz", "1440x900x60Hz"},
    {14, "1600x0900x60Hz", "1600x900x60Hz"},
    {15, "1600x1200x60Hz", "1600x1200x60Hz"},
    {16, "1920x0540x50Hz", "1920x540x50Hz"},
    {17, "1920x0540x60Hz", "1920x540x60Hz"},
    {18, "1920x1080x25Hz", "1920x1080x25Hz"},
    {19, "1920x1080x30Hz", "1920x1080x30Hz"},
    {20, "1920x1080x50Hz", "1920x1080x50Hz"},
    {21, "1920x1080x60Hz", "1920x1080x60Hz"},
    {22, "1920x1200x60Hz", "1920x1200x60Hz"},
    {23, "1400x1050x60Hz", "1400x1050x60Hz"},
    {24, "2560x1080x25Hz", "2560x1080x25Hz"},
    {25, "2560x1080x30Hz", "2560x1080x30Hz"},
    {26, "3840x2160x25Hz", "3840x2160x25Hz"},
    {27, "3840x2160x30Hz", "3840x2160x30Hz"},
    {28, "4096x2160x25Hz", "4096x2160x25Hz"},
    {29, "4096x2160x30Hz", "4096x2160x30Hz"},
};

constexpr int kResolutionNoInput = 1;
constexpr int kResolutionUnknown = 2;
constexpr int kResolutionOther = 0;

// An empty translation would be contained in every text.
bool containsNonEmpty(const QString &text, const QString &needle)
{
    return !needle.isEmpty() && text.contains(needle);
}

// ---------------------------------------------------------------------------
// Card types
// ---------------------------------------------------------------------------

// Card names as the device reports them. Codes above 50 are splice cards;
// 13 is the preview output card.
struct CardTypeRow
{
    const char *name;
    int code;
};

const CardTypeRow kCardTypeCodes[] = {
    {"VGA", 4},        {"HDMI", 5},       {"DVI", 6},         {"SDI", 7},
    {"HDBaseT", 8},    {"YUV", 9},        {"YC", 10},         {"CV", 11},
    {"Fiber", 12},     {"Browse", 13},    {"DU-link", 14},    {"HDMI-4K", 15},
    {"IP", 16},        {"CVBS", 17},
    {"M-HDMI", 18},    {"M-DVI", 19},     {"M-VGA", 20},      {"M-YUV", 21},
    {"M-YC", 22},      {"M-CVYC", 23},    {"M-CV", 24},       {"M-AllCV", 25},
    {"M-Fiber", 26},   {"M-HDBaseT", 27}, {"M-RJ45", 28},     {"M-SDI", 29},
    {"M-H264", 30},    {"M-VIEW", 31},
    {"PJ-DVI", 51},    {"PJ-HDMI", 52},   {"PJ-HD", 53},      {"PJ-Fiber", 54},
    {"PJ-DVI2", 55},   {"PJ-HD2", 56},    {"PJ-Fiber2", 57},
    {"M-HDMI-PJ", 58}, {"M-DVI-PJ", 59},  {"M-VGA-PJ", 60},   {"M-YUV-PJ", 61},
    {"M-CVYC-PJ", 62}, {"M-AllCV-PJ", 63}, {"M-HDBaseT-PJ", 64}, {"M-RJ45-PJ", 65},
    {"M-SDI-PJ", 66},  {"M-H264-PJ", 67},
};

// A name that marks a splice card wherever it stands in the card name.
const char kSpliceCardMark[] = "PJ-";

// Short display names: the device's card names without their "M-", "PJ-"
// and "-PJ" parts. Codes 17 ("CVBS") and 31 ("M-VIEW") have none.
struct CardTypeNameRow
{
    int code;
    const char *name;
};

const CardTypeNameRow kCardTypeNames[] = {
    {4, "VGA"},     {20, "VGA"},    {60, "VGA"},
    {5, "HDMI"},    {18, "HDMI"},   {52, "HDMI"},   {58, "HDMI"},
    {6, "DVI"},     {19, "DVI"},    {51, "DVI"},    {59, "DVI"},
    {7, "SDI"},     {29, "SDI"},    {66, "SDI"},
    {8, "HDBaseT"}, {27, "HDBaseT"}, {64, "HDBaseT"},
    {9, "YUV"},     {21, "YUV"},    {61, "YUV"},
    {10, "YC"},     {22, "YC"},
    {11, "CV"},     {24, "CV"},
    {12, "Fiber"},  {26, "Fiber"},  {54, "Fiber"},
    {13, "Browse"},
    {14, "DU-link"},
    {15, "HDMI-4K"},
    {16, "IP"},
    {23, "CVYC"},   {62, "CVYC"},
    {25, "AllCV"},  {63, "AllCV"},
    {28, "RJ45"},   {65, "RJ45"},
    {30, "H264"},   {67, "H264"},
    {53, "HD"},
    {55, "DVI2"},
    {56, "HD2"},
    {57, "Fiber2"},
};

const char kUnknownCardName[] = "unknow";

} // namespace cprotocolcodec_tables
} // namespace

int CProtocolCodec::normalizeResolutionText(QString &text)
{
    for (const cprotocolcodec_tables::ResolutionRow &row : cprotocolcodec_tables::kResolutions) {
        if (text.contains(QLatin1String(row.deviceForm))) {
            text = QString::fromLatin1(row.programForm);
            return row.code;
        }
    }
    // "No signal" and "unknown" are recognised in the program's current
    // language; "no signal" is always handed on in its plain form, which the
    // views test for.
    if (cprotocolcodec_tables::containsNonEmpty(text, QObject::tr("noinput"))) {
        text = QStringLiteral("noinput");
        return cprotocolcodec_tables::kResolutionNoInput;
    }
    const QString unknown = QObject::tr("unknow");
    if (cprotocolcodec_tables::containsNonEmpty(text, unknown)) {
        text = unknown;
        return cprotocolcodec_tables::kResolutionUnknown;
    }
    return cprotocolcodec_tables::kResolutionOther;
}

QString CProtocolCodec::cardTypeName(int cardType)
{
    for (const cprotocolcodec_tables::CardTypeNameRow &row : cprotocolcodec_tables::kCardTypeNames) {
        if (row.code == cardType)
            return QString::fromLatin1(row.name);
    }
    return QString::fromLatin1(cprotocolcodec_tables::kUnknownCardName);
}

bool CProtocolCodec::namesSpliceCard(const QString &cardName)
{
    return cardName.contains(QLatin1String(cprotocolcodec_tables::kSpliceCardMark));
}

int CProtocolCodec::cardTypeCode(const QString &cardName)
{
    for (const cprotocolcodec_tables::CardTypeRow &row : cprotocolcodec_tables::kCardTypeCodes) {
        if (cardName == QLatin1String(row.name))
            return row.code;
    }
    return 0;
}
