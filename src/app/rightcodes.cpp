#include "app/rightcodes.h"

#include <QCoreApplication>

const std::array<RightCode, kRightCodeCount> kRightCodes = {{
    {0, QT_TRANSLATE_NOOP("CDlgUserLimitSet", "Splice"), {"spliceButton", nullptr}, RightFlag::None},
    {1, QT_TRANSLATE_NOOP("CDlgUserLimitSet", "Screen Mapping"), {"screenGroupButton", nullptr}, RightFlag::None},
    {2, QT_TRANSLATE_NOOP("CDlgUserLimitSet", "Screen Resolution"), {"screenJointResolution", nullptr}, RightFlag::None},
    {3, QT_TRANSLATE_NOOP("CDlgUserLimitSet", "Screen Rename"), {nullptr, nullptr}, RightFlag::None},
    {4, QT_TRANSLATE_NOOP("CDlgUserLimitSet", "EDID"), {"edidButton", nullptr}, RightFlag::None},
    {5, QT_TRANSLATE_NOOP("CDlgUserLimitSet", "CenterControl"), {"centerControlButton", "centerControlSettingButton"}, RightFlag::None},
    {6, QT_TRANSLATE_NOOP("CDlgUserLimitSet", "User manage"), {"userManagerButton", nullptr}, RightFlag::None},
    {7, QT_TRANSLATE_NOOP("CDlgUserLimitSet", "Firmware Upgrade"), {"firmwareUpgradeButton", nullptr}, RightFlag::None},
    {8, QT_TRANSLATE_NOOP("CDlgUserLimitSet", "Charactor setting"), {"InputCharSettingButton", nullptr}, RightFlag::None},
    {9, QT_TRANSLATE_NOOP("CDlgUserLimitSet", "Title setting"), {"TitleSetting", nullptr}, RightFlag::None},
    {10, QT_TRANSLATE_NOOP("CDlgUserLimitSet", "Open Project"), {"openProjectButton", nullptr}, RightFlag::None},
    {11, QT_TRANSLATE_NOOP("CDlgUserLimitSet", "Pre-switch setting"), {"planSettingButton", nullptr}, RightFlag::None},
    {12, QT_TRANSLATE_NOOP("CDlgUserLimitSet", "Global group"), {"globalGroupSetting", nullptr}, RightFlag::None},
    {13, QT_TRANSLATE_NOOP("CDlgUserLimitSet", "Matrix Plan"), {"btnPollMatrixPlan", nullptr}, RightFlag::MatrixPlan},
    {14, QT_TRANSLATE_NOOP("CDlgUserLimitSet", "Joint Plan"), {"btnPollJointPlan", nullptr}, RightFlag::JointPlan},
}};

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
    return row ? QCoreApplication::translate("CDlgUserLimitSet", row->name) : QString();
}

QList<int> parseRightCodes(const QStringList &rights)
{
    QList<int> codes;
    for (const QString &entry : rights) {
        if (entry.isEmpty())
            continue;
        codes.append(entry.toInt());   // not a number: 0
    }
    return codes;
}
