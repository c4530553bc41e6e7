#include "matrix/cscenematrix.h"

#include "app/cdatamatrixoutput.h"
#include "app/cdatamatrixoutputmgr.h"
#include "app/globals.h"
#include "matrix/citemmatrix.h"

CSceneMatrix::CSceneMatrix(QObject *parent) : QGraphicsScene(parent) {}

void CSceneMatrix::setOutputLimit(const QStringList &outputs)
{
    m_outputLimit = outputs;
    const QList<QGraphicsItem *> all = items();
    for (QGraphicsItem *graphicsItem : all) {
        auto *cell = dynamic_cast<CItemMatrix *>(graphicsItem);
        if (!cell)
            continue;
        const bool allowed = outputs.contains(QString::number(cell->m_nOutPort));
        cell->setEnabled(allowed);
        cell->setToolTip(allowed ? tr("Item Is Enabled") : tr("Item Is Disabled"));
    }
}

void CSceneMatrix::createOutputItems(const QList<int> &ports)
{
    int index = 0;
    for (int port : ports) {
        auto *cell = new CItemMatrix;
        cell->m_nOutPort = port;
        cell->setPos((index % kCellsPerRow) * cell->m_nWidth, (index / kCellsPerRow) * cell->m_nHeight);
        addItem(cell);
        if (g_pDataMatrixOutputMgr) {
            auto *record = new CDataMatrixOutput;
            record->outputPort = port;
            g_pDataMatrixOutputMgr->setOutput(cell, record);
            g_pDataMatrixOutputMgr->items.append(cell);
        }
        ++index;
    }
}

void CSceneMatrix::removeAllOutputItems()
{
    const QList<QGraphicsItem *> all = items();
    for (QGraphicsItem *graphicsItem : all) {
        auto *cell = dynamic_cast<CItemMatrix *>(graphicsItem);
        if (!cell)
            continue;
        if (g_pDataMatrixOutputMgr) {
            g_pDataMatrixOutputMgr->removeOutput(cell);
            g_pDataMatrixOutputMgr->removeItem(cell);
        }
        removeItem(cell);
        delete cell;
    }
}

void CSceneMatrix::updateOutputInput(int nIn, int nOut)
{
    if (!g_pDataMatrixOutputMgr)
        return;
    CItemMatrix *cell = g_pDataMatrixOutputMgr->getItemByPort(nOut);
    CDataMatrixOutput *record = g_pDataMatrixOutputMgr->getOutput(cell);
    if (!record)
        return;
    record->inputPort = nIn;
    cell->update();
}
