/*
 * Sets up fresh input and output registries in the two globals and binds records to tree items and
 * matrix cells. Teardown frees the registries first, then the tree items.
 */
#include "helper_fakeviewregistries.h"

#include "app/cdatamatrixoutputmgr.h"
#include "app/ctreewidgetsignalmgr.h"
#include "app/globals.h"

#include <QTreeWidgetItem>

FakeViewRegistries::FakeViewRegistries()
{
    g_pTreeWidgetSignalMgr = new CTreeWidgetSignalMgr;
    g_pDataMatrixOutputMgr = new CDataMatrixOutputMgr;
}

FakeViewRegistries::~FakeViewRegistries()
{
    // Each global is cleared right after its deletion, so no code later reads a deleted registry.
    delete g_pTreeWidgetSignalMgr;
    g_pTreeWidgetSignalMgr = nullptr;
    delete g_pDataMatrixOutputMgr;
    g_pDataMatrixOutputMgr = nullptr;
    qDeleteAll(items);
}

void FakeViewRegistries::showInput(CDataInput *input)
{
    auto *item = new QTreeWidgetItem;
    items.append(item);
    g_pTreeWidgetSignalMgr->items.append(item);
    g_pTreeWidgetSignalMgr->setInput(item, input);
}

void FakeViewRegistries::showOutput(int cellIndex, CDataMatrixOutput *output)
{
    // The cell is added to the registry's item list before the output is bound to it.
    g_pDataMatrixOutputMgr->items.append(cell(cellIndex));
    g_pDataMatrixOutputMgr->setOutput(cell(cellIndex), output);
}

CItemMatrix *FakeViewRegistries::cell(int cellIndex)
{
    // Valid indices are 0 to 15. Each gives a distinct address inside m_cells, one byte apart.
    Q_ASSERT(cellIndex >= 0 && cellIndex < kCells);
    return reinterpret_cast<CItemMatrix *>(&m_cells[cellIndex]);
}
