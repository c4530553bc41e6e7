#pragma once
// The splice plan slots one wall has stored in the device.

#include <QStringList>
#include <QTreeWidget>

class CTreeWidgetJointPlanDev : public QTreeWidget
{
    Q_OBJECT
public:
    // A slot item's saved flag (bool) in column 0.
    static constexpr int kSavedRole = Qt::UserRole + 1;

    explicit CTreeWidgetJointPlanDev(int wall, QWidget *parent = nullptr);
    int wall() const { return m_nWall; }

    // The device's report of its slots: each entry names a row (its decimal
    // value, 0 when it is not a number); a non-empty entry marks that slot
    // saved, an empty one not saved. Slots the list does not name keep their
    // state, and rows the tree lacks are ignored.
    void updateSaveStatus(const QStringList &slotTexts);

private:
    int m_nWall;
};
