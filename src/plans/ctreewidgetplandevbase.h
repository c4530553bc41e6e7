#pragma once
// What the two trees of the device's plan slots share: one top-level item per
// slot, whose row is the slot number the device knows, with a saved flag and
// the icon that shows it; the menu "Save plan" / "Call plan" / "Clear plan",
// the double click that calls a slot, and the texts after a language change.
// The trees keep no plan contents; the device does.

#include <QStringList>
#include <QTreeWidget>

class CTreeWidgetPlanDevBase : public QTreeWidget
{
    Q_OBJECT
public:
    // A slot item's saved flag (bool) in column 0.
    static constexpr int kSavedRole = Qt::UserRole;

    static bool isSlotSaved(const QTreeWidgetItem *item);
    // The flag and its icon change together.
    static void setSlotSaved(QTreeWidgetItem *item, bool saved);

    // The device's report of its saved slots: each entry that is a decimal
    // number names a row; a non-empty entry marks that slot saved. Slots the
    // list does not name keep their state; entries that name no row, and
    // entries that are not numbers (an empty one between two commas), are
    // ignored.
    void updateSaveStatus(const QStringList &slotTexts);

    // Waits ms milliseconds while events, replies included, are handled.
    static void delayMsec(int ms);

public slots:
    void sl_SaveJointPlan();
    void sl_RecallJointPlan();
    void sl_ClearJointPlan();

protected:
    explicit CTreeWidgetPlanDevBase(QWidget *parent);

    // Header, icon size, selection and item style of a slot tree.
    void applySlotTreeSettings(const QSize &iconSize);
    // Replaces every item by count slots, none saved, named by the
    // translated text template with the row for "%1".
    void fillSlots(const QString &textTemplate, int count);

    // The slot command for row; each returns the link write's result (bytes
    // written, negative on a write error, 0 without a link).
    virtual qint64 sendSave(int row) = 0;
    virtual qint64 sendClear(int row) = 0;
    // Calls the current slot, which is row.
    virtual void recallSlot(QTreeWidgetItem *item, int row) = 0;
    // The right of the application state that opens the menu and the double click.
    virtual bool hasRight() const = 0;
    // Whether "Call plan" and "Clear plan" need a saved slot.
    virtual bool callNeedsSavedSlot() const = 0;
    // The translated slot text after a language change, the row for "%1".
    virtual QString retranslatedSlotText() const = 0;

    void contextMenuEvent(QContextMenuEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Runs the save or clear command on the current slot and, when the
    // command reached the link, gives the slot the new state.
    void sendAndMark(qint64 (CTreeWidgetPlanDevBase::*send)(int), bool saved);
};
