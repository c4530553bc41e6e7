#pragma once
// The matrix plan slots stored in the device (the matrix drawer's
// "Profiles(Device)"): ten slots, five once the device identifies itself
// with 288 ports. Only this program's own Save and Clear set their flags.

#include "plans/ctreewidgetplandevbase.h"

class CTreeWidgetMatrixPlanDev : public CTreeWidgetPlanDevBase
{
    Q_OBJECT
public:
    static constexpr int kSlotCount = 10;
    static constexpr int kSlotCount288 = 5;

    explicit CTreeWidgetMatrixPlanDev(QWidget *parent = nullptr);

    // Rebuilds the slots "Matrix plan0" to "Matrix plan4", none saved.
    void initItems();

protected:
    qint64 sendSave(int row) override;
    qint64 sendClear(int row) override;
    // Any slot is called, saved or not.
    void recallSlot(QTreeWidgetItem *item, int row) override;
    bool hasRight() const override;
    bool callNeedsSavedSlot() const override { return false; }
    QString retranslatedSlotText() const override;
};
