#pragma once
// One splice plan: a stored layout of one wall (its grid, screen resolution and
// open windows). The plan owns the windows of its own window manager. The
// plan's name is its key in the wall's CPlanJointMgr.

#include <QObject>
#include <QString>

class CItemOpenWindowMgrBase;

class CPlanJoint : public QObject
{
    Q_OBJECT
public:
    explicit CPlanJoint(QObject *parent = nullptr);
    // Deletes the plan's windows and their manager.
    ~CPlanJoint() override;

    // Deletes every window of the plan's manager and clears its IDs and layers.
    void removeAllWindows();

    CItemOpenWindowMgrBase *windows = nullptr;   // set when the plan is made or loaded
    int wall = 0;                // 1 to 5
    int rows = 0;
    int columns = 0;
    int zoom = 0;
    int margin = 0;              // pixels between screens; not stored in the project
    double resolutionWidth = 0;  // of one screen
    double resolutionHeight = 0;
    QString wallName;
    QString describe;
    bool selected = false;       // selected for polling
    int delayTime = 5;           // dwell time in polling, seconds
};
