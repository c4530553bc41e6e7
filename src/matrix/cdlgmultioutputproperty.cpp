/*
 * Applies one resolution to a list of output ports. The constructor lists each port's output in a
 * read-only two-column table, fills the resolution choices and lays the base class's label, combo
 * and buttons below the table. An empty port list leaves the dialog unbuilt. sl_Ok sends the
 * chosen resolution and marks the outputs modified.
 */
#include "matrix/cdlgmultioutputproperty.h"

#include "app/cdatamatrixoutput.h"
#include "app/cdatamatrixoutputmgr.h"
#include "app/cprojectmodified.h"
#include "app/globals.h"
#include "link/cbasehost.h"
#include "matrix/propertylists.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

CDlgMultiOutputProperty::CDlgMultiOutputProperty(const QList<int> &ports, QWidget *parent)
    : CBaseDlgProperty(parent), m_listPorts(ports)
{
    // This dialog keeps the standard window frame; it shares the others' font.
    setDialogFont();
    // With no ports, no table is made and m_pTable stays null.
    if (m_listPorts.isEmpty())
        return;
    m_pTable = new QTableWidget(0, 2);
    m_pTable->setObjectName(QStringLiteral("m_pTable"));
    fillTable();
    fillResolutionList();

    auto *column = new QVBoxLayout(m_pWidgetBackground);
    auto *titleRoom = new QHBoxLayout;
    // An empty row: only its margins, 35 pixels in all, keep room at the top.
    titleRoom->setContentsMargins(0, 15, 0, 20);
    auto *tableRow = new QHBoxLayout;
    tableRow->setContentsMargins(20, 10, 20, 5);
    tableRow->addWidget(m_pTable);
    auto *resolutionRow = new QHBoxLayout;
    resolutionRow->setContentsMargins(20, 5, 20, 5);
    resolutionRow->addWidget(m_pLabelResolution);
    resolutionRow->addWidget(m_pComboResolution);
    // Four-space labels pad the rows: here after the combo, and below before the buttons.
    resolutionRow->addWidget(new QLabel(QStringLiteral("    ")));
    auto *buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(20, 5, 20, 15);
    buttonRow->addWidget(new QLabel(QStringLiteral("    ")));
    buttonRow->addWidget(m_pBtnOk);
    buttonRow->addWidget(m_pBtnCancel);
    for (QHBoxLayout *row : {titleRoom, tableRow, resolutionRow, buttonRow})
        column->addLayout(row);
    layoutTitleBar();
}

void CDlgMultiOutputProperty::fillTable()
{
    m_pTable->setHorizontalHeaderLabels({tr("Port"), tr("Output source name")});
    m_pTable->setColumnWidth(0, 75);
    m_pTable->setColumnWidth(1, 160);
    m_pTable->setFont(font());
    m_pTable->horizontalHeader()->setFont(font());
    m_pTable->horizontalHeader()->setStretchLastSection(true);
    m_pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_pTable->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_pTable->verticalHeader()->setDefaultSectionSize(20);
    m_pTable->verticalHeader()->hide();
    m_pTable->setShowGrid(false);
    // The row count is set first, so a port with no output record leaves its row empty instead of
    // shifting the rows below it.
    m_pTable->setRowCount(m_listPorts.size());
    for (int row = 0; row < m_listPorts.size(); ++row) {
        const CDataMatrixOutput *output = g_pDataMatrixOutputMgr->getOutputByPort(m_listPorts.at(row));
        if (!output)
            continue;
        auto *port = new QTableWidgetItem(QString::number(output->outputPort));
        auto *name = new QTableWidgetItem(output->name);
        port->setTextAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        name->setTextAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        m_pTable->setItem(row, 0, port);
        m_pTable->setItem(row, 1, name);
    }
}

void CDlgMultiOutputProperty::fillResolutionList()
{
    m_pComboResolution->addItems(PropertyLists::multiOutputResolutions());
    // The first resolution is preselected, so Yes applies it unless the operator picks another.
    m_pComboResolution->setCurrentIndex(0);
}

void CDlgMultiOutputProperty::sl_Ok()
{
    // With no ports, Yes sends nothing and the dialog stays open.
    if (m_listPorts.isEmpty())
        return;
    if (!mayChangeDevice()) {
        close();
        return;
    }
    const QString resolution = m_pComboResolution->currentText();
    if (resolution.isEmpty()) {
        close();
        return;
    }
    if (g_pBaseHost) {
        // Only the counts are compared. 16 listed of 16 outputs sends one set-all command and a
        // scan; 3 of 16 sends a set and a read for each of the 3.
        if (g_pDataMatrixOutputMgr->items.size() == m_listPorts.size()) {
            g_pBaseHost->sendSetAllOutResolution(resolution);
            g_pBaseHost->sendScanPortResolution();
        } else {
            for (int port : qAsConst(m_listPorts)) {
                g_pBaseHost->sendSetOutResolution(uint(port), resolution);
                g_pBaseHost->sendReadOutResolution(uint(port));
            }
        }
    }
    // Set even with no host, once changes are allowed and a resolution is chosen.
    g_pProjectModified->outputsModified = true;
    close();
}
