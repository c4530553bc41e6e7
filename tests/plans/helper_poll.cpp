/*
 * Builds a poll-test environment: a temporary program folder with a project file, a fresh main
 * window, and a TCP client connected to a loopback DevicePeer and installed as the global host's
 * client. Plans are added to the plan manager, the plan trees and the project's name tables
 * together, so the dialog finds them both in memory and on disk. The fixture then locates the poll
 * dialog's widgets and sends real mouse events to them. The free functions build expected switch
 * commands and group timed device bytes, or echoed commands, into recalls.
 */
#include "helper_poll.h"

#include "app/cappstatus.h"
#include "app/cdatabaseproject.h"
#include "app/cdatamatrixoutput.h"
#include "app/configkeys.h"
#include "app/cplanjoint.h"
#include "app/cplanjointmgr.h"
#include "app/cplanmatrix.h"
#include "app/cplanmgr.h"
#include "app/cprojectmodified.h"
#include "app/globals.h"
#include "app/startup.h"
#include "devicepeer.h"
#include "link/cbasehost.h"
#include "link/ctcpclient.h"
#include "mainwindow/widget.h"
#include "matrix/cmainview.h"
#include "matrix/cscenematrix.h"
#include "plans/cdlgpoll.h"
#include "plans/ctreewidgetjointplan.h"
#include "plans/ctreewidgetplan.h"
#include "sqlite3tool.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QHostAddress>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableWidget>
#include <QTreeWidgetItem>
#include <QtTest>

namespace {

QString quoted(const QString &text)
{
    // Wraps text as an SQL string literal and doubles each single quote, so it's becomes 'it''s'.
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

} // namespace

PollFixture::PollFixture(bool slide)
{
    // Resources and global managers are created once per process, by the first fixture only; later
    // fixtures reuse them.
    static bool managers = false;
    if (!managers) {
        Q_INIT_RESOURCE(corvexa);
        createGlobalManagers();
        managers = true;
    }
    // The globals point at this fixture's folder and project before anything reads them.
    g_strAppDir = m_folder.path();
    m_project = m_folder.projectFolder() + QStringLiteral("poll.qxw");
    g_strProjectFile = m_project;
    {
        CDataBaseProject db(m_project);
        // On failure the fixture returns early with m_ready still false, which isReady then
        // reports.
        if (!db.isOpen())
            return;
        // The poll columns of the splice-plan names, as a project open adds them.
        db.upgradePlanJointDescribe();
        db.close();
    }
    if (slide)
        m_folder.writeConfig(ConfigKey::PlanPollIsSlice, true);
    // A new app status replaces any left by an earlier fixture, and the modified-project record is
    // cleared, so each fixture starts from the same state.
    delete g_pAppStatus;
    g_pAppStatus = new CAppStatus;
    g_pProjectModified->clear();
    m_widget = std::make_unique<Widget>();
    g_pWidget = m_widget.get();
    m_widget->getMainView()->initScene();

    m_peer = std::make_unique<DevicePeer>();
    m_client = std::make_unique<CTcpClient>();
    // Connects to the peer's listening port on localhost. The client connect and the peer's accept
    // must both succeed within their waits, or m_ready stays false.
    m_client->socket->connectToHost(QHostAddress::LocalHost, m_peer->port());
    if (!m_client->socket->waitForConnected(3000) || !m_peer->waitForClient())
        return;
    // The client is installed globally, and the program marked connected, only once the link is
    // up.
    g_pBaseHost->setTcpClient(m_client.get());
    g_bConnected = true;
    m_ready = true;
}

PollFixture::~PollFixture()
{
    // Polling is stopped first, while the widget and the link still exist.
    if (m_widget && dialog().isPolling())
        dialog().stopMatrixPlanPoll();
    // The global host drops its pointer before the client it points at is destroyed.
    g_bConnected = false;
    g_pBaseHost->setTcpClient(nullptr);
    m_client.reset();
    m_peer.reset();
    // Scene items and then all plans are removed before the widget goes, and g_pWidget is cleared
    // before the reset so no global points at the freed window.
    if (m_widget)
        m_widget->getMainView()->getScene()->removeAllOutputItems();
    g_pPlanMgr->deleteAllMatrixPlans();
    g_pPlanMgr->clearJointPlans();
    g_pWidget = nullptr;
    m_widget.reset();
}

CDlgPoll &PollFixture::dialog() const
{
    return *m_widget->getPollDialog();
}

QTableWidget &PollFixture::table() const
{
    return *dialog().findChild<QTableWidget *>(QStringLiteral("tblPoll"));
}

void PollFixture::addMatrixPlan(const QString &name, int input, int outputs, bool selected, int delay,
                                const QString &describe)
{
    auto *item = new QTreeWidgetItem(QStringList(name));
    m_widget->getMatrixPlanTree()->addTopLevelItem(item);
    auto *plan = new CPlanMatrix;
    // Every output 1..outputs takes the same input: input 2 with outputs 3 gives Output1..Output3,
    // all fed by input 2.
    for (int port = 1; port <= outputs; ++port) {
        auto *output = new CDataMatrixOutput;
        output->outputPort = port;
        output->name = QStringLiteral("Output%1").arg(port);
        output->inputPort = input;
        plan->ports.append(port);
        plan->setOutput(port, output);
    }
    plan->selected = selected;
    plan->delayTime = delay;
    plan->describe = describe;
    g_pPlanMgr->setPlanMatrix(item, plan);
    g_pPlanMgr->planItems.append(item);
    // The same name row goes into the project file, so the saved tables agree with memory. Text
    // values go through quoted, while numbers are pasted plain.
    sqlite3(m_project, QStringLiteral("INSERT INTO CPlanOutMatrixName (cpomn_PlanName, cpomn_PlanDescribe, "
                                      "cpomn_PlanSelect, cpomn_PlanDelayTime) VALUES (%1, %2, %3, %4);")
                           .arg(quoted(name), quoted(describe))
                           .arg(selected ? 1 : 0)
                           .arg(delay));
}

void PollFixture::addJointPlan(int wall, const QString &name, bool selected, const QString &describe)
{
    // This is a reference into the map. operator[] creates a null entry for a new wall, which is
    // then filled with a new manager.
    CPlanJointMgr *&mgr = g_pPlanMgr->jointPlanMgrByWall[wall];
    if (!mgr)
        mgr = new CPlanJointMgr;
    auto *plan = new CPlanJoint;
    plan->wall = wall;
    // Every splice plan made here is a 1x1 wall at 1920x1080 with no windows; only the name, wall,
    // selection and describe vary.
    plan->rows = 1;
    plan->columns = 1;
    plan->resolutionWidth = 1920;
    plan->resolutionHeight = 1080;
    plan->wallName = CPlanMgr::defaultWallName(wall);
    plan->selected = selected;
    plan->describe = describe;
    mgr->setPlan(name, plan);
    mgr->names.append(name);
    g_pPlanMgr->jointPlanNames.append(name);
    auto *item = new QTreeWidgetItem(QStringList(name));
    item->setData(0, Qt::UserRole, wall);
    m_widget->getJointPlanTree()->addTopLevelItem(item);
    sqlite3(m_project, QStringLiteral("INSERT INTO CPlanJointName (cpjn_PlanJointName, cpjn_SceneName, "
                                      "cpjn_SceneIndex, cpjn_PlanDescribe, cpjn_PlanSelect) "
                                      "VALUES (%1, %2, %3, %4, %5);")
                           .arg(quoted(name), quoted(plan->wallName))
                           .arg(wall)
                           .arg(quoted(describe))
                           .arg(selected ? 1 : 0));
}

void PollFixture::openPoll(int mode)
{
    // Any mode other than MatrixPlans opens the splice-plan poll.
    const QString button = mode == CDlgPoll::MatrixPlans ? QStringLiteral("btnPollMatrixPlan")
                                                         : QStringLiteral("btnPollJointPlan");
    m_widget->findChild<QAbstractButton *>(button)->click();
    // On failure QVERIFY returns from this helper only, so the calling test goes on unless it
    // checks QTest::currentTestFailed.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog()));
}

QCheckBox *PollFixture::statusBox(int row) const
{
    return qobject_cast<QCheckBox *>(table().cellWidget(row, CDlgPoll::StatusColumn));
}

QSpinBox *PollFixture::cycleBox(int row) const
{
    return qobject_cast<QSpinBox *>(table().cellWidget(row, CDlgPoll::CycleColumn));
}

QCheckBox *PollFixture::box(const char *objectName) const
{
    return dialog().findChild<QCheckBox *>(QString::fromLatin1(objectName));
}

void PollFixture::clickCell(int row, int column)
{
    QTableWidget &t = table();
    const QRect rect = t.visualRect(t.model()->index(row, column));
    QTest::mouseClick(t.viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
}

void PollFixture::doubleClickCell(int row, int column)
{
    QTableWidget &t = table();
    const QPoint pos = t.visualRect(t.model()->index(row, column)).center();
    // The events a real double click brings, straight to the viewport (the
    // test library's window road does not make the second press a double click).
    const QEvent::Type sequence[] = {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                     QEvent::MouseButtonPress, QEvent::MouseButtonDblClick,
                                     QEvent::MouseButtonRelease};
    for (QEvent::Type type : sequence) {
        // The left button is held for the presses and the double-click event and released for the
        // releases, as a real mouse reports it.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, pos, t.viewport()->mapToGlobal(pos), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(t.viewport(), &event);
    }
    // Lets the work queued by these events run before the caller checks anything.
    QApplication::processEvents();
}

void PollFixture::clickStatusBox(int row)
{
    QCheckBox *status = statusBox(row);
    QStyleOptionButton option;
    option.initFrom(status);
    // The indicator rectangle comes from the style, so the click lands on the box itself and not
    // on its label or the empty area.
    const QRect indicator = status->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, status);
    QTest::mouseClick(status, Qt::LeftButton, Qt::NoModifier, indicator.center());
}

void PollFixture::clickStartStop()
{
    dialog().findChild<QAbstractButton *>(QStringLiteral("m_pBtnBeginOrStop"))->click();
}

QString PollFixture::sql(const QString &statement) const
{
    return sqlite3Text(m_project, statement);
}

QByteArray switchV(int input, int first, int last)
{
    // switchV(5, 1, 3) gives "5V1,2,3.". When first is greater than last, the result is just "5V".
    QByteArray text = QByteArray::number(input) + 'V';
    for (int port = first; port <= last; ++port)
        text += QByteArray::number(port) + (port == last ? "." : ",");
    return text;
}

QList<Recall> recallsOf(const DevicePeer &peer, qint64 gapMs)
{
    QList<Recall> recalls;
    for (const DevicePeer::Chunk &chunk : peer.chunks()) {
        // A chunk starts a new recall when it arrives at least gapMs after the last chunk of the
        // current one. With a gap of 1000, chunks at 0, 400 and 1500 give the recalls [0..400] and
        // [1500..1500].
        if (recalls.isEmpty() || chunk.msecs - recalls.last().lastMs >= gapMs)
            recalls.append({chunk.msecs, chunk.msecs, QByteArray()});
        recalls.last().lastMs = chunk.msecs;
        recalls.last().bytes += chunk.bytes;
    }
    return recalls;
}

QList<Recall> recallsOf(const EchoRecorder &echo, qint64 gapMs)
{
    // Only echoed texts that start with digits followed by 'V' are switch commands; the others are
    // skipped and neither split nor extend a recall.
    static const QRegularExpression switchCommand(QStringLiteral("^\\d+V"));
    QList<Recall> recalls;
    for (int i = 0; i < echo.texts.size(); ++i) {
        if (!switchCommand.match(echo.texts.at(i)).hasMatch())
            continue;
        const qint64 msecs = echo.msecs.at(i);
        if (recalls.isEmpty() || msecs - recalls.last().lastMs >= gapMs)
            recalls.append({msecs, msecs, QByteArray()});
        recalls.last().lastMs = msecs;
        recalls.last().bytes += echo.texts.at(i).toLatin1();
    }
    return recalls;
}
