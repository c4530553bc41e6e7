#pragma once
// The properties of one open window of the current wall: its ID and layer,
// and its position and size in device units, which the operator may change.
// OK snaps the new geometry onto the screens, checks the minimum size and
// the screens' layer limits, and moves the window with one resize command.

#include "app/cframelessdialog.h"

#include <QPointer>
#include <QRect>

namespace Ui {
class CDlg_OpenWindowItemProperty;
}

class CItemOpenWindow;

class CDlg_OpenWindowItemProperty : public CFramelessDialog
{
    Q_OBJECT
public:
    // The smallest window the dialog gives, device units.
    static constexpr int kMinWidth = 200;
    static constexpr int kMinHeight = 100;

    explicit CDlg_OpenWindowItemProperty(CItemOpenWindow *item, QWidget *parent = nullptr);
    ~CDlg_OpenWindowItemProperty() override;

    // Edges within reach of a boundary of cells cw × ch (device units) land
    // on it: the left edge 5 past or 30 before one, the top edge 5 past or 5
    // before, the right and bottom edges 30 either side. Cells of no size
    // snap nothing.
    static QRect snapToScreenCells(const QRect &rect, int cw, int ch);

private slots:
    void on_btnCloseDialog_3_clicked();
    void on_btnOK_clicked();
    void on_btnCancel_clicked();
    void on_m_pSpinBoxX_valueChanged(int nX);
    void on_m_pSpinBoxY_valueChanged(int nY);

private:
    // The window's geometry in device units.
    QRect itemRect() const;
    void showRect(const QRect &rect);

    Ui::CDlg_OpenWindowItemProperty *ui;
    int m_nSceneWidth = 0;    // the wall's size, scene units
    int m_nSceneHeight = 0;
    QPointer<CItemOpenWindow> m_pItem;
};
