/*
 * Provides the fixtures for link-state tests. linkTitle builds an expected window title.
 * LinkEnvironment points the app folder and the current folder at its own temporary folder and
 * resets the link globals, then restores both folders on destruction. LinkStateRecorder collects
 * each CLinkNotifier signal it connects to into a list or a counter.
 */
#include "helper_linkstate.h"

#include "app/cappstatus.h"
#include "app/globals.h"
#include "link/cbasehost.h"
#include "link/clinknotifier.h"

#include <QDir>

// The state word is appended after the fixed title prefix, which ends in a space.
QString linkTitle(const QString &stateWord)
{
    return QStringLiteral("Mireltra Switchers V1.0.22(05) ") + stateWord;
}

// The initializer list captures the old folder and app folder before the body changes them, so the
// destructor can restore them.
LinkEnvironment::LinkEnvironment()
    : m_oldDir(QDir::currentPath())
    , m_oldAppDir(g_strAppDir)
{
    g_strAppDir = folder.path();
    QDir::setCurrent(folder.path());
    if (!g_pAppStatus)
        g_pAppStatus = new CAppStatus;
    g_pAppStatus->deviceAnswered = false;
    g_pAppStatus->spliceCardPresent = false;
    g_bConnected = false;
    g_nLinkCardType = 0;
    g_pBaseHost->setTcpClient(nullptr);
    g_pBaseHost->setSerialClient(nullptr);
}

LinkEnvironment::~LinkEnvironment()
{
    g_pBaseHost->setTcpClient(nullptr);
    g_pBaseHost->setSerialClient(nullptr);
    g_bConnected = false;
    g_nLinkCardType = 0;
    QDir::setCurrent(m_oldDir);
    g_strAppDir = m_oldAppDir;
}

// Every lambda uses `this` as its context object, so its connection ends when the recorder is
// destroyed.
LinkStateRecorder::LinkStateRecorder()
{
    CLinkNotifier *n = CLinkNotifier::instance();
    connect(n, &CLinkNotifier::si_setWindowTitleText, this, [this](const QString &t) { titles << t; });
    connect(n, &CLinkNotifier::si_setConnectedButtons, this, [this](bool c) { buttons << c; });
    connect(n, &CLinkNotifier::si_updateLinkCardType, this, [this](int t) { cardTypes << t; });
    connect(n, &CLinkNotifier::si_setLinkMessage, this, [this](const QString &m) { messages << m; });
    connect(n, &CLinkNotifier::si_showReceivedData, this,
            [this](const QByteArray &d) { shownChunks << d; });
    connect(n, &CLinkNotifier::si_clearOutputNumbers, this, [this] { ++clearOutputNumbers; });
    connect(n, &CLinkNotifier::si_stopAllVideos, this, [this] { ++stopAllVideos; });
    connect(n, &CLinkNotifier::si_RePlayVideo, this, [this](int p) { replayPorts << p; });
    connect(n, &CLinkNotifier::si_connectDeviceRequested, this, [this] { ++connectRequests; });
}
