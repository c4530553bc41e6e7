#pragma once
// Fixture of the wall-configuration dialog tests: a main window as start-up
// builds it on a project file of its own with walls of 4 x 4, 3 x 3, 2 x 2,
// 2 x 2 and 1 x 1 screens, linked over TCP to a device on this machine that
// carries a splice card, and the output ports a port scan would register.
// The link is the fixture's own client, handed to the send facade, until a
// test connects through the window's Connect button instead.

#include "helper_mainwindow.h"

#include "devicepeer.h"
#include "link/ctcpclient.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class CDlgScreenGroupSetting;

class SpliceWindowFixture
{
public:
    // wallsSql: rows of CScreenParameters and other tables written into the
    // project before the window is built (empty: the five walls above).
    explicit SpliceWindowFixture(const QString &wallsSql = QString());
    ~SpliceWindowFixture();

    bool ok = false;
    MainWindowFixture &window() { return *m_window; }
    Widget &widget() { return m_window->widget(); }
    CDlgScreenGroupSetting *mapping();
    QString projectFile() const { return m_project; }
    // The project's SQL that writes the five walls (wall, rows, columns).
    static QString wallsSql(const QList<QList<int>> &walls);

    // Registers an output port as a port scan does (splice card types
    // above 50 go to the splice list).
    static void addOutputPort(int port, int cardType, int audioState = 1);
    // The text the device received since the last take, then forgotten.
    QString takeReceived(int waitMs = 150);
    // The window is built again on the same project (as the next start).
    void rebuild();
    // Drops the fixture's own client (while it stands, the window counts as
    // connected and its Connect does nothing) and connects the window through
    // Connect to the same device, which answers the model query, and whose
    // port scan reports a splice card, as output port 1: the program learns
    // of the card from it. False when the link did not come up or the
    // program did not learn of the card.
    bool connectThroughWindow();

    DevicePeer peer;
    CTcpClient client;

private:
    QTemporaryDir m_dir;
    QString m_previousDir;
    QString m_project;
    std::unique_ptr<MainWindowFixture> m_window;
};
