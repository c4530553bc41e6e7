// The splice processor's reports about its walls: margin, screen size, rows
// and columns, the output of each screen, one open window and the splice
// plans stored in the device. The margin and the rows and columns are
// checked; a value out of range is corrected and the corrected setting is
// asked of the send facade, which writes it on the GUI thread.

#include "protocol/cprotocolcodec.h"

#include "protocol/ccodecnotifier.h"
#include "protocol/runonguithread.h"
#include "protocol/replyconversion.h"
#include "protocol/replyfields.h"
#include "protocol/replyrows.h"
#include "protocol/replytechniques.h"

namespace {
namespace cprotocolcodec_splicereplies {

using namespace ReplyTechniques;
using ReplyConversion::number;

// The device's walls; a correction for any other wall is not sent.
constexpr int kFirstWall = 1;
constexpr int kLastWall = 5;

// Largest number of screens one wall may have, and the layout a wall that
// claims more is reset to.
constexpr quint64 kMaxScreens = 289;
constexpr uint kResetRows = 16;
constexpr uint kResetColumns = 18;

// Screen size that replaces a width or height below 1.
constexpr int kDefaultScreenWidth = 800;
constexpr int kDefaultScreenHeight = 600;

constexpr int kOpenWindowValues = 8;

bool isWall(qint64 wall)
{
    return wall >= kFirstWall && wall <= kLastWall;
}

// The reply's text cut into exactly `count` comma parts, each trimmed.
bool trimmedParts(const QString &text, int count, QStringList &parts)
{
    if (!ReplyFields::splitExactly(text, QStringLiteral(","), count, parts))
        return false;
    for (QString &part : parts)
        part = part.trimmed();
    return true;
}

PARSERESULT prefixText(const unsigned char *ring, quint32 &readIndex, quint32 writeIndex,
                       PrefixTextReplyId id, QString &text)
{
    return matchPrefixText(ring, readIndex, writeIndex, prefixTextReply(id), text);
}

} // namespace cprotocolcodec_splicereplies
} // namespace

PARSERESULT CProtocolCodec::parseScreenMarginReply(const unsigned char *ring, quint32 &readIndex,
                                                   quint32 writeIndex, int &wall, int &pixels)
{
    const quint32 start = readIndex;
    QString value;
    const PARSERESULT result = matchWindow(ring, readIndex, writeIndex,
                                           windowReply(WindowReplyId::ScreenMargin), value);
    if (result != PARSE_MATCHED)
        return result;
    QStringList parts;
    if (!ReplyFields::splitExactly(value, QStringLiteral(","), 2, parts)) {
        readIndex = start;
        return PARSE_MISMATCH;
    }
    int reportedWall = ReplyConversion::number(parts.at(0));
    int reportedPixels = ReplyConversion::number(parts.at(1));
    if (reportedPixels < 0 || reportedWall == 0) {
        if (reportedWall == 0)
            reportedWall = cprotocolcodec_splicereplies::kFirstWall;
        if (reportedPixels < 0)
            reportedPixels = 0;
        if (cprotocolcodec_splicereplies::isWall(reportedWall)) {
            raiseInMatchOrder([reportedWall, reportedPixels] {
                emit CCodecNotifier::instance()->si_requestSetScreenMargin(reportedWall,
                                                                           reportedPixels);
            });
        }
    }
    wall = reportedWall;
    pixels = reportedPixels;
    return PARSE_MATCHED;
}

PARSERESULT CProtocolCodec::parseChildScreenSizeReply(const unsigned char *ring,
                                                      quint32 &readIndex, quint32 writeIndex,
                                                      int &wall, int &width, int &height)
{
    QString text;
    const PARSERESULT result =
        cprotocolcodec_splicereplies::prefixText(ring, readIndex, writeIndex, PrefixTextReplyId::ChildScreenSize, text);
    QStringList parts;
    if (result == PARSE_MATCHED && cprotocolcodec_splicereplies::trimmedParts(text, 3, parts)) {
        wall = ReplyConversion::number(parts.at(0));
        width = ReplyConversion::number(parts.at(1));
        height = ReplyConversion::number(parts.at(2));
        if (width < 1)
            width = cprotocolcodec_splicereplies::kDefaultScreenWidth;
        if (height < 1)
            height = cprotocolcodec_splicereplies::kDefaultScreenHeight;
    }
    return result;
}

PARSERESULT CProtocolCodec::parseRowAndColumnReply(const unsigned char *ring, quint32 &readIndex,
                                                   quint32 writeIndex, uint &wall, uint &rows,
                                                   uint &columns)
{
    QString text;
    const PARSERESULT result =
        cprotocolcodec_splicereplies::prefixText(ring, readIndex, writeIndex, PrefixTextReplyId::RowAndColumn, text);
    QStringList parts;
    if (result != PARSE_MATCHED || !cprotocolcodec_splicereplies::trimmedParts(text, 3, parts))
        return result;

    uint reportedWall = uint(ReplyConversion::number(parts.at(0)));
    uint reportedRows = uint(ReplyConversion::number(parts.at(1)));
    uint reportedColumns = uint(ReplyConversion::number(parts.at(2)));
    if (reportedWall == 0)
        reportedWall = cprotocolcodec_splicereplies::kFirstWall;
    // The product is taken wide, so that no pair of huge values wraps
    // around to a small, accepted one.
    bool corrected = true;
    if (quint64(reportedRows) * quint64(reportedColumns) > cprotocolcodec_splicereplies::kMaxScreens) {
        reportedRows = cprotocolcodec_splicereplies::kResetRows;
        reportedColumns = cprotocolcodec_splicereplies::kResetColumns;
    } else if (reportedRows == 0 || reportedColumns == 0) {
        if (reportedRows == 0)
            reportedRows = 1;
        if (reportedColumns == 0)
            reportedColumns = 1;
    } else {
        corrected = false;
    }
    if (corrected && cprotocolcodec_splicereplies::isWall(reportedWall)) {
        raiseInMatchOrder([reportedWall, reportedRows, reportedColumns] {
            emit CCodecNotifier::instance()->si_requestSetRowAndColumn(reportedWall, reportedRows,
                                                                       reportedColumns);
        });
    }
    wall = reportedWall;
    rows = reportedRows;
    columns = reportedColumns;
    return result;
}

PARSERESULT CProtocolCodec::parseScreenMapReply(const unsigned char *ring, quint32 &readIndex,
                                                quint32 writeIndex, int &wall, int &screenIndex,
                                                int &output)
{
    QString text;
    const PARSERESULT result =
        cprotocolcodec_splicereplies::prefixText(ring, readIndex, writeIndex, PrefixTextReplyId::ScreenMap, text);
    QStringList parts;
    if (result == PARSE_MATCHED && cprotocolcodec_splicereplies::trimmedParts(text, 3, parts)) {
        wall = ReplyConversion::number(parts.at(0));
        screenIndex = ReplyConversion::number(parts.at(1));
        output = ReplyConversion::number(parts.at(2));
    }
    return result;
}

PARSERESULT CProtocolCodec::parseOpenWindowReply(const unsigned char *ring, quint32 &readIndex,
                                                 quint32 writeIndex, QStringList &window)
{
    QString text;
    const PARSERESULT result =
        cprotocolcodec_splicereplies::prefixText(ring, readIndex, writeIndex, PrefixTextReplyId::OpenWindow, text);
    if (result == PARSE_MATCHED)
        ReplyFields::splitExactly(text, QStringLiteral(","), cprotocolcodec_splicereplies::kOpenWindowValues, window);
    return result;
}

PARSERESULT CProtocolCodec::parseJointPlanStatusReply(const unsigned char *ring,
                                                      quint32 &readIndex, quint32 writeIndex,
                                                      int &wall, QStringList &plans)
{
    const ReplyTechniques::WindowReply &row = windowReply(WindowReplyId::JointPlanStatus);
    const RingView view(ring, readIndex, writeIndex);
    if (view.isNull())
        return PARSE_MISMATCH;
    const PARSERESULT prefix = ReplyTechniques::comparePrefix(view, row.prefix);
    if (prefix != PARSE_MATCHED)
        return prefix;

    // The wall digit, then either '>' (no plans stored) or a separator. A
    // '<' or a line break in place of the digit cuts the reply short.
    constexpr quint32 kWallDigit = 9;
    constexpr quint32 kEmptyClose = 10;
    if (ReplyTechniques::resyncOnCut(view, readIndex, kWallDigit, kWallDigit + 1))
        return PARSE_MISMATCH;
    if (!view.has(kEmptyClose))
        return PARSE_INCOMPLETE;
    if (view.byteAt(kEmptyClose) == '>') {
        readIndex = view.positionAfter(kEmptyClose + 1);
        return PARSE_MATCHED;
    }

    const QString digit = QString(QLatin1Char(char(view.byteAt(kWallDigit))));
    QString value;
    const PARSERESULT result = ReplyTechniques::matchWindow(ring, readIndex, writeIndex, row, value);
    if (result == PARSE_MATCHED) {
        wall = ReplyConversion::number(digit);
        plans = value.split(QLatin1Char(','));
    }
    return result;
}
