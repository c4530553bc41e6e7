#pragma once
// The matrix scene: one cell per device output, laid out as a grid. The scene
// creates, places and removes the cells, applies the user's output limits,
// follows the device's switch echo and extends a selection to output groups.

#include "wall/carrangescene.h"

#include <QList>
#include <QStringList>

#include <array>

class CItemMatrix;
class CDataMatrixOutput;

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
    void createOutputItems(const QList<int> &ports);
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

    int m_nRows = 4;
    int m_nColumns = 4;
    QList<int> m_listSelectedPort;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;

private:
    // Creates a cell for port at the cursor, bound to output, and advances.
    CItemMatrix *placeNewCell(int port, CDataMatrixOutput *output, int column, int columns);
    void advanceCursor(int column, int columns);
    static QList<QList<int>> groupMembers();

    double m_dNextX = 0;
    double m_dNextY = 0;
    double m_dCellWidth = 245.0;
    double m_dCellHeight = 139.0;
    std::array<int, kMaxOutputPort + 1> m_arrLastInPort{};
    QStringList m_listLimitPort;
};
