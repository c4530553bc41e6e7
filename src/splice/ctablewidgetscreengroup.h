#pragma once
// The mapping table of one wall: one cell per physical screen, laid out like
// the wall, showing "<port>-<card type>" for the output port that drives it.
// A port is mapped by dropping it from the output list on a cell or by
// double-clicking it in the list while a cell is selected; a mapped cell is
// emptied by a double click. Each change goes to the device at once.
//
// The table keeps the port of each of its screens (its wall's part of the
// mapping record); the dialog keeps which ports are in use.

#include <QPoint>
#include <QTableWidget>

#include <array>

class CDlgScreenGroupSetting;

class CTableWidgetScreenGroup : public QTableWidget
{
    Q_OBJECT
public:
    static constexpr int kScreenCount = 288;

    explicit CTableWidgetScreenGroup(QWidget *parent = nullptr);

    // The dialog this table belongs to and the wall (1 to 5) it shows.
    void setOwner(CDlgScreenGroupSetting *dialog, int wall);
    int wall() const { return m_nWall; }

    // The port of screen cell (1 to 288); 0 for none or another number.
    int cellOutput(int cell) const;
    void setCellOutput(int cell, int output);
    const std::array<int, kScreenCount> &cellOutputs() const { return m_outputs; }
    void clearCellOutputs() { m_outputs.fill(0); }

    // The screen number of an item (row x columns + column + 1).
    int cellOf(const QTableWidgetItem *item) const;
    // Empties a mapped cell for Reset: its port goes back to the list and is
    // free again, the screen takes 4 layers again. Nothing is sent.
    void clearCell(QTableWidgetItem *item);

    // The port a cell or list text names: the number before the first "-"
    // (0 when there is none).
    static int portOfText(const QString &text);

signals:
    // A port double-clicked in the output list, for the selected cell.
    void si_ChangeTableItemText(int nOutputPort);

public slots:
    // Unmaps the double-clicked cell.
    void sl_ItemDoubleClicked(QTableWidgetItem *Item);
    // Maps the port to the one selected cell.
    void sl_ChangeTableItemText(int nOutputPort);
    void sl_audioOn();
    void sl_audioOff();

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // Puts port into the cell of item: the port that was there goes back
    // to the list, the cell shows text, the record and the device follow.
    void assignPort(QTableWidgetItem *item, int port, const QString &text);
    // Gives the cell's previous port back to the list and frees it.
    void releasePort(int port);
    void sendAudio(const char *command);

    CDlgScreenGroupSetting *m_pDialog = nullptr;
    int m_nWall = 0;
    std::array<int, kScreenCount> m_outputs{};   // screen n at index n - 1
    QPoint m_menuCell{-1, -1};                   // row, column of the context menu's cell
};
