/*
 * Lists the files of the program folder's "Exe" subfolder in a three-column table and starts one
 * as a detached process when its "Apply" cell is clicked. The constructor runs setupColumns, then
 * loadProgramFiles, which adds one row per file through addProgramRow. m_nRowCount is the index of
 * the next row, and m_strProgramFolder is kept to build the path on a click.
 */
#include "maintenance/ctablewdtfuncextend.h"

#include "app/globals.h"

#include <QDir>
#include <QHeaderView>
#include <QProcess>

namespace {
namespace ctablewdtfuncextend {

enum Column { ColNumber = 0, ColName = 1, ColApply = 2, ColumnCount = 3 };
// Pixel widths of the number, name and apply columns, indexed by Column.
const int kColumnWidths[ColumnCount] = {80, 238, 80};

} // namespace ctablewdtfuncextend
} // namespace

CTableWdtFuncExtend::CTableWdtFuncExtend(QWidget *parent) : QTableWidget(parent)
{
    setupColumns();
    loadProgramFiles();
    connect(this, &QTableWidget::cellClicked, this, &CTableWdtFuncExtend::sl_CellClicked);
}

void CTableWdtFuncExtend::setupColumns()
{
    setColumnCount(ctablewdtfuncextend::ColumnCount);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->setFixedWidth(50);
    for (int c = 0; c < ctablewdtfuncextend::ColumnCount; ++c)
        setColumnWidth(c, ctablewdtfuncextend::kColumnWidths[c]);
    // Rows, row counter and folder are reset together, so numbering restarts at 1.
    setRowCount(0);
    m_nRowCount = 0;
    m_strProgramFolder.clear();
    setHorizontalHeaderLabels({tr("Number"), tr("Name"), tr("Apply")});
}

void CTableWdtFuncExtend::loadProgramFiles()
{
    // Without a program folder, the table and m_strProgramFolder both stay empty.
    if (g_strAppDir.isEmpty())
        return;
    // Joined without a separator, so g_strAppDir must already end in one.
    m_strProgramFolder = g_strAppDir + QStringLiteral("Exe/");
    const QDir folder(m_strProgramFolder);
    if (!folder.exists())
        return;
    // Only entries that are both readable and writable are listed, hidden ones included, sorted by
    // name; directories are dropped in the loop below.
    const QFileInfoList entries = folder.entryInfoList(
        QDir::Dirs | QDir::Files | QDir::Readable | QDir::Writable | QDir::Hidden
            | QDir::NoDotAndDotDot,
        QDir::Name);
    for (const QFileInfo &entry : entries) {
        if (!entry.isDir() && !entry.fileName().isEmpty())
            addProgramRow(entry.fileName());
    }
}

void CTableWdtFuncExtend::addProgramRow(const QString &fileName)
{
    if (fileName.isEmpty())
        return;
    insertRow(m_nRowCount);
    // The number column is 1-based: the third row added (index 2) shows 3.
    setItem(m_nRowCount, ctablewdtfuncextend::ColNumber, new QTableWidgetItem(QString::number(m_nRowCount + 1)));
    setItem(m_nRowCount, ctablewdtfuncextend::ColName, new QTableWidgetItem(fileName));
    setItem(m_nRowCount, ctablewdtfuncextend::ColApply, new QTableWidgetItem(tr("Apply")));
    ++m_nRowCount;
}

void CTableWdtFuncExtend::sl_CellClicked(int nRow, int nColumn)
{
    // Clicks on the number or name columns start nothing.
    if (nColumn != ctablewdtfuncextend::ColApply || nRow < 0)
        return;
    const QTableWidgetItem *name = item(nRow, ctablewdtfuncextend::ColName);
    if (name == nullptr || name->text().isEmpty())
        return;
    // A file without the execute permission does not start; nothing is shown then.
    QProcess::startDetached(m_strProgramFolder + name->text(), QStringList());
}
