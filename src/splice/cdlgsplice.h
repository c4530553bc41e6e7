#pragma once
// Rows, columns and margins of the walls.

#include <QDialog>

#include <array>

class CDlgSplice : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kWallCount = 5;

    explicit CDlgSplice(QWidget *parent = nullptr);

    // The grid of each wall, index wall - 1.
    std::array<int, kWallCount> rows{{4, 3, 2, 2, 1}};
    std::array<int, kWallCount> columns{{4, 3, 2, 2, 1}};

signals:
    // A wall's new grid (index wall - 1), taken at once by sl_setRowColumn.
    void si_setRowColumn(int index, int row, int column);

public slots:
    // Stores a grid of at least one row and one column for walls 1 to 5
    // (index 0 to 4); anything else is ignored.
    void sl_setRowColumn(int index, int row, int column);
};
