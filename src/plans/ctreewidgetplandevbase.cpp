#include "plans/ctreewidgetplandevbase.h"

#include "app/eventwait.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QIcon>
#include <QMenu>

namespace {
namespace ctreewidgetplandevbase {

// setSlotSaved picks one of these two resource paths from the flag.
const char *const kSavedIcon = ":/images/JointPlanSave.png";
const char *const kNotSavedIcon = ":/images/JointPlanNoSave.png";

} // namespace ctreewidgetplandevbase
} // namespace

CTreeWidgetPlanDevBase::CTreeWidgetPlanDevBase(QWidget *parent)
    : QTreeWidget(parent)
{
}

bool CTreeWidgetPlanDevBase::isSlotSaved(const QTreeWidgetItem *item)
{
    // A null item, or an item with no role data, counts as unsaved.
    return item && item->data(0, kSavedRole).toBool();
}

void CTreeWidgetPlanDevBase::setSlotSaved(QTreeWidgetItem *item, bool saved)
{
    // The item must not be null.
    item->setData(0, kSavedRole, saved);
    item->setIcon(0, QIcon(QString::fromLatin1(saved ? ctreewidgetplandevbase::kSavedIcon : ctreewidgetplandevbase::kNotSavedIcon)));
}

void CTreeWidgetPlanDevBase::applySlotTreeSettings(const QSize &iconSize)
{
    setHeaderHidden(true);
    setIconSize(iconSize);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    header()->setStretchLastSection(false);
    setStyleSheet(QStringLiteral("QTreeWidget::item{ margin: 2px 0px; padding: 0px; height: 20px;}"));
}

void CTreeWidgetPlanDevBase::fillSlots(const QString &textTemplate, int count)
{
    // clear() deletes the old items. Rows are numbered from 0, so count 3 fills %1 with 0, 1 and
    // 2.
    clear();
    for (int row = 0; row < count; ++row)
        setSlotSaved(new QTreeWidgetItem(this, QStringList(textTemplate.arg(row))), false);
}

void CTreeWidgetPlanDevBase::updateSaveStatus(const QStringList &slotTexts)
{
    for (const QString &entry : slotTexts) {
        bool isNumber = false;
        // "2" marks row 2 saved, "x" is skipped, and a row out of range gives a null item and is
        // skipped too.
        const int row = entry.toInt(&isNumber);
        if (!isNumber)
            continue;
        if (QTreeWidgetItem *item = topLevelItem(row))
            setSlotSaved(item, true);
    }
}

void CTreeWidgetPlanDevBase::delayMsec(int ms)
{
    waitKeepingEvents(ms);
}

void CTreeWidgetPlanDevBase::sendAndMark(qint64 (CTreeWidgetPlanDevBase::*send)(int), bool saved)
{
    QTreeWidgetItem *item = currentItem();
    if (!item)
        return;
    // No reply is awaited: the command on the link is taken as done.
    if ((this->*send)(indexOfTopLevelItem(item)) > 0)
        setSlotSaved(item, saved);
}

void CTreeWidgetPlanDevBase::sl_SaveJointPlan()
{
    sendAndMark(&CTreeWidgetPlanDevBase::sendSave, true);
}

void CTreeWidgetPlanDevBase::sl_RecallJointPlan()
{
    if (QTreeWidgetItem *item = currentItem())
        recallSlot(item, indexOfTopLevelItem(item));
}

void CTreeWidgetPlanDevBase::sl_ClearJointPlan()
{
    sendAndMark(&CTreeWidgetPlanDevBase::sendClear, false);
}

void CTreeWidgetPlanDevBase::contextMenuEvent(QContextMenuEvent *event)
{
    QTreeWidgetItem *item = currentItem();
    if (!item)
        return;
    QMenu menu(this);
    QAction *save = menu.addAction(tr("Save plan"), this, &CTreeWidgetPlanDevBase::sl_SaveJointPlan);
    QAction *call = menu.addAction(tr("Call plan"), this, &CTreeWidgetPlanDevBase::sl_RecallJointPlan);
    QAction *clear = menu.addAction(tr("Clear plan"), this, &CTreeWidgetPlanDevBase::sl_ClearJointPlan);
    // When the subclass requires it, calling or clearing an unsaved slot is disabled.
    if (callNeedsSavedSlot()) {
        call->setEnabled(isSlotSaved(item));
        clear->setEnabled(isSlotSaved(item));
    }
    if (!hasRight()) {
        for (QAction *action : {save, call, clear})
            action->setEnabled(false);
    }
    menu.exec(event->globalPos());
    QTreeWidget::contextMenuEvent(event);
}

void CTreeWidgetPlanDevBase::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Without the right a double click is ignored entirely, including the base handling.
    if (!hasRight())
        return;
    sl_RecallJointPlan();
    QTreeWidget::mouseDoubleClickEvent(event);
}

void CTreeWidgetPlanDevBase::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        const QString textTemplate = retranslatedSlotText();
        for (int row = 0; row < topLevelItemCount(); ++row)
            topLevelItem(row)->setText(0, textTemplate.arg(row));
        // The language change is handled here and is not passed to QTreeWidget.
        return;
    }
    QTreeWidget::changeEvent(event);
}
