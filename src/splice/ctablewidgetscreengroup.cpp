/*
 * Keeps one wall's screen-to-port mapping table in step with the output list, the dialog and the
 * device. A port arrives either by a drop from the list or by a double click in the list that is
 * routed through si_ChangeTableItemText. Both paths end in assignPort, which frees the cell's
 * former port, records the new one in m_outputs, sends the screen map and marks the port used. A
 * double click on a mapped cell, or clearCell, undoes this. The context menu stores its cell in
 * m_menuCell so the audio slots can find that cell's port afterwards.
 */
#include "splice/ctablewidgetscreengroup.h"

#include "app/cdatamatrixoutput.h"
#include "app/cusableportmgr.h"
#include "app/globals.h"
#include "link/cbasehost.h"
#include "splice/cdlgscreengroupsetting.h"
#include "splice/ctreewidgetscreengroupoutputsignal.h"

#include <QContextMenuEvent>
#include <QDataStream>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>

namespace {
namespace ctablewidgetscreengroup {

// Returns null when no port manager exists, so callers must check the record before reading it.
CDataMatrixOutput *outputRecord(int port)
{
    return g_pUsablePortMgr ? g_pUsablePortMgr->getOutputPort(port) : nullptr;
}

void sendScreenMap(int wall, int cell, int port)
{
    // Without a host link nothing is sent, but the table's own state still changes.
    if (g_pBaseHost)
        g_pBaseHost->sendSetScreenMap(uint(wall), uint(cell), uint(port));
}

} // namespace ctablewidgetscreengroup
} // namespace

CTableWidgetScreenGroup::CTableWidgetScreenGroup(QWidget *parent) : QTableWidget(parent)
{
    // Lets the output list's drags reach dropEvent.
    setAcceptDrops(true);
    connect(this, &QTableWidget::itemDoubleClicked, this, &CTableWidgetScreenGroup::sl_ItemDoubleClicked);
    // The output list emits this table's signal from its double-click slot; this connection turns
    // that into a mapping of the selected cell.
    connect(this, &CTableWidgetScreenGroup::si_ChangeTableItemText, this,
            &CTableWidgetScreenGroup::sl_ChangeTableItemText);
}

void CTableWidgetScreenGroup::setOwner(CDlgScreenGroupSetting *dialog, int wall)
{
    m_pDialog = dialog;
    m_nWall = wall;
}

int CTableWidgetScreenGroup::cellOutput(int cell) const
{
    // Cells are 1-based and m_outputs is 0-based, so cell 1 is index 0; cells outside 1 to 288
    // read as 0 instead of indexing past the array.
    return cell >= 1 && cell <= kScreenCount ? m_outputs[size_t(cell - 1)] : 0;
}

void CTableWidgetScreenGroup::setCellOutput(int cell, int output)
{
    if (cell >= 1 && cell <= kScreenCount)
        m_outputs[size_t(cell - 1)] = output;
}

int CTableWidgetScreenGroup::cellOf(const QTableWidgetItem *item) const
{
    // Example: with 4 columns, the item at row 2, column 1 is screen 2*4+1+1 = 10. A null item
    // gives 0, which the cell accessors treat as no screen.
    return item ? item->row() * columnCount() + item->column() + 1 : 0;
}

int CTableWidgetScreenGroup::portOfText(const QString &text)
{
    // Example: "12-HDMI" gives 12, "12" without a dash is parsed whole, and "abc-1" fails toInt
    // and gives 0. Only the first dash counts.
    const int dash = text.indexOf(QLatin1Char('-'));
    bool ok = false;
    const int port = (dash < 0 ? text : text.left(dash)).toInt(&ok);
    return ok ? port : 0;
}

void CTableWidgetScreenGroup::releasePort(int port)
{
    // Port 0 means the cell was empty, so nothing goes back to the list.
    if (port <= 0 || !m_pDialog)
        return;
    // This goes through the tree's own signal, which is connected to the slot that inserts the
    // port in port order.
    emit m_pDialog->outputTree()->si_AddOutputNumberItem(port);
    m_pDialog->setOutputUsed(port, false);
}

void CTableWidgetScreenGroup::assignPort(QTableWidgetItem *item, int port, const QString &text)
{
    const int cell = cellOf(item);
    // The old port must be read from the item's text before setText overwrites it.
    releasePort(portOfText(item->text()));
    item->setText(text);
    setCellOutput(cell, port);
    ctablewidgetscreengroup::sendScreenMap(m_nWall, cell, port);
    if (m_pDialog) {
        m_pDialog->applyOutputLayerLimit(m_nWall, cell, port);
        m_pDialog->setOutputUsed(port, true);
    }
}

void CTableWidgetScreenGroup::clearCell(QTableWidgetItem *item)
{
    if (!item || item->text().isEmpty() || !CDlgScreenGroupSetting::isSettingUser())
        return;
    const int cell = cellOf(item);
    const int port = portOfText(item->text());
    item->setText(QString());
    releasePort(port);
    setCellOutput(cell, 0);
    // Unlike the double click, this resets the screen's layer limit.
    CDlgScreenGroupSetting::resetLayerLimit(m_nWall, cell);
}

// The screen keeps its layer limit until another port is mapped to it.
void CTableWidgetScreenGroup::sl_ItemDoubleClicked(QTableWidgetItem *Item)
{
    if (!Item || Item->text().isEmpty() || !CDlgScreenGroupSetting::isSettingUser())
        return;
    const int cell = cellOf(Item);
    const int port = portOfText(Item->text());
    Item->setText(QString());
    releasePort(port);
    // Port 0 tells the device the screen has no output.
    ctablewidgetscreengroup::sendScreenMap(m_nWall, cell, 0);
    setCellOutput(cell, 0);
}

void CTableWidgetScreenGroup::sl_ChangeTableItemText(int nOutputPort)
{
    if (nOutputPort <= 0 || !CDlgScreenGroupSetting::isSettingUser())
        return;
    const QList<QTableWidgetItem *> selected = selectedItems();
    // With no selected cell, or several, there is no single target, so the port stays in the list.
    if (selected.size() != 1)
        return;
    assignPort(selected.first(), nOutputPort, CTreeWidgetScreenGroupOutputSignal::portText(nOutputPort));
    if (m_pDialog)
        emit m_pDialog->outputTree()->si_RemoveItem();
}

// The record's audio state follows the device's audio reply.
void CTableWidgetScreenGroup::sendAudio(const char *command)
{
    // m_menuCell holds (row, column), the order item() takes. It is reset at once, so a later call
    // that has no new menu finds no cell.
    const QTableWidgetItem *menuItem = item(m_menuCell.x(), m_menuCell.y());
    m_menuCell = QPoint(-1, -1);
    if (!menuItem || !CDlgScreenGroupSetting::isSettingUser() || !g_pBaseHost)
        return;
    const int port = portOfText(menuItem->text());
    // Example: port 7 with "AudioOn" sends "$7AudioOn!".
    if (port > 0)
        g_pBaseHost->sendString(QStringLiteral("$%1%2!").arg(port).arg(QLatin1String(command)));
}

void CTableWidgetScreenGroup::sl_audioOn()
{
    sendAudio("AudioOn");
}

void CTableWidgetScreenGroup::sl_audioOff()
{
    sendAudio("AudioOff");
}

void CTableWidgetScreenGroup::contextMenuEvent(QContextMenuEvent *event)
{
    const QTableWidgetItem *menuItem = itemAt(event->pos());
    // The cell is stored before the checks, so the audio slots, which run after exec returns, see
    // this menu's cell or none.
    m_menuCell = menuItem ? QPoint(menuItem->row(), menuItem->column()) : QPoint(-1, -1);
    if (!menuItem || menuItem->text().isEmpty() || !CDlgScreenGroupSetting::isSettingUser())
        return;
    const CDataMatrixOutput *record = ctablewidgetscreengroup::outputRecord(portOfText(menuItem->text()));
    // audioState 0 opens no menu; 1 and 2 mark on and off, as the checkmarks below show.
    if (!record || record->audioState == 0)
        return;
    QMenu menu(this);
    QAction *audioOn = menu.addAction(tr("Audio On"), this, &CTableWidgetScreenGroup::sl_audioOn);
    QAction *audioOff = menu.addAction(tr("Audio Off"), this, &CTableWidgetScreenGroup::sl_audioOff);
    audioOn->setCheckable(true);
    audioOff->setCheckable(true);
    audioOn->setChecked(record->audioState == 1);
    audioOff->setChecked(record->audioState == 2);
    menu.exec(QCursor::pos());
}

// Drags of the output list may move over the table.
void CTableWidgetScreenGroup::mouseMoveEvent(QMouseEvent *event)
{
    QTableWidget::mouseMoveEvent(event);
    event->accept();
}

void CTableWidgetScreenGroup::dragEnterEvent(QDragEnterEvent *event)
{
    QTableWidget::dragEnterEvent(event);
    event->accept();
}

void CTableWidgetScreenGroup::dragMoveEvent(QDragMoveEvent *event)
{
    QTableWidget::dragMoveEvent(event);
    event->accept();
}

// An accepted move makes the output list drop the dragged port itself.
void CTableWidgetScreenGroup::dropEvent(QDropEvent *event)
{
    QTableWidget::dropEvent(event);
    event->setDropAction(Qt::MoveAction);
    QTableWidgetItem *target = itemAt(event->pos());
    const QByteArray format(CTreeWidgetScreenGroupOutputSignal::kMimeFormat);
    // Only drags in the list's format, dropped on an existing cell by a setting user, are taken.
    if (!target || !CDlgScreenGroupSetting::isSettingUser() || !event->mimeData()->hasFormat(QLatin1String(format))) {
        event->ignore();
        return;
    }
    qint32 port = 0;
    QString text;
    QDataStream stream(event->mimeData()->data(QLatin1String(format)));
    // The list writes a qint32 port and then the item text, so they are read in that order.
    stream >> port >> text;
    // A short or malformed stream, or a port outside 1 to kPortCount - 1, is refused.
    if (stream.status() != QDataStream::Ok || port <= 0 || port >= CDlgScreenGroupSetting::kPortCount) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    event->setDropAction(Qt::MoveAction);
    event->accept();
    // The dragged text itself, not a fresh portText, becomes the cell's text.
    assignPort(target, port, text);
}
