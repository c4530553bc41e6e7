#pragma once
// The splice plan slots stored in the device, one tree per wall page of the
// splice drawer, twelve slots each. Every tree acts on the current wall,
// whichever page it stands on; the device's "<PJStatus" reports reach the
// tree of the wall they name.

#include "plans/ctreewidgetplandevbase.h"

class CTreeWidgetJointPlanDev : public CTreeWidgetPlanDevBase
{
    Q_OBJECT
public:
    static constexpr int kSlotCount = 12;
    // Between the recall and the query of the windows it opened.
    static constexpr int kRecallWaitMs = 1000;

    explicit CTreeWidgetJointPlanDev(int wall, QWidget *parent = nullptr);
    // The wall of the drawer page the tree stands on.
    int wall() const { return m_nWall; }

protected:
    qint64 sendSave(int row) override;
    qint64 sendClear(int row) override;
    // A saved slot only: the current wall's windows go, the device recalls
    // the slot and, a second later, is asked for the windows it opened.
    void recallSlot(QTreeWidgetItem *item, int row) override;
    bool hasRight() const override;
    bool callNeedsSavedSlot() const override { return true; }
    QString retranslatedSlotText() const override;

private:
    int m_nWall;
};
