#pragma once
// The matrix plan slots stored in the device (the matrix drawer's
// "Profiles(Device)").

#include <QTreeWidget>

class CTreeWidgetMatrixPlanDev : public QTreeWidget
{
    Q_OBJECT
public:
    static constexpr int kSlotCount = 5;
    // A slot item's saved flag (bool) in column 0.
    static constexpr int kSavedRole = Qt::UserRole + 1;

    explicit CTreeWidgetMatrixPlanDev(QWidget *parent = nullptr);

    // Rebuilds the slots "Matrix plan0" to "Matrix plan4", none saved.
    void initItems();
};
