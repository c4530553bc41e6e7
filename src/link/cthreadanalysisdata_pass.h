#pragma once
// One pass of the reply-analysis thread over the receive ring: the order in
// which the replies are offered to their parsers, and what each match does.
// Made by CThreadAnalysisData::parseReceivedData under the ring's lock; lives
// for one pass. The pass records each match (its row and a copy of the row's
// values) and the effects its parsers raise; the recorded effects are carried
// out later, in match order, on the GUI thread (carryOut).

#include "protocol/cprotocolcodec.h"
#include "protocol/receivering.h"
#include "protocol/runonguithread.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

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

// What one match leaves to be done on the GUI thread: the row's action with
// a copy of its values, or (row 0) an effect that a parser raised; with the
// link generation of the bytes the reply began with.
struct ReplyEffect
{
    int row = 0;
    ReplyRowValues values;
    std::function<void()> raised;
    quint32 link = 0;
};
using ReplyEffects = std::vector<ReplyEffect>;

// What an action may reach on the GUI thread, and whether its reply is of
// the device linked now (no connect, disconnect or lost connection since its
// bytes arrived).
struct ReplyActionTarget
{
    CThreadAnalysisData &thread;
    CProtocolCodec &codec;
    bool currentLink = true;
};

class ReplyPass : public EffectCollector
{
public:
    // Rows are numbered from 1, in the order in which they are offered.
    static constexpr int kRowCount = 62;

    // The pass reads the ring between readIndex and writeIndex, both read
    // anew at each offer (the caller holds the ring's lock during an offer).
    ReplyPass(CThreadAnalysisData &thread, const unsigned char *ring, quint32 &readIndex,
              const quint32 &writeIndex);

    // Offers the bytes at the read index to every row in order; link is the
    // link generation of those bytes. PARSE_MATCHED: a row matched and its
    // effect is recorded. PARSE_INCOMPLETE: a row needs
    // more bytes. PARSE_MISMATCH: no row knows the bytes, or (with the read
    // index moved) a row skipped a broken reply, and the bytes now at the
    // read index are to be offered again from row 1.
    PARSERESULT offer(quint32 link);

    // Calls one parser of the pass's codec at the read index.
    template <typename Parser, typename... Outputs>
    PARSERESULT parse(Parser parser, Outputs &...outputs)
    {
        return std::invoke(parser, codec, ring, readIndex, writeIndex, outputs...);
    }

    // The effects recorded so far, in match order; the pass goes on with
    // none recorded.
    size_t effectCount() const { return m_effects.size(); }
    ReplyEffects takeEffects();

    // Carries out recorded effects in their order (on the GUI thread).
    static void carryOut(CThreadAnalysisData &thread, const ReplyEffects &effects);

    // An effect raised by a parser during an offer.
    void collect(std::function<void()> call) override;

    CThreadAnalysisData &thread;
    CProtocolCodec codec;

private:
    // The rows that may match at the read index, one bit per row.
    quint64 rowsForReadIndex() const;

    const unsigned char *const ring;
    quint32 &readIndex;
    const quint32 &writeIndex;
    std::array<ReplyRowValues, kRowCount + 1> m_values;   // index = row number
    ReplyEffects m_effects;
    quint32 m_link = 0;   // of the reply being offered
};
