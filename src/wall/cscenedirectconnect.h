#pragma once
// A wall's power grid: one cell per physical screen, each with its number and
// its power state. The operator marks cells with the mouse and switches the
// marked ones on or off; nothing is sent to the device.

#include "wall/carrangescene.h"

#include <QList>

class QAction;
class CDataDirectConnectMgr;
class CItemDirectConnect;

class CSceneDirectConnect : public CArrangeScene
{
    Q_OBJECT
public:
    static constexpr int kCellWidth = 245;    // scene units
    static constexpr int kCellHeight = 139;

    explicit CSceneDirectConnect(QObject *parent = nullptr);
    ~CSceneDirectConnect() override;

    // Removes and deletes the grid's cells and their data.
    void clearItems();
    // Builds the grid of wall m_nSceneNum - 5 from the project's table.
    void loadGridFromDB();
    // Every cell of the grid on (off), in memory and in the project.
    void setAllPowerOn();
    void setAllPowerOff();
    // The marked cells in scene order.
    QList<CItemDirectConnect *> markedCells();

public slots:
    void sl_mode_AVI();
    void sl_mode_S_VIDEO();
    void sl_mode_YPBPR();
    void sl_mode_VGA();
    void sl_mode_PowerOn();
    void sl_mode_PowerOff();

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

    int m_nPressX = 0;
    int m_nPressY = 0;
    int m_nLastX = 0;
    int m_nLastY = 0;
    bool m_bPressed = false;
    QList<QAction *> m_listAction;

private:
    int wall() const { return m_nSceneNum - 5; }
    CDataDirectConnectMgr *registry() const;
    QList<CItemDirectConnect *> cells() const;
    CItemDirectConnect *cellAt(const QPointF &point) const;
    void clearMarks();
    void switchMarkedCells(bool on);
    void switchAllCells(bool on);
    void tellSwitchFailed();
};
