// Overwriting a splice plan while the device reports: a screen-size report
// from a device on this machine, parsed on the reply-analysis thread, that
// writes the project while the overwrite's progress bar runs. The overwrite
// still succeeds and the report's row is written too (the project file read
// back by sqlite3).

#include "helper_devicelink.h"
#include "helper_jointplans.h"
#include "helper_projectfiles.h"

#include "app/cdlgprogress.h"
#include "app/cplanjointmgr.h"
#include "app/globals.h"
#include "link/cbasehost.h"
#include "link/cdlgcommunicate.h"
#include "link/ctcpclient.h"
#include "mainwindow/widget.h"
#include "plans/ctreewidgetjointplan.h"
#include "protocol/ccodecnotifier.h"

#include "devicepeer.h"
#include "sqlite3tool.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTcpSocket>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <memory>

namespace {

const QString kPlanRowCounts = QStringLiteral(
    "SELECT group_concat(n, ' ') FROM (SELECT cpjow_PlanJointName || '@' || cpjow_SceneID || ':' || COUNT(*) AS n "
    "FROM CPlanJointOpenWindow GROUP BY cpjow_PlanJointName, cpjow_SceneID ORDER BY n)");

// Sends a device report the moment a progress bar reaches a value, and
// returns only once the reply-analysis thread has parsed it: the report is
// then waiting for the GUI thread, which takes it at the bar's next step.
class ReportAtBarValue : public QObject
{
public:
    ReportAtBarValue(DevicePeer &peer, const QByteArray &report, int value)
        : m_peer(peer), m_report(report), m_value(value)
    {
        qApp->installEventFilter(this);
        connect(CCodecNotifier::instance(), &CCodecNotifier::si_updateChildScreenSize, this,
                [this] { m_parsed = true; }, Qt::DirectConnection);
    }
    ~ReportAtBarValue() override { qApp->removeEventFilter(this); }
    bool sent() const { return m_sent; }
    bool parsed() const { return m_parsed; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *bar = qobject_cast<CDlgProgress *>(watched);
        if (bar && event->type() == QEvent::Show && !m_watching.contains(bar)) {
            m_watching << bar;
            // After the bar's own slot, which lets events run first.
            connect(bar, &CDlgProgress::si_SetProgressValue, this, [this](int value) {
                if (value == m_value && !m_sent)
                    send();
            });
        }
        return false;
    }

private:
    void send()
    {
        m_sent = true;
        m_peer.send(m_report);
        // The link reads it here, without an event loop, and hands it on.
        QTcpSocket *socket = g_pBaseHost->m_pTcpClient->socket;
        QElapsedTimer clock;
        clock.start();
        while (!m_parsed && clock.elapsed() < 10000) {
            socket->waitForReadyRead(50);
            QThread::msleep(5);
        }
    }

    DevicePeer &m_peer;
    QByteArray m_report;
    int m_value;
    bool m_sent = false;
    std::atomic<bool> m_parsed{false};
    QList<QObject *> m_watching;
};

} // namespace

class TestJointPlanOverwriteReport : public QObject
{
    Q_OBJECT

private slots:
    void screenSizeReportDuringTheBar();
};

void TestJointPlanOverwriteReport::screenSizeReportDuringTheBar()
{
    JointPlanFixture f;
    QVERIFY(f.ok);
    DevicePeer peer;
    const QString oldDir = QDir::currentPath();
    QDir::setCurrent(f.dir->path());   // the analysis thread logs here
    const auto restore = qScopeGuard([&] {
        f.widget().dlgCommunicate()->disconnectDevice();
        g_pBaseHost->setTcpClient(nullptr);
        QDir::setCurrent(oldDir);
    });
    QVERIFY(connectToAnsweringDevice(*f.window, peer));
    f.prepareWall(1, 2, 2);
    f.openWindow(1, QStringLiteral("1,3,1,0,0,100,50,1,0"));
    for (const char *name : {"A", "B", "C"})
        QVERIFY(f.saveNew(QLatin1String(name)));
    f.openWindow(1, QStringLiteral("2,4,2,200,100,100,50,1,0"));
    for (int i = 0; i < f.tree()->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = f.tree()->topLevelItem(i);
        if (item->data(0, Qt::UserRole).toInt() == 1 && item->text(0) == QLatin1String("A"))
            f.tree()->setCurrentItem(item);
    }
    QCOMPARE(f.tree()->currentItem()->text(0), QStringLiteral("A"));

    MessageCatcher catcher;
    {
        ReportAtBarValue report(peer, "<SIZE2,1920,1080>\r\n", 2);
        f.tree()->sl_SaveProject();
        QVERIFY(report.sent());
        QVERIFY(report.parsed());
    }
    DevicePeer::pump(100);
    QCOMPARE(catcher.count(), 0);
    QCOMPARE(copiesOf(wallPlans(1)->getPlan(QStringLiteral("A"))).size(), 2);
    QCOMPARE(sqlite3Text(f.project, kPlanRowCounts), QStringLiteral("A@1:3 B@1:2 C@1:2"));
    QCOMPARE(sqlite3Text(f.project, QStringLiteral("SELECT SP_ResolutionWidth || '*' || SP_ResolutionHeight "
                                                   "FROM CScreenParameters WHERE SP_ScreenWallNum = 2")),
             QStringLiteral("1920*1080"));
}

QTEST_MAIN(TestJointPlanOverwriteReport)
#include "tst_jointplanoverwritereport.moc"
