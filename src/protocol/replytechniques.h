#pragma once
// The three ways in which a device reply is recognised at the read index of
// the receive ring, each written once and driven by a row of parameters.
// Positions count from the reply's first byte (offset 0 at the read index).
//
// Rules shared by all of them:
// - a null ring is a mismatch;
// - the reply begins exactly at the read index; no leading byte is skipped;
// - a byte that has not arrived yet makes the answer PARSE_INCOMPLETE, a byte
//   that differs from the expected one PARSE_MISMATCH (exact byte values);
// - outputs and the read index are written only on PARSE_MATCHED, except for
//   the resynchronisation steps;
// - none of them answers PARSE_INCOMPLETE once kMaxUndecidedReplyBytes are
//   unread: a reply that cannot be decided is a mismatch;
// - a '<' or a line break (CR or LF) never belongs to a reply after its
//   first byte: no well-formed reply holds one inside. A '<' begins the next
//   reply, and the device ends its lines with CR LF, so a switch echo (which
//   has no '<') may stand right behind a line break. A reply that meets one
//   of these bytes before its end has been cut short there; it is a
//   mismatch and the read index moves onto that byte, so the caller skips
//   the line breaks and reads the reply that begins behind them (in a prefix
//   or a fixed text it is simply a byte that differs, and the caller drops
//   the bytes in front of it one by one). No match and no resynchronisation
//   ever consumes or skips such a byte behind a reply's first byte. The MAC
//   addresses are read as text (dotted or colon numbers) and follow the rule
//   like every other reply; only the EDID block (matchDelimitedBlock), raw
//   data of any byte value that only its ending closes, holds them.

#include "protocol/receivering.h"
#include "protocol/replyconversion.h"

#include <QByteArray>
#include <QString>
#include <QVarLengthArray>

namespace ReplyTechniques {

using ReplyConversion::TextEncoding;

// Where the read index goes after a match: onto the closing byte (which the
// caller later drops as a byte no parser accepts) or just past it.
enum class Placement { OntoTerminator, PastTerminator };

// A byte that cuts short the reply it stands in, behind the reply's first
// byte: the '<' of the next reply, or a line break.
constexpr bool cutsReply(unsigned char c)
{
    return c == '<' || c == '\r' || c == '\n';
}

// What a reply's text may hold besides its terminator: anything but a byte
// that cuts it short, or the two numbers of a switch echo.
enum class TextKind { Any, SwitchEcho };

// The longest text a switch echo holds between its prefix and its ';': two
// numbers, each a sign and ten digits, the "->" and some blanks.
constexpr quint32 kLongestSwitchEchoText = 32;

// Technique B: a fixed prefix, a text, and a terminator ('>' unless the row
// says otherwise). The first freeBytes bytes after the prefix belong to the
// text without being tested for the terminator. The terminator is accepted
// from offset prefix + freeBytes up to lastTerminator (0: no limit of the
// reply's own, kMaxUndecidedReplyBytes bounds it); once that offset has
// arrived without a terminator the reply is a mismatch. Where dropPrefixAt is
// set, the mismatch waits for that offset and then moves the read index past
// the prefix.
//
// A switch echo's text, after its free byte, holds only digits, signs,
// blanks other than line breaks and the '>' of its "->": at the first other
// byte the echo gives up (a mismatch that moves nothing, or onto a '<' or a
// line break), so that a broken echo never waits for a ';' that belongs to a
// later reply.
struct PrefixTextReply
{
    const char *prefix;
    quint32 freeBytes;
    quint32 lastTerminator;
    Placement placement;
    quint32 dropPrefixAt = 0;
    char terminator = '>';
    TextKind text = TextKind::Any;
};

// Technique C: a fixed prefix and a window. Bytes after the prefix up to the
// last free offset S are not compared; nothing is decided before S + 2 bytes
// have arrived. The window holds W bytes, or B + 1 where the accepted '>'
// offsets reach beyond W. The first '>' at or after the search start F
// decides: at an offset from A to B it ends the reply and the value runs from
// V up to it; anywhere else the reply is a mismatch. A '<' or a line break
// before that '>' cuts the reply short (see above), also among the bytes
// that are not compared and before S + 2 bytes have arrived. A full window
// without '>' and without such a byte is malformed: with a skip R the read
// index moves by R (once R bytes have arrived, incomplete until then; a '<'
// or a line break among them is where it stops); without one it stays.
// Either way the answer is a mismatch. Zero bytes are data for the decision;
// the value is read up to its first zero byte.
struct WindowReply
{
    const char *prefix;
    quint32 lastFree;       // S
    quint32 window;         // W
    quint32 searchStart;    // F
    quint32 firstAccepted;  // A
    quint32 lastAccepted;   // B
    quint32 valueStart;     // V
    quint32 skip;           // R, 0 for none
    TextEncoding encoding;
};

// Compares the bytes of `text` from the read index on.
PARSERESULT comparePrefix(const RingView &view, const char *text);

// When a byte that cuts a reply short ('<', CR, LF) has arrived at an offset
// from `from` up to `to` (excluded), the reply at the read index was cut
// short there: the read index moves onto the first such byte and the answer
// is true (the caller answers PARSE_MISMATCH).
bool resyncOnCut(const RingView &view, quint32 &readIndex, quint32 from, quint32 to);

// Technique A: the whole reply is the fixed text; a match moves the read
// index past it.
PARSERESULT matchFixed(const unsigned char *ring, quint32 &readIndex, quint32 writeIndex,
                       const char *text);

// Technique B; `text` is the text between the prefix and the terminator.
PARSERESULT matchPrefixText(const unsigned char *ring, quint32 &readIndex, quint32 writeIndex,
                            const PrefixTextReply &row, QString &text);

// Technique B with the text as its bytes (up to its first zero byte, as the
// text form reads them): the commonest replies are read from the bytes
// without building a text.
using ReplyBytes = QVarLengthArray<char, 128>;
PARSERESULT matchPrefixBytes(const unsigned char *ring, quint32 &readIndex, quint32 writeIndex,
                             const PrefixTextReply &row, ReplyBytes &bytes);

// Technique C; `value` is the window text from V up to the accepted '>'.
PARSERESULT matchWindow(const unsigned char *ring, quint32 &readIndex, quint32 writeIndex,
                        const WindowReply &row, QString &value);

// A prefix, `freeBytes` untested bytes, then a block that ends with the fixed
// text `ending`, which must end within kMaxUndecidedReplyBytes. `block` is the
// whole reply from its first byte through the ending; the read index moves
// past it. The block is raw data: any byte, '<' and line breaks included,
// belongs to it until the ending.
PARSERESULT matchDelimitedBlock(const unsigned char *ring, quint32 &readIndex, quint32 writeIndex,
                                const char *prefix, quint32 freeBytes, const char *ending,
                                QByteArray &block);

} // namespace ReplyTechniques
