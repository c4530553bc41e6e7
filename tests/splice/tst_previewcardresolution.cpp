// The device's answer to the preview-card resolution query, sent by a device
// on this machine and parsed on the reply-analysis thread, reaches the
// splice setting dialog through the preview panel: the radio button of the
// resolution named in the answer is checked; an answer naming none of the
// four changes nothing.

#include "devicepeer.h"
#include "helper_devicelink.h"
#include "helper_mainwindow.h"

#include "app/globals.h"
#include "link/cbasehost.h"
#include "link/cdlgcommunicate.h"
#include "mainwindow/widget.h"
#include "plans/ctreewidgetjointplandev.h"
#include "splice/cdlgsplice.h"

#include <QDir>
#include <QRadioButton>
#include <QtTest>

#include <memory>

class TestPreviewCardResolution : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void answerChecksItsButton_data();
    void answerChecksItsButton();

private:
    QRadioButton *radio(const QString &name)
    {
        return m_window->widget().getSpliceDialog()->findChild<QRadioButton *>(name);
    }

    std::unique_ptr<MainWindowFixture> m_window;
    DevicePeer m_peer;
    QString m_oldDir;
};

void TestPreviewCardResolution::initTestCase()
{
    m_window = std::make_unique<MainWindowFixture>();
    m_oldDir = QDir::currentPath();
    QDir::setCurrent(m_window->folder().path());   // the analysis thread logs here
    m_window->login(QStringLiteral("Administrators"));
    QVERIFY(connectToAnsweringDevice(*m_window, m_peer));
}

void TestPreviewCardResolution::cleanupTestCase()
{
    m_window->widget().dlgCommunicate()->disconnectDevice();
    g_pBaseHost->setTcpClient(nullptr);
    m_window.reset();
    g_strProjectFile.clear();
    QDir::setCurrent(m_oldDir);
}

void TestPreviewCardResolution::answerChecksItsButton_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("checkedBefore");
    QTest::addColumn<QString>("checkedAfter");
    QTest::newRow("1280*720") << QByteArray("<^HSResolution_is_1280*720>") << "rdo288" << "rdo720";
    QTest::newRow("800*600") << QByteArray("<^HSResolution_is_800*600>") << "rdo720" << "rdo600";
    QTest::newRow("640*480") << QByteArray("<^HSResolution_is_640*480>") << "rdo720" << "rdo480";
    QTest::newRow("352*288") << QByteArray("<^HSResolution_is_352*288>") << "rdo720" << "rdo288";
    QTest::newRow("with a rate") << QByteArray("<^HSResolution_is_800*600@60>") << "rdo288"
                                 << "rdo600";
    QTest::newRow("none of the four") << QByteArray("<^HSResolution_is_1920x1080>") << "rdo480"
                                      << "rdo480";
}

void TestPreviewCardResolution::answerChecksItsButton()
{
    QFETCH(QByteArray, answer);
    QFETCH(QString, checkedBefore);
    QFETCH(QString, checkedAfter);
    radio(checkedBefore)->setChecked(true);
    QTreeWidgetItem *marker = m_window->widget().getJointPlanDevTree(1)->topLevelItem(0);
    CTreeWidgetPlanDevBase::setSlotSaved(marker, false);

    // The answer, then a report whose effect shows that the answer was taken.
    m_peer.send(answer + "\r\n<PJStatus1,0>\r\n");

    QTRY_VERIFY(CTreeWidgetPlanDevBase::isSlotSaved(marker));
    QVERIFY(radio(checkedAfter)->isChecked());
}

QTEST_MAIN(TestPreviewCardResolution)
#include "tst_previewcardresolution.moc"
