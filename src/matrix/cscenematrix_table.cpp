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

// The matrix view that shows the scene: its parent, else the main window's.
CMainView *matrixViewOf(const QObject *scene)
{
    if (auto *view = qobject_cast<CMainView *>(scene->parent()))
        return view;
    return g_pWidget ? g_pWidget->getMainView() : nullptr;
}

COutMatrixTable::Row rowOf(const CDataMatrixOutput &output)
{
    COutMatrixTable::Row row;
    row.portIn = output.inputPort;
    row.planPortIn = output.previewInputPort;
    row.portOut = output.outputPort;
    row.name = output.name;
    row.currentColor = output.currentColor.name(QColor::HexRgb);
    row.previewColor = output.previewColor.name(QColor::HexRgb);
    // The cell draws with its text format's font, so that is the one kept.
    row.font = (output.textFormat ? output.textFormat->font() : output.font).toString();
    row.cardType = output.cardType;
    row.resolution = output.resolution;
    row.temperature = output.temperature;
    row.mcuVersion = output.mcuVersion;
    row.fpgaVersion = output.fpgaVersion;
    row.bright = output.bright;
    row.contrast = output.contrast;
    row.saturation = output.saturation;
    row.sharp = output.sharp;
    row.red = output.red;
    row.green = output.green;
    row.blue = output.blue;
    return row;
}

// The font a row names; an unconvertible text gives the default font. Rows
// mostly share one font, so the last text read is kept.
QFont fontOf(const QString &text)
{
    static QString lastText;
    static QFont lastFont;
    if (text != lastText || text.isEmpty()) {
        QFont font;
        lastFont = font.fromString(text) ? font : QFont();
        lastText = text;
    }
    return lastFont;
}

// A record as a row describes it; audio starts on (the table keeps no audio state).
CDataMatrixOutput *outputOf(const COutMatrixTable::Row &row)
{
    auto *output = new CDataMatrixOutput;
    output->inputPort = row.portIn;
    output->previewInputPort = row.planPortIn;
    output->outputPort = row.portOut;
    output->name = row.name;
    // A text that names no colour gives an invalid colour.
    output->currentColor = QColor(row.currentColor);
    output->previewColor = QColor(row.previewColor);
    output->font = fontOf(row.font);
    // The record's own new format takes the font.
    output->textFormat->setFont(output->font);
    output->cardType = row.cardType;
    output->resolution = row.resolution;
    output->temperature = row.temperature;
    output->mcuVersion = row.mcuVersion;
    output->fpgaVersion = row.fpgaVersion;
    output->bright = row.bright;
    output->contrast = row.contrast;
    output->saturation = row.saturation;
    output->sharp = row.sharp;
    output->red = row.red;
    output->green = row.green;
    output->blue = row.blue;
    output->audioState = 1;
    return output;
}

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
            rows.append(rowOf(*output));
            progressOfRow.append(i + 1);
        }
    }
    const CMainView *view = matrixViewOf(this);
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
        if (CMainView *view = matrixViewOf(this))
            view->setZoomValue(zoom);
    }

    QList<CItemMatrix *> cells = g_pDataMatrixOutputMgr->items;
    for (const COutMatrixTable::Row &row : qAsConst(content.rows)) {
        auto *cell = new CItemMatrix;
        addItem(cell);
        g_pDataMatrixOutputMgr->setOutput(cell, outputOf(row));
        cells.append(cell);
    }
    g_pDataMatrixOutputMgr->items = cells;
    return !content.rows.isEmpty();
}
