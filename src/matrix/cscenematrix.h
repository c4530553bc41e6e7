#pragma once
// The matrix scene: one cell per device output, laid out as a grid. The scene
// creates, places and removes the cells, applies the user's output limits,
// follows the device's switch echo and extends a selection to output groups.

#include "wall/carrangescene.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QStringList>

#include <array>

class CItemMatrix;
class CDataMatrixOutput;
class CDlgSavePjtProgress;
class CPlanMatrix;
class QSqlQuery;
class QTreeWidgetItem;
class CTreeWidgetGroup;
class CDlgOpenPjtProgress;
class QGraphicsSceneContextMenuEvent;

class CSceneMatrix : public CArrangeScene
{
    Q_OBJECT
public:
    static constexpr int kMaxOutputPort = 288;

    explicit CSceneMatrix(QObject *parent = nullptr);
    ~CSceneMatrix() override;

    // The grid for n cells; false (rows and columns 0) for n of 0 or less.
    static bool gridSizeForCount(int n, int &rows, int &columns);
    static QList<int> sortPorts(QList<int> ports);

    // Places the registry's cells on the grid in registry order.
    void layoutOutputItems();
    // One cell per scanned output port, bound to the scan's own record.
    void createOutputItems(const QList<int> &listedPorts);
    // Sixteen cells for outputs 1 to 16 with fresh records, in m_nRows x m_nColumns.
    void createDefaultOutputItems();
    // Deletes every cell and its record, remembering each output's input.
    void removeAllOutputItems();

    // Enables the cells whose output port the list holds and disables the
    // others; a list without matching entries disables every cell.
    void setOutputLimit(const QStringList &outputs);
    // Applies the stored limit again, when one is stored.
    void applyOutputLimit();
    QStringList outputLimit() const { return m_listLimitPort; }

    // The device's echo: output now shows input.
    void updateOutputInput(int input, int output);

    QList<int> collectSelectedPorts();
    bool selectionTouchesGroup();
    bool selectionInsideOneGroup();
    // Selects every member of each output group that has a selected member.
    void extendSelectionToGroups();

    // A press on a cell's audio icon toggles the output's audio on the
    // device; true when the position hit an audio icon.
    bool toggleAudioAt(const QPointF &scenePos);

    // The input output had when the cells were last removed, 0 if unknown.
    int lastInputOf(int output) const;
    QPointF nextCellPosition() const { return QPointF(m_dNextX, m_dNextY); }

    // ---- Switching (cscenematrix_switch.cpp) -------------------------------
    // A double click on an input of the input tree: the tree's current input
    // to the selected outputs, extended to whole output groups.
    void switchCurrentInputToSelection();
    // Switches input to the outputs listed. In plan preview mode the outputs'
    // preview inputs are set and nothing is sent; otherwise the ports go out
    // in ascending order, 15 per switch command. Only port numbers are held
    // while the sender waits with the event loop running, so cells removed
    // meanwhile are never touched.
    void switchInputToPorts(int input, const QList<int> &ports);
    // Sends every output's preview input, group members under the input of
    // the first member met.
    void switchPreviewSignals();
    // The same for the given cells, in their order.
    void switchPreviewSignalsOf(const QList<CItemMatrix *> &cells);
    // Input to output ports as preview switching sends them, built from the
    // cells in their order; key 0 collects outputs without preview input.
    QMap<int, QList<int>> previewSwitchLists(const QList<CItemMatrix *> &cells) const;
    // The ports in ascending order, cut into switch commands of at most 15.
    static QList<QList<int>> switchBatches(const QList<int> &ports);
    // False for an output the logged-in user may not use: its cell is
    // disabled, or a stored limit does not list it.
    bool isOutputUsable(int port) const;

    // Deletes every cell and its record while a project is opened, telling
    // the dialog how far it got; without a dialog nothing happens.
    void removeAllOutputItemsWithProgress(CDlgOpenPjtProgress *dialog);

    int m_nRows = 4;
    int m_nColumns = 4;
    QList<int> m_listSelectedPort;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;

private:
    // Creates a cell for port at the cursor, bound to output, and advances.
    CItemMatrix *placeNewCell(int port, CDataMatrixOutput *output, int column, int columns);
    void advanceCursor(int column, int columns);
    // Unbinds the cell's record (deleting it unless the port scan's registry
    // holds it too), takes the cell out of the registry and deletes it.
    void deleteCell(CItemMatrix *cell);
    static QList<QList<int>> groupMembers();

    double m_dNextX = 0;
    double m_dNextY = 0;
    double m_dCellWidth = 245.0;
    double m_dCellHeight = 139.0;
    std::array<int, kMaxOutputPort + 1> m_arrLastInPort{};
    QStringList m_listLimitPort;

    // ------------------------------------------------------------------
    // The project's output table (cscenematrix_table.cpp) and the recall of
    // matrix plans (cscenematrix_recall.cpp).
    // ------------------------------------------------------------------
public:
    // Empties the output table of the current project; false when it could not.
    bool deleteAllFromDB();
    // Rewrites the output table of the current project: the zoom row, then one
    // row per cell with a record, in registry order, reporting each row to the
    // dialog's one-part bar. All in one transaction: false (the file keeps its
    // previous rows) when anything failed; nothing happens without a dialog.
    bool saveAllToDB(CDlgSavePjtProgress *dialog);
    // Builds the cells of the project file path and lays them out; true when
    // at least one output row was loaded.
    bool loadFromDB(const QString &path);
    // Builds cells and records from the rows that query (an open project's)
    // reads, and gives the matrix view the stored zoom; the cells get their
    // places from layoutOutputItems. True when at least one output row was read.
    bool loadOutputsFromQuery(QSqlQuery &query);

    // A poll step: rebuilds the cells from the plan named planName, marks its
    // item of the plan tree and gives prevName's item its normal look back.
    // A name without plan changes nothing.
    void recallMatrixPlan(const QString &prevName, const QString &planName);
    // The plan tree's double-click: rebuilds the cells from the tree's current
    // plan and sends the camera addresses the plan stored for the IP inputs.
    void recallSelectedMatrixPlan();

    // Input port to the outputs that go to it, over all cells in registry
    // order, with the members of an output group under the input of the first
    // member met; keyed by the preview inputs or by the current inputs.
    QMap<int, QList<int>> switchMapByInput(bool byPreviewInput) const;

private:
    // Replaces every cell by cells built from plan (which must exist).
    void rebuildFromPlan(const CPlanMatrix *plan);
    // Sends one "V" switch per input of the map, in ascending input order (input 0 excepted).
    static void sendSwitchMap(const QMap<int, QList<int>> &map);
    // Selects each IP input's card and sends the camera address planName stored for it.
    static void sendStoredCameraAddresses(const QString &planName);

    // ------------------------------------------------------------------
    // The cells' context menu and its commands (cscenematrix_menu.cpp).
    // Each command works on the selection as it stands when it runs and
    // does nothing when no cell is selected.
    // ------------------------------------------------------------------
public:
    // One colour of a new output group, drawn from seed: red, green and
    // blue in that order, each 1 to 255; alpha 255.
    static QColor drawGroupColor(uint seed);

public slots:
    void sl_RenameAndFont();
    void sl_ClosePort();
    void sl_SetAttribute();
    void sl_SetSignalAdjust();
    void sl_SetFont();
    void sl_SetBackgroundColor();
    void sl_SetNewGroupName();
    void sl_SetMergeGroupName();
    void sl_SetChangePreviewSignal();
    void sl_SetCancelPreviewSignal();
    void sl_HDBasetSet();
    void sl_DefaultOut();
    void sl_CopyEDIDTo();
    void sl_IPCardSetting();
    void sl_audioOn();
    void sl_audioOff();

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;

private:
    // The selected cells in the order the scene reports them.
    QList<CItemMatrix *> selectedCells() const;
    // The record of the first selected cell; null without one.
    CDataMatrixOutput *firstSelectedOutput() const;
    // True when every cell of the registry is selected.
    bool allCellsSelected() const;
    // Extends m_listSelectedPort, in the groups' order, by the members of
    // every group that shares an output with the list as it stands at that
    // group's turn; returns those groups' items. onlyUsable keeps out members
    // the user may not use; noted, when given, gets the name of each group
    // that added an output or whose members are all in the list.
    QList<QTreeWidgetItem *> extendSelectedPortsByGroups(bool onlyUsable, QStringList *noted = nullptr);
    // The first selected output's audio state and the device's audio command.
    void setFirstSelectedAudio(int state);
    // Gives the output audio state 1 (on) or 2 (off) in its record and its
    // scanned record, tells the device and repaints the cell.
    void setOutputAudio(CItemMatrix *cell, CDataMatrixOutput *output, int state);
    // Makes the group name of the ports of m_listSelectedPort, sorted, with
    // freshly drawn colours that its outputs take, marks outputs and groups
    // modified and turns the main window to its groups page.
    void addGroupOfSelectedPorts(CTreeWidgetGroup *tree, const QString &name);
};
