#pragma once
// Which output drives which screen of a wall.

#include <QDialog>
#include <QList>

#include <array>

class CDlgScreenGroupSetting : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kWallCount = 5;
    static constexpr int kScreenCount = 288;

    explicit CDlgScreenGroupSetting(QWidget *parent = nullptr);

    // Forgets the screen-to-output mapping of all walls until the device
    // reports it again.
    void clearOutputNumbers();
    // The output of each screen (0 none), and the outputs already mapped.
    const std::array<int, kScreenCount> &outputNumbers() const { return m_outputNumbers; }
    int rows(int index) const;
    int columns(int index) const;

signals:
    // A wall's grid (index wall - 1), taken at once by sl_setRowColumn.
    void si_setRowColumn(int nScreenNum, int nRow, int nColumn);

public slots:
    // Stores the grid of wall index + 1 (index 0 to 4) as its current and
    // edited grid; other indexes are ignored.
    void sl_setRowColumn(int nScreenNum, int nRow, int nColumn);

private:
    std::array<int, kScreenCount> m_outputNumbers{};
    std::array<bool, kScreenCount> m_outputUsed{};
    std::array<QList<int>, kWallCount> m_wallOutputs;
    std::array<int, kWallCount> m_rows{{4, 3, 2, 2, 1}};
    std::array<int, kWallCount> m_columns{{4, 3, 2, 2, 1}};
};
