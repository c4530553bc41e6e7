// The cell's mouse and drop handling: the selection rules of a press, drops
// of an input from the input tree or a preview tile, and switching that
// input to the selected cells through the matrix scene.

#include "matrix/citemmatrix.h"

#include "app/ctreewidgetsignalmgr.h"
#include "app/globals.h"
#include "inputs/ctreewidgetsignal.h"
#include "mainwindow/widget.h"
#include "matrix/cscenematrix.h"

#include <QDataStream>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneMouseEvent>
#include <QMimeData>

const char *const CItemMatrix::kMimeTreeInput = "int-QString/CTreeWidgetSignal-port-name";
const char *const CItemMatrix::kMimePreviewTile = "application/x-DisplaytItemData";

namespace {
namespace citemmatrix_drop {

int treeCurrentInput()
{
    const CTreeWidgetSignal *tree = g_pWidget ? g_pWidget->getSignalTree() : nullptr;
    return tree ? tree->getCurrentPort() : 0;
}

} // namespace citemmatrix_drop
} // namespace

void CItemMatrix::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    CArrangeItem::mousePressEvent(event);
    const bool selectingButton = event->button() == Qt::LeftButton || event->button() == Qt::RightButton;
    if (event->modifiers() == Qt::NoModifier && selectingButton)
        setSelected(true);
}

void CItemMatrix::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    CArrangeItem::mouseMoveEvent(event);
    event->accept();
}

void CItemMatrix::dragEnterEvent(QGraphicsSceneDragDropEvent *event)
{
    CArrangeItem::dragEnterEvent(event);
    event->accept();
}

void CItemMatrix::dragMoveEvent(QGraphicsSceneDragDropEvent *event)
{
    CArrangeItem::dragMoveEvent(event);
    event->accept();
}

void CItemMatrix::dropEvent(QGraphicsSceneDragDropEvent *event)
{
    CArrangeItem::dropEvent(event);
    auto *matrix = qobject_cast<CSceneMatrix *>(scene());
    if (!isSelected() && matrix)
        matrix->clearSelection();
    setSelected(true);
    if (matrix)
        matrix->extendSelectionToGroups();

    const QMimeData *data = event->mimeData();
    if (!data)
        return;
    if (data->hasFormat(QLatin1String(kMimePreviewTile))) {
        event->acceptProposedAction();
        event->accept();
        QDataStream stream(data->data(QLatin1String(kMimePreviewTile)));
        qint32 tile = 0;
        qint32 port = 0;
        stream >> tile >> port;
        if (stream.status() == QDataStream::Ok)
            switchInputToSelection(port);
        // The switch may have waited with the event loop running: this cell
        // may be gone, so nothing of it is touched here any more.
        return;
    }
    if (data->hasFormat(QLatin1String(kMimeTreeInput))) {
        event->acceptProposedAction();
        event->accept();
        // The input switched is the tree's current one, the input dragged.
        switchTreeInputToSelection(2);
        return;
    }
    event->ignore();
}

void CItemMatrix::switchTreeInputToSelection(int portSource)
{
    const int input = citemmatrix_drop::treeCurrentInput();
    if (input <= 0)
        return;
    switchToSelection(input, portSource == 2 ? m_nOutPort : 0);
}

void CItemMatrix::switchInputToSelection(int inputPort)
{
    if (inputPort <= 0 || !g_pTreeWidgetSignalMgr || !g_pTreeWidgetSignalMgr->getItemByPort(inputPort))
        return;
    switchToSelection(inputPort, 0);
}

void CItemMatrix::switchToSelection(int inputPort, int singleOutput)
{
    auto *matrix = qobject_cast<CSceneMatrix *>(scene());
    if (!matrix)
        return;
    const QList<QGraphicsItem *> selected = matrix->selectedItems();
    QList<int> ports;
    for (QGraphicsItem *graphicsItem : selected) {
        const auto *cell = dynamic_cast<const CItemMatrix *>(graphicsItem);
        if (cell && cell->m_nOutPort > 0)
            ports.append(cell->m_nOutPort);
    }
    if (ports.size() == 1 && singleOutput > 0)
        ports = {singleOutput};
    // Last statement: the scene holds only the ports while the sender waits,
    // and this cell may be deleted meanwhile.
    matrix->switchInputToPorts(inputPort, ports);
}
