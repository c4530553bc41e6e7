/*
 * Supplies the "New Group" row. The field starts as group(1), which becomes Group(n+1) for the
 * highest n found when a name holds the translated word Group; the title keeps its own width.
 */
#include "matrix/cdlgsavegroup.h"

namespace {
namespace cdlgsavegroup {

const CDlgGroupNameBase::Texts kTexts = {
    "CDlgSaveGroup",
    QT_TRANSLATE_NOOP("CDlgSaveGroup", "New Group"),
    QT_TRANSLATE_NOOP("CDlgSaveGroup", "Group Name:"),
    QT_TRANSLATE_NOOP("CDlgSaveGroup", "group(1)"),
    QT_TRANSLATE_NOOP("CDlgSaveGroup", "YES"),
    QT_TRANSLATE_NOOP("CDlgSaveGroup", "Group(%1)"),
    QT_TRANSLATE_NOOP("CDlgSaveGroup", "Group name cannot be empty！"),
    QT_TRANSLATE_NOOP("CDlgSaveGroup", "The name is a duplication name, please rename!"),
    0,
};

} // namespace cdlgsavegroup
} // namespace

CDlgSaveGroup::CDlgSaveGroup(QWidget *parent) : CDlgGroupNameBase(cdlgsavegroup::kTexts, parent) {}
