// The device's margin report of a wall, sent by a device on this machine and
// parsed on the reply-analysis thread, reaches the splice setting dialog's
// record: a margin the margin box can hold (0 to 255 pixels) is taken and
// goes to the wall scene and the project with the next OK and save; one
// outside it is ignored, so neither the scene nor the project ever gets it.

#include "devicepeer.h"
#include "helper_splice.h"
#include "sqlite3tool.h"

#include "app/globals.h"
#include "link/cbasehost.h"
#include "link/cdlgcommunicate.h"
#include "mainwindow/widget.h"
#include "plans/ctreewidgetjointplandev.h"
#include "protocol/ccodecnotifier.h"
#include "splice/cdlgsplice.h"
#include "wall/carrangeview.h"
#include "wall/csceneopenwindow.h"

#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

#include <memory>
#include <thread>

class TestMarginReply : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void marginReport_data();
    void marginReport();

private:
    CDlgSplice *dlg() const { return m_fixture->widget().getSpliceDialog(); }
    QString storedMargin(int wall) const
    {
        return sqlite3Text(g_strProjectFile, QStringLiteral("SELECT SP_MarginPix FROM CScreenParameters "
                                                            "WHERE SP_ScreenWallNum = %1").arg(wall));
    }

    std::unique_ptr<SpliceWindowFixture> m_fixture;
};

void TestMarginReply::initTestCase()
{
    m_fixture = std::make_unique<SpliceWindowFixture>();
    QVERIFY(m_fixture->ok);
    m_fixture->window().login(QStringLiteral("Administrators"));
    QVERIFY(m_fixture->connectThroughWindow());
}

void TestMarginReply::cleanupTestCase()
{
    m_fixture->widget().dlgCommunicate()->disconnectDevice();
    m_fixture.reset();
}

void TestMarginReply::marginReport_data()
{
    QTest::addColumn<QByteArray>("reply");    // the device's bytes (none: see reported)
    QTest::addColumn<int>("reported");        // a margin the analysis reports as parsed (-1: none)
    QTest::addColumn<int>("kept");
    QTest::newRow("10 taken") << QByteArray("<MARGIN2,10>") << -1 << 10;
    QTest::newRow("255 taken") << QByteArray("<MARGIN2,255>") << -1 << 255;
    QTest::newRow("256 ignored") << QByteArray("<MARGIN2,256>") << -1 << 7;
    QTest::newRow("1000 ignored") << QByteArray("<MARGIN2,1000>") << -1 << 7;
    // Too long for the reply's window in the ring: the analysis thread's own
    // report of it stands in for a device that gets it through.
    QTest::newRow("100000 ignored") << QByteArray() << 100000 << 7;
}

void TestMarginReply::marginReport()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, reported);
    QFETCH(int, kept);

    // Wall 2 starts at 7 pixels, in the record, on the scene and in the file.
    emit dlg()->si_setScreenMarginPix(2, 7);
    dlg()->show();
    dlg()->findChild<QSpinBox *>(QStringLiteral("spinBoxMargin_2"))->setValue(7);
    QTest::mouseClick(dlg()->findChild<QPushButton *>(QStringLiteral("btnOK")), Qt::LeftButton);
    QVERIFY(!dlg()->isVisible());
    QCOMPARE(storedMargin(2), QStringLiteral("7"));

    if (reported >= 0) {
        std::thread analysis([reported] { emit CCodecNotifier::instance()->si_setScreenMarginPix(2, reported); });
        analysis.join();
    }
    // The report, then one whose effect shows that the report was handled.
    QTreeWidgetItem *marker = m_fixture->widget().getJointPlanDevTree(1)->topLevelItem(0);
    CTreeWidgetPlanDevBase::setSlotSaved(marker, false);
    m_fixture->peer.send(reply + "\r\n<PJStatus1,0>\r\n");
    QTRY_VERIFY(CTreeWidgetPlanDevBase::isSlotSaved(marker));
    QCOMPARE(dlg()->margins[1], kept);

    // OK hands the record to the wall scene and the project; a save keeps it.
    dlg()->show();
    QCOMPARE(dlg()->findChild<QSpinBox *>(QStringLiteral("spinBoxMargin_2"))->value(), kept);
    QTest::mouseClick(dlg()->findChild<QPushButton *>(QStringLiteral("btnOK")), Qt::LeftButton);
    QCOMPARE(m_fixture->widget().getJointView()->getOpenWindowScene(2)->m_nMarginPix, kept);
    QVERIFY(m_fixture->widget().saveProject());
    QCOMPARE(storedMargin(2), QString::number(kept));
}

QTEST_MAIN(TestMarginReply)
#include "tst_marginreply.moc"
