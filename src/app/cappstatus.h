#pragma once
// Program-wide state: which view and wall are shown, options mirrored from
// Config.ini, what is known of the connected device and two plan rights.
// The fields that replies of the device set (portLimit, deviceAnswered,
// deviceFamily, spliceCardPresent) are written in the replies' effects on the
// GUI thread; they stay atomic, since other threads may read them.

#include <atomic>

class CAppStatus
{
public:
    CAppStatus();

    int currentView = 0;           // 0 matrix view, 1 splice (wall) view
    int currentWall = 1;           // wall 1 to 5 shown in the splice view
    bool planPreviewMode = false;
    bool hideNoVideoInputs = false;
    bool pollSendCode = false;
    bool globalGroupUse = false;
    std::atomic<bool> spliceCardPresent{false};  // wall and window commands go out only while set
    std::atomic<int> portLimit{289};             // device port count plus one
    int copiedInputPort = 0;
    // The device's protocol version: 0 answers "<^JOINT>" for every wall,
    // 1 the query of one wall. Nothing changes it yet.
    int protocolVersion = 0;
    bool matrixPlanRight = true;
    bool jointPlanRight = true;
    std::atomic<bool> deviceAnswered{false};
    std::atomic<int> deviceFamily{0};            // 0 unknown, 1 "<ZLK", 2 "<QVR"
};
