/*
 * Supplies the "Group Linkage" row. The field starts empty and becomes group(n+1) for the highest
 * n found when a name holds the translated word Group; the title is 250 wide.
 */
#include "matrix/cdlgsavemergegroup.h"

namespace {
namespace cdlgsavemergegroup {

// The base keeps a reference to this row; as a namespace-level constant, it outlives every dialog.
const CDlgGroupNameBase::Texts kTexts = {
    "CDlgSaveMergeGroup",
    QT_TRANSLATE_NOOP("CDlgSaveMergeGroup", "Group Linkage"),
    QT_TRANSLATE_NOOP("CDlgSaveMergeGroup", "GroupName:"),
    nullptr,   // the field starts empty
    QT_TRANSLATE_NOOP("CDlgSaveMergeGroup", "Yes"),
    QT_TRANSLATE_NOOP("CDlgSaveMergeGroup", "group(%1)"),
    QT_TRANSLATE_NOOP("CDlgSaveMergeGroup", "Group name cannot be empty!"),
    QT_TRANSLATE_NOOP("CDlgSaveMergeGroup", "The name is a duplication name ,please rename!"),
    250,
};

} // namespace cdlgsavemergegroup
} // namespace

CDlgSaveMergeGroup::CDlgSaveMergeGroup(QWidget *parent) : CDlgGroupNameBase(cdlgsavemergegroup::kTexts, parent) {}
