// The matrix scene's part of the project file: the output table COutMatrix,
// written whole on each save of the outputs and read at login and on open.

#include "matrix/cscenematrix.h"

#include "app/cdatabaseproject.h"
#include "app/cdatamatrixoutput.h"
#include "app/cdatamatrixoutputmgr.h"
#include "app/cdlgsavepjtprogress.h"
#include "app/globals.h"
#include "app/projecttransaction.h"
#include "mainwindow/widget.h"
#include "matrix/citemmatrix.h"
#include "matrix/cmainview.h"
#include "matrix/coutmatrixtable.h"

namespace {
namespace cscenematrix_table {

// The matrix view that shows the scene: its parent, else the main window's.
CMainView *matrixViewOf(const QObject *scene)
{
    if (auto *view = qobject_cast<CMainView *>(scene->parent()))
        return view;
    return g_pWidget ? g_pWidget->getMainView() : nullptr;
}

} // namespace cscenematrix_table
} // namespace

bool CSceneMatrix::deleteAllFromDB()
{
    return COutMatrixTable::deleteAll(g_strProjectFile);
}

bool CSceneMatrix::saveAllToDB(CDlgSavePjtProgress *dialog)
{
    if (!dialog)
        return false;
    const QList<CItemMatrix *> cells = g_pDataMatrixOutputMgr->items;
    emit dialog->si_OneProgressRange(cells.size());
    emit dialog->si_OneProgressValue(0);

    QVector<COutMatrixTable::Row> rows;
    QVector<int> progressOfRow;   // the bar's value once a row is written
    rows.reserve(cells.size());
    for (int i = 0; i < cells.size(); ++i) {
        if (const CDataMatrixOutput *output = g_pDataMatrixOutputMgr->getOutput(cells.at(i))) {
            rows.append(COutMatrixTable::rowOf(*output));
            progressOfRow.append(i + 1);
        }
    }
    const CMainView *view = cscenematrix_table::matrixViewOf(this);
    const int zoom = view ? view->m_nZoomValue : 150;
    return COutMatrixTable::rewrite(g_strProjectFile, zoom, rows, [&](int row) {
        emit dialog->si_OneProgressValue(progressOfRow.at(row));
    });
}

bool CSceneMatrix::loadFromDB(const QString &path)
{
    bool loaded = false;
    runProjectRead(path, [this, &loaded](CDataBaseProject &db) {
        loaded = loadOutputsFromQuery(db.query);
        return true;
    });
    if (loaded)
        layoutOutputItems();
    return loaded;
}

bool CSceneMatrix::loadOutputsFromQuery(QSqlQuery &query)
{
    COutMatrixTable::Content content;
    if (!COutMatrixTable::load(query, &content))
        return false;

    if (content.zoom) {
        // A damaged zoom would scale the view out of all proportion.
        const int zoom = qBound(CMainView::kMinZoom, *content.zoom, CMainView::kMaxZoom);
        // The slider only shows the value (the view takes it below), so a
        // hidden matrix view leaves the wall view's zoom alone.
        if (g_pWidget)
            g_pWidget->showMatrixZoomOnSlider(zoom);
        if (CMainView *view = cscenematrix_table::matrixViewOf(this))
            view->setZoomValue(zoom);
    }

    QList<CItemMatrix *> cells = g_pDataMatrixOutputMgr->items;
    for (const COutMatrixTable::Row &row : qAsConst(content.rows)) {
        auto *cell = new CItemMatrix;
        addItem(cell);
        g_pDataMatrixOutputMgr->setOutput(cell, COutMatrixTable::outputOf(row));
        cells.append(cell);
    }
    g_pDataMatrixOutputMgr->items = cells;
    return !content.rows.isEmpty();
}
