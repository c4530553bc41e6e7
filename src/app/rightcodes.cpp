/*
 * Holds one fixed table of user rights, indexed by code, and converts between the stored
 * comma-joined rights text and the lists and codes the program uses.
 */
#include "app/rightcodes.h"

#include <QCoreApplication>

// Each row sits at the index equal to its code, which is what lets rightCode index the array
// directly. Only rows 13 and 14 set a plan flag, row 3 names no button and row 5 names two.
const std::array<RightCode, kRightCodeCount> kRightCodes = {{
    {0, "Cbx_Joint", QT_TRANSLATE_NOOP("CDlgUserLimitSet", "Splice"), {"spliceButton", nullptr}, RightFlag::None},
    {1, "Cbx_ScreenMap", QT_TRANSLATE_NOOP("CDlgUserLimitSet", "Screen Mapping"), {"screenGroupButton", nullptr}, RightFlag::None},
    {2, "Cbx_ScreenResolution", QT_TRANSLATE_NOOP("CDlgUserLimitSet", "Screen Resolution"), {"screenJointResolution", nullptr}, RightFlag::None},
    {3, "Cbx_ReName", QT_TRANSLATE_NOOP("CDlgUserLimitSet", "Screen Rename"), {nullptr, nullptr}, RightFlag::None},
    {4, "Cbx_EDID", QT_TRANSLATE_NOOP("CDlgUserLimitSet", "EDID"), {"edidButton", nullptr}, RightFlag::None},
    {5, "Cbx_CenterControl", QT_TRANSLATE_NOOP("CDlgUserLimitSet", "CenterControl"), {"centerControlButton", "centerControlSettingButton"}, RightFlag::None},
    {6, "Cbx_UserMgr", QT_TRANSLATE_NOOP("CDlgUserLimitSet", "User manage"), {"userManagerButton", nullptr}, RightFlag::None},
    {7, "Cbx_SolidUp", QT_TRANSLATE_NOOP("CDlgUserLimitSet", "Firmware Upgrade"), {"firmwareUpgradeButton", nullptr}, RightFlag::None},
    {8, "Cbx_ChrSetting", QT_TRANSLATE_NOOP("CDlgUserLimitSet", "Charactor setting"), {"InputCharSettingButton", nullptr}, RightFlag::None},
    {9, "Cbx_TitleSetting", QT_TRANSLATE_NOOP("CDlgUserLimitSet", "Title setting"), {"TitleSetting", nullptr}, RightFlag::None},
    {10, "Cbx_OpenProject", QT_TRANSLATE_NOOP("CDlgUserLimitSet", "Open Project"), {"openProjectButton", nullptr}, RightFlag::None},
    {11, "Cbx_PlanCut", QT_TRANSLATE_NOOP("CDlgUserLimitSet", "Pre-switch setting"), {"planSettingButton", nullptr}, RightFlag::None},
    {12, "Cbx_GlobalSet", QT_TRANSLATE_NOOP("CDlgUserLimitSet", "Global group"), {"globalGroupSetting", nullptr}, RightFlag::None},
    {13, "Cbx_MatrixPlanPoll", QT_TRANSLATE_NOOP("CDlgUserLimitSet", "Matrix Plan"), {"btnPollMatrixPlan", nullptr}, RightFlag::MatrixPlan},
    {14, "Cbx_JointPlanPoll", QT_TRANSLATE_NOOP("CDlgUserLimitSet", "Joint Plan"), {"btnPollJointPlan", nullptr}, RightFlag::JointPlan},
}};

// Against code order, 5 comes before 4 and 9 comes before 8, matching the order of the dialog's
// check boxes.
const std::array<int, kRightCodeCount> kRightCodesInDialogOrder = {0, 1, 2, 3, 5, 4, 6, 7, 9, 8, 10, 11, 12, 13, 14};

const RightCode *rightCode(int code)
{
    if (code < 0 || code >= kRightCodeCount)
        return nullptr;
    return &kRightCodes[size_t(code)];
}

QString rightName(int code)
{
    const RightCode *row = rightCode(code);
    // The table holds the untranslated source text, and translating it under the context
    // QT_TRANSLATE_NOOP marked it with finds the dialog's translation.
    return row ? QCoreApplication::translate("CDlgUserLimitSet", row->name) : QString();
}

QString rightsListText(const QStringList &entries)
{
    QStringList kept;
    for (const QString &entry : entries) {
        // Skipping empty entries lets an empty stored text round-trip: rightsListFromText("")
        // gives one empty entry, and joining nothing here gives "" again.
        if (!entry.isEmpty())
            kept.append(entry);
    }
    return kept.join(QLatin1Char(','));
}

QStringList rightsListFromText(const QString &text)
{
    return text.split(QLatin1Char(','), Qt::KeepEmptyParts);
}

QList<int> parseRightCodes(const QStringList &rights)
{
    QList<int> codes;
    for (const QString &entry : rights) {
        if (entry.isEmpty())
            continue;
        // For example ["3", "", "x", "20"] gives 3, 0, 20: the empty entry is skipped and "x"
        // becomes 0.
        codes.append(entry.toInt());   // not a number: 0
    }
    return codes;
}
