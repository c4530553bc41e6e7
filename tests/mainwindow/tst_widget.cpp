// The main window as start-up and the link code use it: built hidden, its
// own title label, the language combo box set without side effects, the
// instance number, and a wait that keeps events flowing.

#include "mainwindow/widget.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

class TestWidget : public QObject
{
    Q_OBJECT

private slots:
    void builtHidden();
    void windowTitleText();
    void languageIndex_data();
    void languageIndex();
    void instanceSeq();
    void delayMsecKeepsEventsRunning();
};

void TestWidget::builtHidden()
{
    Widget w;
    QVERIFY(!w.isVisible());
    QVERIFY(w.findChild<QLabel *>(QStringLiteral("label_windowTitle")));
    auto *combo = w.findChild<QComboBox *>(QStringLiteral("comboBox_language"));
    QVERIFY(combo);
    QCOMPARE(combo->count(), 2);
}

void TestWidget::windowTitleText()
{
    Widget w;
    w.setWindowTitleText(QStringLiteral("Connected 192.168.0.80:6666"));
    QCOMPARE(w.findChild<QLabel *>(QStringLiteral("label_windowTitle"))->text(),
             QStringLiteral("Connected 192.168.0.80:6666"));
    w.setWindowTitleText(QString());
    QCOMPARE(w.findChild<QLabel *>(QStringLiteral("label_windowTitle"))->text(), QString());
}

void TestWidget::languageIndex_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("shown");
    QTest::newRow("Chinese") << 0 << QStringLiteral("Chinese");
    QTest::newRow("English") << 1 << QStringLiteral("English");
}

void TestWidget::languageIndex()
{
    QFETCH(int, index);
    Widget w;
    auto *combo = w.findChild<QComboBox *>(QStringLiteral("comboBox_language"));
    combo->setCurrentIndex(1 - index);
    QSignalSpy changed(combo, QOverload<int>::of(&QComboBox::currentIndexChanged));

    w.setLanguageIndex(index);

    QCOMPARE(combo->currentIndex(), index);
    QTEST(combo->currentText(), "shown");
    QCOMPARE(changed.count(), 0);   // setting the box changes no language
}

void TestWidget::instanceSeq()
{
    Widget w;
    QCOMPARE(w.getInstanceSeq(), 0);
    w.setInstanceSeq(3);
    QCOMPARE(w.getInstanceSeq(), 3);
}

void TestWidget::delayMsecKeepsEventsRunning()
{
    Widget w;
    bool fired = false;
    QTimer::singleShot(20, [&fired] { fired = true; });
    QElapsedTimer clock;
    clock.start();
    w.delayMsec(120);
    QVERIFY(clock.elapsed() >= 120);
    QVERIFY(fired);
}

QTEST_MAIN(TestWidget)
#include "tst_widget.moc"
