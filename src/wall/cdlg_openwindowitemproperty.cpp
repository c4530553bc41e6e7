/*
 * Shows one open window's ID, layer and geometry for the current wall, and lets the operator
 * retype the geometry in device units, four to a scene unit. The constructor reads the wall
 * scene's size to bound the spin boxes and fills them from the item. The X and Y slots then keep
 * width and height inside the wall. OK snaps the typed rectangle onto the cells, checks the
 * minimum size and asks the screens' child manager whether the move fits. Only then does it move
 * the item and send one resize command; a refusal restores the shown geometry.
 */
#include "wall/cdlg_openwindowitemproperty.h"

#include "ui_cdlg_openwindowitemproperty.h"

#include "app/cappstatus.h"
#include "app/cdlginputormessage.h"
#include "app/cprojectmodified.h"
#include "app/globals.h"
#include "link/cbasehost.h"
#include "mainwindow/widget.h"
#include "wall/carrangeview.h"
#include "wall/citemopenwindow.h"
#include "wall/copenwindowchildmgr.h"
#include "wall/csceneopenwindow.h"
#include "wall/wallgeometry.h"
#include "wall/wallneighbours.h"

using WallGeometry::toDevice;
using WallGeometry::truncInt;

namespace {
namespace cdlg_openwindowitemproperty {

int currentWall()
{
    // Wall 1 when there is no app status.
    return g_pAppStatus ? g_pAppStatus->currentWall : 1;
}

CSceneOpenWindow *currentWallScene()
{
    CArrangeView *view = g_pWidget ? g_pWidget->getJointView() : nullptr;
    return view ? view->getOpenWindowScene(currentWall()) : nullptr;
}

// v snapped onto a multiple of cell when its remainder is at most `below`
// (and v > 0 where positiveOnly) or at least cell - above.
int snapped(int v, int cell, int below, int above, bool positiveOnly)
{
    // Example with cell 480, below 5 and above 30: v 483 leaves r 3 and returns 480; v 460 leaves
    // r 460, at least 450, and returns 480; v 300 stays as it is. For a negative v the C++
    // remainder is zero or below, so with positiveOnly it is not rounded down, and for above
    // smaller than cell it is not rounded up either.
    const int r = v % cell;
    const int q = v / cell;
    if ((!positiveOnly || v > 0) && r <= below)
        return q * cell;
    if (r >= cell - above)
        return (q + 1) * cell;
    return v;
}

void showWarning(const QString &text)
{
    CDlgInputOrMessage box(CDlgInputOrMessage::Information,
                           CDlg_OpenWindowItemProperty::tr("Warning"), text, QString());
    box.exec();
}

} // namespace cdlg_openwindowitemproperty
} // namespace

CDlg_OpenWindowItemProperty::CDlg_OpenWindowItemProperty(CItemOpenWindow *item, QWidget *parent)
    : CFramelessDialog(parent)
    , ui(new Ui::CDlg_OpenWindowItemProperty)
{
    ui->setupUi(this);
    applyFramelessWindow(windowFlags());
    applyDialogLook(ui->widget, ui->frame, ui->btnCloseDialog_3);
    applyButtonLook({ui->btnOK, ui->btnCancel});
    for (QWidget *w : std::initializer_list<QWidget *>{
             ui->m_pLneEdtWndID, ui->m_pLneEdtWndLevel, ui->m_pSpinBoxX, ui->m_pSpinBoxY,
             ui->m_pSpinBoxWidth, ui->m_pSpinBoxHeight})
        w->setContextMenuPolicy(Qt::NoContextMenu);
    // With no item the fields stay empty, and OK stops at its null check after the size checks.
    if (!item)
        return;
    m_pItem = item;
    const CSceneOpenWindow *scene = cdlg_openwindowitemproperty::currentWallScene();
    if (!scene)
        return;
    // The spin box ranges are four times the scene size, the same factor OK divides by to turn
    // device units back into scene coordinates.
    m_nSceneWidth = truncInt(scene->m_dSceneWidth);
    m_nSceneHeight = truncInt(scene->m_dSceneHeight);
    const int wallWidth = 4 * m_nSceneWidth;
    const int wallHeight = 4 * m_nSceneHeight;

    ui->lblTitle_3->setText(WallNeighbours::inputName(item->m_nInputPort));
    ui->m_pLneEdtWndID->setText(QString::number(item->m_nWindowId));
    ui->m_pLneEdtWndLevel->setText(QString::number(item->m_nLayer));
    // Positions may go down to minus the wall's size, so a window may start left of or above the
    // wall.
    ui->m_pSpinBoxX->setRange(-wallWidth, wallWidth);
    ui->m_pSpinBoxY->setRange(-wallHeight, wallHeight);
    ui->m_pSpinBoxWidth->setRange(0, wallWidth);
    ui->m_pSpinBoxHeight->setRange(0, wallHeight);
    showRect(itemRect());
    ui->btnOK->setDefault(true);

    // A locked window shows its place but keeps it.
    if (item->m_bLatched) {
        for (QSpinBox *box : {ui->m_pSpinBoxX, ui->m_pSpinBoxY, ui->m_pSpinBoxWidth,
                              ui->m_pSpinBoxHeight})
            box->setReadOnly(true);
        ui->btnOK->setEnabled(false);
    }
}

CDlg_OpenWindowItemProperty::~CDlg_OpenWindowItemProperty()
{
    delete ui;
}

QRect CDlg_OpenWindowItemProperty::snapToScreenCells(const QRect &rect, int cw, int ch)
{
    if (cw <= 0 || ch <= 0)
        return rect;
    // Each edge is snapped on its own, and the right and bottom edges are measured from the
    // already snapped x and y, so width and height may change. Example with cw 480: x 470 becomes
    // 480; width 1430 then gives right 1910, within 30 of 1920, so the width becomes 1440.
    const int x = cdlg_openwindowitemproperty::snapped(rect.x(), cw, 5, 30, true);
    const int y = cdlg_openwindowitemproperty::snapped(rect.y(), ch, 5, 5, true);
    const int right = cdlg_openwindowitemproperty::snapped(x + rect.width(), cw, 30, 30, false);
    const int bottom = cdlg_openwindowitemproperty::snapped(y + rect.height(), ch, 30, 30, false);
    return QRect(x, y, right - x, bottom - y);
}

QRect CDlg_OpenWindowItemProperty::itemRect() const
{
    if (!m_pItem)
        return QRect();
    return QRect(toDevice(m_pItem->x()), toDevice(m_pItem->y()), toDevice(m_pItem->m_dWidth),
                 toDevice(m_pItem->m_dHeight));
}

void CDlg_OpenWindowItemProperty::showRect(const QRect &rect)
{
    // Position first: it sets how far the size may reach.
    ui->m_pSpinBoxX->setValue(rect.x());
    ui->m_pSpinBoxY->setValue(rect.y());
    ui->m_pSpinBoxWidth->setValue(rect.width());
    ui->m_pSpinBoxHeight->setValue(rect.height());
}

void CDlg_OpenWindowItemProperty::on_btnCloseDialog_3_clicked()
{
    close();
}

void CDlg_OpenWindowItemProperty::on_btnCancel_clicked()
{
    reject();
}

void CDlg_OpenWindowItemProperty::on_m_pSpinBoxX_valueChanged(int nX)
{
    // Keeps the right edge on the wall: a scene 1920 wide gives a wall of 7680 device units, so X
    // 6000 caps the width at 1680.
    ui->m_pSpinBoxWidth->setMaximum(m_nSceneWidth * 4 - nX);
}

void CDlg_OpenWindowItemProperty::on_m_pSpinBoxY_valueChanged(int nY)
{
    ui->m_pSpinBoxHeight->setMaximum(m_nSceneHeight * 4 - nY);
}

void CDlg_OpenWindowItemProperty::on_btnOK_clicked()
{
    // Without editing rights, OK closes the dialog as Cancel would.
    if (!WallNeighbours::mayEditWindows()) {
        reject();
        return;
    }
    const CSceneOpenWindow *scene = cdlg_openwindowitemproperty::currentWallScene();
    if (!scene)
        return;
    const QRect typed(ui->m_pSpinBoxX->value(), ui->m_pSpinBoxY->value(),
                      ui->m_pSpinBoxWidth->value(), ui->m_pSpinBoxHeight->value());
    // Cell sizes are turned into device units so that the snap works in the units the operator
    // typed.
    const QRect target = snapToScreenCells(typed, toDevice(scene->m_dCellWidth),
                                           toDevice(scene->m_dCellHeight));
    // The minimum is checked after snapping, so a typed width that snaps up may pass and one that
    // snaps down may fail.
    if (target.width() < kMinWidth || target.height() < kMinHeight) {
        cdlg_openwindowitemproperty::showWarning(tr("Minimum width is 200，minimum height is 100."));
        return;
    }
    if (!m_pItem)
        return;
    const QRect old = itemRect();
    const QRectF newRect(target.x() / 4.0, target.y() / 4.0, target.width() / 4.0,
                         target.height() / 4.0);
    // The screens are asked with the item's current scene rectangle and the new one before the
    // unchanged case is handled. On refusal the fields are reset to the item's geometry and the
    // dialog stays open.
    if (!COpenWindowChildMgr::getInstance()->moveWindow(cdlg_openwindowitemproperty::currentWall(), m_pItem->windowRect(),
                                                        newRect)) {
        cdlg_openwindowitemproperty::showWarning(tr("No more than two layers of each entity screen video window. "
                       "Click ok button to restore the original video window size!"));
        showRect(itemRect());
        return;
    }
    // An unchanged geometry closes the dialog without moving the item or sending a command.
    if (target == old) {
        accept();
        return;
    }
    m_pItem->setWindowRect(newRect);
    // The device gets device units, while the item takes the quartered scene rectangle.
    g_pBaseHost->sendResizeWindow(cdlg_openwindowitemproperty::currentWall(), m_pItem->m_nWindowId, target.x(), target.y(),
                                  target.width(), target.height());
    if (g_pProjectModified)
        g_pProjectModified->wallsModified = true;
    accept();
}
