#pragma once
// A wall's power grid: one cell per physical screen, each with its number and
// its power state. The operator marks cells with the mouse and switches the
// marked ones on or off; nothing is sent to the device.

#include "wall/carrangescene.h"

#include <QList>

class QAction;
class CItemDirectConnect;

class CSceneDirectConnect : public CArrangeScene
{
    Q_OBJECT
public:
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
    int m_nPressX = 0;
    int m_nPressY = 0;
    int m_nLastX = 0;
    int m_nLastY = 0;
    bool m_bPressed = false;
    QList<QAction *> m_listAction;
};
