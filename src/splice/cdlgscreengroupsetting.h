#pragma once
// Which output port drives which screen of walls 1 to 5: the dialog with one
// mapping table per wall and the list of the ports not yet mapped, and the
// program's record of that mapping (each table keeps the ports of its
// screens, the dialog which ports are in use). Every change is sent to the
// device at once; the project file takes the whole mapping when the dialog
// closes, however it is closed.
//
// Screens are numbered 1 to rows x columns row by row; walls 1 to 5, while
// the grid signals carry wall - 1.

#include "app/cframelessdialog.h"

#include <array>

namespace Ui {
class CDlgScreenGroupSetting;
}

class CTableWidgetScreenGroup;
class CTreeWidgetScreenGroupOutputSignal;

class CDlgScreenGroupSetting : public CFramelessDialog
{
    Q_OBJECT
public:
    static constexpr int kWallCount = 5;
    static constexpr int kScreenCount = 288;
    // Output ports 1 to 288 (index 0 unused).
    static constexpr int kPortCount = 289;

    explicit CDlgScreenGroupSetting(QWidget *parent = nullptr);
    ~CDlgScreenGroupSetting() override;

    // ---- Opening -------------------------------------------------------
    // Sizes the tables to their walls, shows each mapped screen as
    // "<port>-<card type>" ("Unknow" for a port without record) and lists
    // every usable output port not mapped, in port order.
    void initTables();
    // Tells a user who is no setting user that the mapping cannot be changed.
    void applyUserLevel();
    // Selects the current wall's tab; the tabs carry the wall names.
    void initWallTabs();

    // ---- The mapping record -------------------------------------------
    // Forgets the mapping of all walls until the device or the project
    // gives it again.
    void clearOutputNumbers();
    void clearMapping() { clearOutputNumbers(); }
    // Reads the mapping of the current project file; true when it held rows.
    bool loadFromDB();
    // Writes the mapping of every screen of every wall into the current
    // project file in one transaction; false (file unchanged) on a failure.
    bool saveToDB();

    int rows(int index) const;
    int columns(int index) const;
    // The current grid of wall index + 1 (index 0 to 4), as the wall
    // loaders hand it over; the previous grid is kept.
    void setRowColumn(int index, int rows, int columns);
    // The grids before the splice setting dialog's change are the current ones.
    void keepPreviousRowColumn();

    // The port of screen cell (1-based) of wall 1 to 5; 0 for none.
    int outputNumber(int wall, int cell) const;
    // The ports of the screens of wall index + 1, screen 1 first.
    const std::array<int, kScreenCount> &outputNumbers(int index = 0) const;
    bool isOutputUsed(int port) const;
    void setOutputUsed(int port, bool used);

    // Sets the layer limit of the wall's screen to what the port's card
    // shows (0 for a card without layers); nothing without a port record
    // or without such a screen.
    void applyOutputLayerLimit(int wall, int cell, int output);
    // Puts the screen's layer limit back to 4 (nothing without such a screen).
    static void resetLayerLimit(int wall, int cell);

    // A logged-in user of level 2 or more whose type is not "User": the one
    // who may change the mapping and the output cards.
    static bool isSettingUser();

    CTreeWidgetScreenGroupOutputSignal *outputTree() const;
    // The table of the selected tab, null for none.
    CTableWidgetScreenGroup *currentTable() const;
    int currentWallIndex() const;
    // The table of wall 1 to 5, null for another number.
    CTableWidgetScreenGroup *table(int wall) const;

signals:
    // The splice setting dialog stored new grids.
    void si_BtnReset_Clicked();
    // A screen-map reply of the device (wall 1-5, screen 1-based, port).
    void si_setOutputNumber(int nScreenNum, int nIndex, int nOutputNumber);
    // A wall's grid (index wall - 1).
    void si_setRowColumn(int nScreenNum, int nRow, int nColumn);

public slots:
    // Frees the ports of screens that a smaller grid no longer has.
    void sl_BtnReset_Clicked();
    void sl_setOutputNumber(int nScreenNum, int nIndex, int nOutputNumber);
    // Stores the grid of wall index + 1 as its current and previous grid;
    // other indexes and grids of more than 288 screens are ignored.
    void sl_setRowColumn(int nScreenNum, int nRow, int nColumn);
    // Close and Escape both save (reject).
    void reject() override;

private slots:
    void on_btnReset_clicked();
    void on_btnCancel_clicked();
    void on_btnOK_clicked();

protected:
    void changeEvent(QEvent *event) override;
    // Every opening, however the dialog is shown, starts from the record:
    // tables, user notice and tabs.
    void showEvent(QShowEvent *event) override;

private:
    // Fits the dialog to the largest wall: extra columns and rows beyond
    // the form's room; wider when the wall tabs need it (up to the room of
    // 16 columns).
    void resizeForWalls(int extraColumns, int extraRows);
    // The list of ports not yet mapped, rebuilt.
    void rebuildOutputTree();
    // Writes the mapping and asks the device to show its caption status.
    void saveAndNotify();
    bool isWall(int wall) const { return wall >= 1 && wall <= kWallCount; }

    Ui::CDlgScreenGroupSetting *ui;
    std::array<int, kWallCount> m_rows{};
    std::array<int, kWallCount> m_columns{};
    std::array<int, kWallCount> m_prevRows{};
    std::array<int, kWallCount> m_prevColumns{};
    std::array<bool, kPortCount> m_outputUsed{};
    int m_extraColumns = 1;
    int m_extraRows = 0;
};
