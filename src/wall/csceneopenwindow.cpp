#include "wall/csceneopenwindow.h"

#include "wall/copenwindowchild.h"
#include "wall/copenwindowchildmgr.h"
#include "wall/wallgeometry.h"

CSceneOpenWindow::CSceneOpenWindow(QObject *parent)
    : CArrangeScene(parent)
{
}

CSceneOpenWindow::~CSceneOpenWindow() = default;

void CSceneOpenWindow::updateSizes()
{
    m_dCellWidth = m_dScreenWidth / 4;
    m_dCellHeight = m_dScreenHeight / 4;
    m_dSceneWidth = m_nColumn * m_dCellWidth;
    m_dSceneHeight = m_nRow * m_dCellHeight;
}

void CSceneOpenWindow::setScreenResolution(int width, int height)
{
    m_dScreenWidth = width;
    m_dScreenHeight = height;
    updateSceneRect();
}

void CSceneOpenWindow::updateSceneRect()
{
    updateSizes();
    setSceneRect(0, 0, m_dSceneWidth, m_dSceneHeight);
}

void CSceneOpenWindow::createScreenCells(const QMap<int, int> &counts, bool restore)
{
    updateSizes();
    COpenWindowChildMgr *cells = COpenWindowChildMgr::getInstance();
    for (int row = 0; row < m_nRow; ++row) {
        for (int column = 0; column < m_nColumn; ++column) {
            auto *cell = new COpenWindowChild;
            cell->m_rect = QRectF(column * m_dCellWidth, row * m_dCellHeight, m_dCellWidth,
                                  m_dCellHeight);
            cell->m_nIndex = row * m_nColumn + column + 1;
            cell->m_nLayerLimit = 4;
            cell->m_nItemCount = restore ? counts.value(cell->m_nIndex, 0) : 0;
            cells->addChild(m_nSceneNum, cell);
        }
    }
}

void CSceneOpenWindow::screenOrigin(QPointF &point) const
{
    point = WallGeometry::screenOrigin(point, m_dScreenWidth, m_dScreenHeight);
}
