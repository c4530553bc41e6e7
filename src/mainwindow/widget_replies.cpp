// The main window's reply slots: what the reply-analysis thread reports
// reaches the trees, views, dialogs and, for the wall geometry, the project
// here, on the GUI thread. Reports that name a wall, port or record that does
// not exist are dropped without a message.

#include "mainwindow/widget.h"

#include "ui_widget.h"

#include "app/cappstatus.h"
#include "app/cdatainput.h"
#include "app/cdatamatrixoutput.h"
#include "app/cdatamatrixoutputmgr.h"
#include "app/ctreewidgetsignalmgr.h"
#include "app/cusableportmgr.h"
#include "app/globals.h"
#include "app/wallreportstore.h"
#include "inputs/cdlgipcardsetting.h"
#include "inputs/ctreewidgetsignal.h"
#include "maintenance/cdlgipsetting.h"
#include "matrix/citemmatrix.h"
#include "matrix/cmainview.h"
#include "matrix/coutmatrixportvalues.h"
#include "matrix/cscenematrix.h"
#include "plans/ctreewidgetjointplandev.h"
#include "plans/ctreewidgetmatrixplandev.h"
#include "preview/cvideopreviewwidget.h"
#include "preview/cvideopreviewwidgetmgr.h"
#include "splice/cdlgscreengroupsetting.h"
#include "splice/cdlgsplice.h"
#include "splice/cdlgsplicesetresolution.h"
#include "wall/carrangeview.h"
#include "wall/cscenedirectconnect.h"
#include "wall/csceneopenwindow.h"

#include <QIcon>

namespace {
namespace widget_replies {

// The device numbers its walls 1 to 5; a report of any other wall is
// dropped rather than applied to wall 1.
bool isReportedWall(uint wall)
{
    return wall >= 1 && wall <= uint(Widget::kWallCount);
}

} // namespace widget_replies
} // namespace

// ---- Port scan ------------------------------------------------------------------
// Each reload starts from scratch with a copy of the list the last scan left,
// so a scan that finds fewer ports removes the others.

void Widget::sl_reloadTreeSignal()
{
    const QList<int> ports = g_pUsablePortMgr ? g_pUsablePortMgr->inputPorts : QList<int>();
    ui->signalTreeWidget->removeAllInputItems();
    ui->signalTreeWidget->createInputItems(ports);
}

void Widget::sl_updateVideoPreview()
{
    const QList<int> ports = g_pUsablePortMgr ? g_pUsablePortMgr->inputPorts : QList<int>();
    CVideoPreviewWidgetMgr::destroyInstance();
    ui->videoPreviewWidget->initPageData(ports);
}

void Widget::sl_updateMainView()
{
    CSceneMatrix *scene = ui->mainView->getScene();
    if (!scene)
        return;   // built at login
    const QList<int> ports = g_pUsablePortMgr ? g_pUsablePortMgr->outputPorts : QList<int>();
    scene->removeAllOutputItems();
    scene->createOutputItems(ports);
}

void Widget::sl_restartVideoPlay() {}

// ---- Switching, plans ----------------------------------------------------------

void Widget::sl_updateOutInterface(int nIn, int nOut)
{
    if (CSceneMatrix *scene = ui->mainView->getScene())
        scene->updateOutputInput(nIn, nOut);
}

void Widget::sl_updateMatrixPlanDev()
{
    getMatrixPlanDevTree()->initItems();
}

void Widget::sl_updatePlanJointDevSaveStatus(int nSwallNum, QStringList lstPort)
{
    updateJointPlanDevSaveStatus(nSwallNum, lstPort);
}

void Widget::updateJointPlanDevSaveStatus(int wall, const QStringList &slotTexts)
{
    if (wall < 1 || wall > kWallCount || slotTexts.isEmpty())
        return;
    if (CTreeWidgetJointPlanDev *tree = getJointPlanDevTree(wall))
        tree->updateSaveStatus(slotTexts);
}

// ---- Network settings of the control and preview cards ----------------------

void Widget::sl_updateDlgIPSettingPort(bool flag, QString strPort)
{
    m_pDlgIPSetting->setNetPort(flag, strPort);
}

void Widget::sl_updateDlgIPSettingNetIP(bool flag, QString strNetIP)
{
    m_pDlgIPSetting->setNetIP(flag, strNetIP);
}

void Widget::sl_updateDlgIPSettingNetSubnet(bool flag, QString strNetSubnet)
{
    m_pDlgIPSetting->setNetSubnet(flag, strNetSubnet);
}

void Widget::sl_updateDlgIPSettingNetGateway(bool flag, QString strNetGateway)
{
    m_pDlgIPSetting->setNetGateway(flag, strNetGateway);
}

void Widget::sl_updateDlgIPSettingNetHardwareMac(bool flag, QString strNetHardwareMac)
{
    m_pDlgIPSetting->setNetHardware(flag, strNetHardwareMac);
}

// ---- IP input card -------------------------------------------------------------

void Widget::sl_updateDlgIpCardSettingLocalIp(QString strIp)
{
    m_pDlgIpCardSetting->setLocalIp(strIp);
}

void Widget::sl_updateDlgIpCardSettingLocalSubnet(QString strSubnet)
{
    m_pDlgIpCardSetting->setLocalSubnet(strSubnet);
}

void Widget::sl_updateDlgIpCardSettingLocalGateway(QString strGateway)
{
    m_pDlgIpCardSetting->setLocalGateway(strGateway);
}

void Widget::sl_updateDlgIpCardSettingLocalHardwareMac(QString strHardwareMac)
{
    m_pDlgIpCardSetting->setLocalHardwareMac(strHardwareMac);
}

void Widget::sl_updateDlgIpCardSettingLongDistanceNetIP(QString strIp)
{
    m_pDlgIpCardSetting->setLongDistanceNetIP(strIp);
}

void Widget::sl_updateDlgIpCardSettingLongDistanceNetSubnet(QString strSubnet)
{
    m_pDlgIpCardSetting->setLongDistanceNetSubnet(strSubnet);
}

void Widget::sl_updateDlgIpCardSettingLongDistanceNetGateway(QString strGateway)
{
    m_pDlgIpCardSetting->setLongDistanceNetGateway(strGateway);
}

void Widget::sl_updateDlgIpCardSettingLongDistanceNetGroupIP(QString strGroupIP)
{
    m_pDlgIpCardSetting->setLongDistanceNetGroupIP(strGroupIP);
}

void Widget::sl_updateDlgIpCardSettingLongDistanceNetGroupPort(QString strGroupPort)
{
    m_pDlgIpCardSetting->setLongDistanceNetGroupPort(strGroupPort);
}

void Widget::sl_updateDlgIpCardSettingLongDistanceAutoSearch()
{
    m_pDlgIpCardSetting->setLongDistanceAutoSearch();
}

void Widget::sl_updateDlgIpCardSettingLongDistanceProtocol(int protocol)
{
    m_pDlgIpCardSetting->setLongDistanceProtocol(protocol);
}

// ---- Port resolution and audio ------------------------------------------------

void Widget::sl_updateInAndOutResolution(int nPort, int nInOrOut, int nResolution, QString strResolution)
{
    Q_UNUSED(nResolution)
    if (nPort < 1)
        return;
    if (nInOrOut == 2) {
        if (g_pDataMatrixOutputMgr)
            g_pDataMatrixOutputMgr->setResolutionByPort(nPort, strResolution);
        outputPortValues()->queueResolution(nPort, strResolution);
        return;
    }
    if (nInOrOut != 1 || !g_pTreeWidgetSignalMgr)
        return;

    g_pTreeWidgetSignalMgr->setResolutionByPort(nPort, strResolution);
    QTreeWidgetItem *item = g_pTreeWidgetSignalMgr->getItemByPort(nPort);
    const CDataInput *input = g_pTreeWidgetSignalMgr->getInput(item);
    if (!item || !input)
        return;
    const bool hasSignal = strResolution != QLatin1String("noinput");
    const bool inTree = item->treeWidget() != nullptr;
    if (!hasSignal) {
        if (inTree && g_pAppStatus && g_pAppStatus->hideNoVideoInputs)
            item->setHidden(true);
    } else if (inTree && item->isHidden()) {
        // Shown again only when the user may see the input.
        if (ui->signalTreeWidget->inputLimit().contains(QString::number(nPort)))
            item->setHidden(false);
    }
    item->setIcon(0, QIcon(CTreeWidgetSignal::getSignalTypeIcon(input->cardType, hasSignal)));
}

void Widget::sl_updateAudioStatus(int nPort, int status)
{
    const bool known = status >= 0 && status <= 2;
    if (known && g_pUsablePortMgr) {
        if (CDataMatrixOutput *output = g_pUsablePortMgr->getOutputPort(nPort))
            output->audioState = status;
    }
    if (!g_pDataMatrixOutputMgr)
        return;
    if (known) {
        if (CDataMatrixOutput *output = g_pDataMatrixOutputMgr->getOutputByPort(nPort))
            output->audioState = status;
    }
    if (CItemMatrix *cell = g_pDataMatrixOutputMgr->getItemByPort(nPort))
        cell->update();
}

// ---- Walls ------------------------------------------------------------------------

void Widget::sl_updateSliceStatus(QStringList sliceData)
{
    if (sliceData.isEmpty())
        return;
    bool isNumber = false;
    const uint wall = sliceData.first().trimmed().toUInt(&isNumber);
    if (!isNumber || !widget_replies::isReportedWall(wall))
        return;
    if (CSceneOpenWindow *scene = ui->JointView->getOpenWindowScene(int(wall)))
        scene->applyWindowStatus(sliceData, true);
}

void Widget::sl_updateChildScreenSize(uint nSceneNum, uint nWidth, uint nHeight)
{
    if (!widget_replies::isReportedWall(nSceneNum))
        return;
    CSceneOpenWindow *scene = ui->JointView->getOpenWindowScene(int(nSceneNum));
    if (!scene)
        return;
    m_pDlgSpliceSetResolution->setResolution(int(nSceneNum) - 1, int(nWidth), int(nHeight));
    // The screen cells and windows stay: only the scene's size follows.
    scene->setScreenResolution(int(nWidth), int(nHeight));
    WallReportStore::writeScreenSize(int(nSceneNum), int(nWidth), int(nHeight));
}

// The device's own grid of a wall: nothing is sent back. A grid equal to the
// wall's keeps the wall's power-grid cells and their states; a new grid
// rebuilds them from the project.
void Widget::sl_updateRowAndColumn(uint nSceneNum, uint nRow, uint nColumn)
{
    if (!widget_replies::isReportedWall(nSceneNum))
        return;
    const int wall = int(nSceneNum);
    CArrangeView *view = ui->JointView;
    CSceneOpenWindow *scene = view->getOpenWindowScene(wall);
    if (!scene)
        return;
    const bool sameGrid = scene->m_nRow == int(nRow) && scene->m_nColumn == int(nColumn);
    scene->m_nRow = int(nRow);
    scene->m_nColumn = int(nColumn);
    scene->updateSceneRect();
    view->resetWall(wall);
    emit m_pDlgSplice->si_setRowColumn(wall - 1, int(nRow), int(nColumn));
    emit m_pDlgScreenGroupSetting->si_setRowColumn(wall - 1, int(nRow), int(nColumn));
    scene->createScreenCells({}, false);
    scene->update();
    view->fitScaleToView();

    // A project that cannot be written keeps its rows, and the power grid
    // stays as the project has it.
    if (!WallReportStore::writeGrid(wall, int(nRow), int(nColumn), !sameGrid) || sameGrid)
        return;
    CSceneDirectConnect *grid = view->getDirectConnectScene(wall + kWallCount);
    grid->m_nRow = int(nRow);
    grid->m_nColumn = int(nColumn);
    grid->clearItems();
    grid->loadGridFromDB();
}

void Widget::applyWallGrids(const int *rows, const int *columns, const QList<bool> &changed)
{
    ui->JointView->setChangedWallRowsColumns(rows, columns, changed);
}

void Widget::applyWallResolutions(const QStringList &resolutions, const QList<bool> &changed)
{
    ui->JointView->setChangedWallResolutions(resolutions, changed);
}
