#pragma once
// The input tree and the matrix view as the reply code reaches them, through
// g_pTreeWidgetSignalMgr and g_pDataMatrixOutputMgr: fresh registries, input
// records bound to tree items and output records bound to stand-in matrix
// cells (the output registry only uses a cell's address). The destructor
// deletes the registries, which own the records, then the tree items, and
// clears both globals.

#include <QList>

class CDataInput;
class CDataMatrixOutput;
class CItemMatrix;
class QTreeWidgetItem;

class FakeViewRegistries
{
public:
    static constexpr int kCells = 16;

    FakeViewRegistries();
    ~FakeViewRegistries();
    FakeViewRegistries(const FakeViewRegistries &) = delete;
    FakeViewRegistries &operator=(const FakeViewRegistries &) = delete;

    // Binds input to a new item at the end of the input tree.
    void showInput(CDataInput *input);
    // Binds output to cell(cellIndex), added at the end of the matrix view.
    void showOutput(int cellIndex, CDataMatrixOutput *output);

    CItemMatrix *cell(int cellIndex);

    // The tree items, in the order the inputs were shown.
    QList<QTreeWidgetItem *> items;

private:
    char m_cells[kCells] = {};
};
