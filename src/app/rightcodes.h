#pragma once
// The rights a user can be given: one table of codes, the name the rights
// dialog shows for each (with its check box), and the ribbon buttons each code enables for a
// user below administrator. user_Limit stores the codes as decimal texts
// joined by ",".

#include <QString>
#include <QStringList>

#include <array>

enum class RightFlag { None, MatrixPlan, JointPlan };

struct RightCode
{
    int code;
    const char *box;           // object name of its check box in the rights dialog
    const char *name;          // source text of its check box (context "CDlgUserLimitSet")
    const char *buttons[2];    // object names of the ribbon buttons it enables (null when fewer)
    RightFlag flag;            // the plan right it sets in CAppStatus
};

constexpr int kRightCodeCount = 15;
// Codes 0 to 14 in code order.
extern const std::array<RightCode, kRightCodeCount> kRightCodes;
// The codes in the order of the rights dialog's check boxes.
extern const std::array<int, kRightCodeCount> kRightCodesInDialogOrder;

// Code 3 has no ribbon button: it allows renaming the walls.
constexpr int kRightScreenRename = 3;
// Code 9 enables the title-setting button and the caption's double click.
constexpr int kRightTitleSetting = 9;
// Code 12 enables the global-group button and the group tree's global switch.
constexpr int kRightGlobalGroup = 12;

// The row of a code, null outside 0 to 14.
const RightCode *rightCode(int code);
// The rights dialog's name of a code, translated; empty outside 0 to 14.
QString rightName(int code);

// The stored text of a rights list (function codes, input ports or output
// ports): the non-empty entries in list order joined by ",".
QString rightsListText(const QStringList &entries);
// A stored rights text as a list: split at "," keeping empty entries, so an
// empty text (or NULL) gives a list of one empty entry.
QStringList rightsListFromText(const QString &text);

// The codes of a stored rights list in list order: empty entries are
// skipped, an entry that is not a decimal number reads as 0, codes outside
// 0 to 14 are kept (and ignored by rightCode).
QList<int> parseRightCodes(const QStringList &rights);
