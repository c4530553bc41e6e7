#pragma once
// One pass of the reply-analysis thread over the receive ring: the order in
// which the replies are offered to their parsers, and what each match does.
// Made by CThreadAnalysisData::parseReceivedData under the ring's lock; lives
// for one pass.

#include "protocol/cprotocolcodec.h"
#include "protocol/receivering.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class CThreadAnalysisData;

// The result variables of one row for one pass. They start zero or empty
// with each pass and are not reset between two replies of the same pass, so
// a parser that matches without writing its outputs (a reply with the wrong
// number of parts) leaves what an earlier reply of that row put there. Each
// row has its own, so one reply's values never stand in for another's.
struct ReplyRowValues
{
    int n[4] = {};
    uint u[3] = {};
    float f = 0.0f;
    bool flag = false;
    QString text;
    QString text2;
    QStringList list;
    CProtocolCodec::MacRecord mac = {};
};

class ReplyPass
{
public:
    // Rows are numbered from 1, in the order in which they are offered.
    static constexpr int kRowCount = 62;

    ReplyPass(CThreadAnalysisData &thread, const unsigned char *ring, quint32 &readIndex,
              quint32 writeIndex);

    // Offers the bytes at the read index to every row in order. PARSE_MATCHED:
    // a row matched and its action ran. PARSE_INCOMPLETE: a row needs more
    // bytes. PARSE_MISMATCH: no row knows the bytes.
    PARSERESULT offer();

    // Calls one parser of the pass's codec at the read index.
    template <typename Parser, typename... Outputs>
    PARSERESULT parse(Parser parser, Outputs &...outputs)
    {
        return std::invoke(parser, codec, ring, readIndex, writeIndex, outputs...);
    }

    CThreadAnalysisData &thread;
    CProtocolCodec codec;

private:
    // The rows that may match at the read index, one bit per row.
    quint64 rowsForReadIndex() const;

    const unsigned char *const ring;
    quint32 &readIndex;
    const quint32 writeIndex;
    std::array<ReplyRowValues, kRowCount + 1> m_values;   // index = row number
};
