#pragma once
// The main window linked to a device on this machine through its Connect
// button, for the tests of the device's plan slots, with small readers of a
// slot tree's rows and a record of when each command was built.

#include "devicepeer.h"
#include "helper_mainwindow.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

#include <memory>

class QTreeWidget;
class QTreeWidgetItem;
class Widget;

class PlanSlotsFixture
{
public:
    PlanSlotsFixture();
    ~PlanSlotsFixture();

    Widget &widget() { return window->widget(); }
    // Connects again when the link went; true while the device is linked.
    bool ensureLinked();
    // Drops the link as the operator's Disconnect does.
    void unlink();
    // Every byte the device received within ms milliseconds (after the call).
    QByteArray receivedAfter(int ms = 200);
    // Shows the window with the matrix slots' page open: the matrix view
    // and the drawer's "Profiles(Device)" page.
    bool showMatrixSlots();
    // Shows the window with the wall's slot page open, as the operator gets
    // it: the wall chosen by its wall button (it becomes the current wall).
    bool showWallSlots(int wall);

    std::unique_ptr<MainWindowFixture> window;
    DevicePeer peer;

private:
    bool showWindow();
    void clickViewTab(int index);

    QString m_oldDir;
};

// "1" for each saved slot, "0" for each other, by row.
QString savedFlags(const QTreeWidget *tree);
// "s" for each row that shows the saved icon, "n" for the not-saved icon,
// "?" for any other.
QString slotIcons(const QTreeWidget *tree);
// Marks the rows in savedRows saved and the others not, as Save and Clear
// leave them.
void presetSlots(QTreeWidget *tree, const QList<int> &savedRows);
// A double click with the left button on the row's item, which must be shown.
void doubleClickRow(QTreeWidget *tree, int row);

// When each command was built: every builder echoes its command on the GUI
// thread as it builds it, just before the write.
class CommandClock : public QObject
{
public:
    CommandClock();
    // Milliseconds from the first command built as first to the first command
    // built as next after it; -1 when either is missing.
    qint64 gap(const QString &first, const QString &next) const;

private:
    QElapsedTimer m_clock;
    QList<QPair<QString, qint64>> m_built;
};
