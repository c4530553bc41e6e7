#pragma once
// The poll dialog's tests: a main window on its own program folder and
// project file, a loopback device connected to the send facade, and plans
// placed in the plan registry, the plan trees and the project's name tables
// (written with the sqlite3 program, as an earlier session saved them).

#include "echorecorder.h"
#include "programfolder.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

class CDlgPoll;
class CTcpClient;
class DevicePeer;
class QCheckBox;
class QSpinBox;
class QTableWidget;
class Widget;

class PollFixture
{
public:
    // slide: PlanPoll/IsSlice stored before the window is built.
    explicit PollFixture(bool slide = false);
    ~PollFixture();

    bool isReady() const { return m_ready; }
    Widget &widget() const { return *m_widget; }
    CDlgPoll &dialog() const;
    QTableWidget &table() const;
    DevicePeer &peer() const { return *m_peer; }
    ProgramFolder &folder() { return m_folder; }
    QString project() const { return m_project; }

    // A matrix plan whose outputs 1..outputs all take input; its name row
    // carries selected, describe and delay.
    void addMatrixPlan(const QString &name, int input, int outputs = 3, bool selected = false,
                       int delay = 5, const QString &describe = QString());
    // A splice plan of wall (no windows), also in the splice-plan tree.
    void addJointPlan(int wall, const QString &name, bool selected = false,
                      const QString &describe = QString());

    // Opens the dialog the operator's way: the ribbon's poll button.
    void openPoll(int mode);
    QCheckBox *statusBox(int row) const;
    QSpinBox *cycleBox(int row) const;
    QCheckBox *box(const char *objectName) const;
    // Clicks (or double-clicks) the centre of a table cell.
    void clickCell(int row, int column);
    void doubleClickCell(int row, int column);
    // Clicks a row's status box on its indicator.
    void clickStatusBox(int row);
    // The start/stop button's click.
    void clickStartStop();

    // Rows of sql on the project file, read by the sqlite3 program.
    QString sql(const QString &statement) const;

private:
    ProgramFolder m_folder;
    QString m_project;
    std::unique_ptr<Widget> m_widget;
    std::unique_ptr<DevicePeer> m_peer;
    std::unique_ptr<CTcpClient> m_client;
    bool m_ready = false;
};

// The switch command "<input>V<first>,...,<last>." of outputs first..last.
QByteArray switchV(int input, int first, int last);

// The device's bytes grouped into recalls: chunks less than gapMs apart
// belong to one recall.
struct Recall
{
    qint64 firstMs = 0;
    qint64 lastMs = 0;
    QByteArray bytes;
};
QList<Recall> recallsOf(const DevicePeer &peer, qint64 gapMs = 1000);
// The same grouping of the switch commands the program built, timed when it
// built them (the echo), so a peer that reads late cannot shorten a gap.
QList<Recall> recallsOf(const EchoRecorder &echo, qint64 gapMs = 1000);
