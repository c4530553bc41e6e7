#include "matrix/cscenematrix.h"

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
